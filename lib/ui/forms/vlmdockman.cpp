#include "ui/forms/vlmdockman.h"
#include "ui/forms/vlmbaseform.h"

TVLMDockMan::TVLMDockMan(QObject *parent)
    : QObject(parent)
{}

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

    // A sized window keeps its client size when it loses its frame; an
    // unsized form keeps asking for its size hint.
    const QSize clientSize = form->size();
    const bool sized = form->testAttribute(Qt::WA_Resized);
    TVLMBaseForm::DockFormIntoHost({form, m_dockSite, kronivo::Align::None, -1, true, false});
    if (sized)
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
    if (!control || !m_dockSite || control->parentWidget() != m_dockSite)
        return true;
    if (control == m_dockedForm)
        m_dockedForm = nullptr;
    switch (UndockBehavior) {
    case uaFree:
        control->hide();
        control->deleteLater();
        break;
    case uaClose:
        if (qobject_cast<QDialog *>(control))
            control->close();
        break;
    case uaHide: control->hide(); break;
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
