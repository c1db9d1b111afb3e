#include "ui/forms/vlmbaseform.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>

TVLMBaseForm::TVLMBaseForm(QWidget *parent)
    : QDialog(parent)
{}

TVLMBaseForm::~TVLMBaseForm() = default;

void TVLMBaseForm::afterCreate()
{
    if (m_created)
        return;
    m_created = true;
    BeforeFormCreate();
    FormCreate();
    FontChanged();
    TVLMNotifyEventHandlers::Global().Notify(this);
}

quint64 TVLMBaseForm::RegisterFormCreateHandler(FormCreateHandler handler)
{
    return TVLMNotifyEventHandlers::Register(std::move(handler));
}

bool TVLMBaseForm::UnregisterFormCreateHandler(quint64 id)
{
    return TVLMNotifyEventHandlers::Unregister(id);
}

void TVLMBaseForm::DockSubForm(QWidget *form, QWidget *host, kronivo::Align align, int borderWidth, bool parentFont, bool fitHost)
{
    Q_ASSERT(form && host);
    m_pendingDocks.push_back({form, host, align, borderWidth, parentFont, fitHost});
    if (isVisible()) {
        DockSubForms();
        FinishDocking();
    }
}

void TVLMBaseForm::ApplyDocking()
{
    DockSubForms();
    FinishDocking();
}

void TVLMBaseForm::DockSubForms()
{
    for (const DockingItem &item : m_pendingDocks)
        DockFormIntoHost(item);
}

void TVLMBaseForm::DockFormIntoHost(const DockingItem &item)
{
    QWidget *form = item.form;
    QWidget *host = item.host;
    if (!form || !host)
        return;
    kronivo::AlignLayout *layout = kronivo::alignLayoutOf(host);
    if (layout)
        layout->setEnabled(false);

    int frameWidth = 0, frameHeight = 0;
    if (item.fitHost) {
        frameWidth = host->width() - host->contentsRect().width();
        frameHeight = host->height() - host->contentsRect().height();
    }
    if (form->isWindow())
        form->setWindowFlags(Qt::Widget);
    if (item.borderWidth >= 0) {
        form->setContentsMargins(item.borderWidth, item.borderWidth, item.borderWidth, item.borderWidth);
        frameWidth += 2 * item.borderWidth;
        frameHeight += 2 * item.borderWidth;
    }
    form->setParent(host);
    form->move(0, 0);
    form->show();
    if (layout)
        layout->setAlign(form, item.align);
    if (item.fitHost)
        host->resize(form->width() + frameWidth, form->height() + frameHeight);

    // A docked base form docks its own pending sub-forms now.
    if (auto *nested = qobject_cast<TVLMBaseForm *>(form))
        nested->ApplyDocking();

    if (layout) {
        layout->setEnabled(true);
        layout->activate();
    }
}

void TVLMBaseForm::FinishDocking()
{
    for (const DockingItem &item : m_pendingDocks) {
        if (!item.form || !item.host)
            continue;
        // A host whose own layout sizes it is asked to size itself again.
        if (item.fitHost && item.host->layout() && !dynamic_cast<kronivo::AlignLayout *>(item.host->layout()))
            item.host->adjustSize();
        if (item.parentFont)
            item.form->setFont(QFont());
    }
    m_pendingDocks.clear();
}

void TVLMBaseForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ApplyDocking();
    m_firstShow = false;
}

void TVLMBaseForm::closeEvent(QCloseEvent *event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    CloseAction action = caHide;
    DoClose(action);
    if (m_useFormCloseAction)
        action = m_formCloseAction;
    switch (action) {
    case caNone: event->ignore(); return;
    case caMinimize:
        event->ignore();
        showMinimized();
        return;
    case caFree: deleteLater(); break;
    case caHide: break;
    }
    QDialog::closeEvent(event);
}

void TVLMBaseForm::keyPressEvent(QKeyEvent *event)
{
    if (!event->matches(QKeySequence::Cancel)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // A docked form leaves Escape to the window that shows it.
    if (!isWindow()) {
        event->ignore();
        return;
    }
    // A dialog run modally leaves as by its close box: through CloseQuery,
    // which asks first about unsaved data (the dialog's own Escape would
    // hide it without asking). A window without a modal loop leaves only by
    // the button it names for Escape, which asks as that button does.
    if (isModal()) {
        event->accept();
        close();
    } else if (m_escapeButton && m_escapeButton->isVisible() && m_escapeButton->isEnabled()) {
        event->accept();
        m_escapeButton->click();
    } else {
        event->ignore();
    }
}

void TVLMBaseForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_created)
        FontChanged();
}
