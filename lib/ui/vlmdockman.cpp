/*
 * Docks one form at a time into a dock site and undocks it by the chosen behaviour, calling hooks
 * before and after each docking.
 */
#include "ui/vlmdockman.h"
#include "ui/vlmbaseform.h"

TVLMDockMan::TVLMDockMan(QObject *parent)
    : QObject(parent)
{
}

bool TVLMDockMan::DockForm(QWidget *form)
{
    if (!form || !m_dockSite)
        return false;
    if (BeforeDock)
        BeforeDock(*this, form);
    // Docking the form already docked must not free or close it.
    if (m_dockedForm && m_dockedForm != form)
        Undock(m_dockedForm);
    m_dockedForm = form;

    // A window keeps its client size when it loses its frame.
    const QSize clientSize = form->size();
    TVLMBaseForm::DockFormIntoHost({form, m_dockSite, kronivo::Align::None, -1, true, false});
    form->resize(clientSize);
    if (kronivo::AlignLayout *layout = kronivo::alignLayoutOf(m_dockSite)) {
        layout->setAlign(form, DockAlign);
        layout->activate();
    }
    form->setFont(QFont()); // take the host's font
    form->show();
    if (AfterDock)
        AfterDock(*this);
    return true;
}

bool TVLMDockMan::Undock(QWidget *control)
{
    if (!control)
        control = m_dockedForm;
    // Having nothing to undock, or a control outside the site, still counts as success, so
    // Undock(nullptr) returns true with nothing docked.
    if (!control || !m_dockSite || control->parentWidget() != m_dockSite)
        return true;
    if (control == m_dockedForm)
        m_dockedForm = nullptr;
    switch (UndockBehavior) {
    case uaFree:
        control->hide();
        control->deleteLater();
        break;
    // Only dialogs are closed here; any other widget stays in the site, though it is no longer
    // recorded as docked.
    case uaClose:
        if (qobject_cast<QDialog *>(control))
            control->close();
        break;
    case uaHide:
        control->hide();
        break;
    // The form becomes a free top-level window and keeps the size it had while docked.
    case uaFloat: {
        const QSize size = control->size();
        control->setParent(nullptr, Qt::Window);
        control->resize(size);
        control->show();
        break;
    }
    }
    return true;
}
