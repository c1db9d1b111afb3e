/*
 * Adds Enter-as-Tab, a pseudo-modal show and the language hooks on top of the base form.
 * ShowPseudoModal disables each other visible, enabled top-level window and remembers it.
 * HidePseudoModal, hideEvent and the destructor all give those windows back through
 * ReenableDisabledWindows, which also ends the pseudo-modal state. Translate runs in the creation
 * phase through BeforeFormCreate, and again on each language change once the form is created.
 */
#include "ui/forms/vlmbasicform.h"
#include "ui/forms/enterastab.h"
#include "ui/language/langman.h"

#include <QtWidgets/QApplication>

TVLMBasicForm::TVLMBasicForm(QWidget *parent)
    : TVLMBaseForm(parent)
    , m_enterAsTab(new TVLMJvEnterAsTab(this))
    , m_langId(GetLangMan().GetLanguageID())
{}

TVLMBasicForm::~TVLMBasicForm()
{
    if (m_pseudoModal)
        ReenableDisabledWindows();
}

void TVLMBasicForm::SetEnterAsTab(bool value)
{
    m_enterAsTab->SetEnterAsTab(value);
}

bool TVLMBasicForm::EnterAsTab() const
{
    return m_enterAsTab->EnterAsTab();
}

void TVLMBasicForm::ShowPseudoModal()
{
    // Already pseudo-modal: the first call has disabled the windows and owns the list.
    if (m_pseudoModal)
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isWindow() && window->isVisible() && window->isEnabled()) {
            window->setEnabled(false);
            m_disabledWindows.append(window);
        }
    }
    m_pseudoModal = true;
    show();
}

void TVLMBasicForm::HidePseudoModal()
{
    if (!m_pseudoModal)
        return;
    ReenableDisabledWindows();
    hide();
}

void TVLMBasicForm::ReenableDisabledWindows()
{
    // The list holds weak pointers, so a window freed while it was disabled is skipped.
    for (const auto &window : m_disabledWindows) {
        if (window)
            window->setEnabled(true);
    }
    m_disabledWindows.clear();
    m_pseudoModal = false;
}

void TVLMBasicForm::RestrictProperty(QObject *component, const QString &propertyName, bool &allowed)
{
    Q_UNUSED(component);
    // The name is compared without regard to case; for any other property the caller's answer
    // stands.
    if (propertyName.compare(QLatin1String("ContextItems"), Qt::CaseInsensitive) == 0)
        allowed = false;
}

void TVLMBasicForm::BeforeFormCreate()
{
    Translate();
}

void TVLMBasicForm::hideEvent(QHideEvent *event)
{
    if (m_pseudoModal)
        ReenableDisabledWindows();
    TVLMBaseForm::hideEvent(event);
}

void TVLMBasicForm::changeEvent(QEvent *event)
{
    TVLMBaseForm::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && isCreated()) {
        m_langId = GetLangMan().GetLanguageID();
        Translate();
        LanguageChanged();
    } else if (event->type() == QEvent::LocaleChange && isCreated()) {
        LocaleChanged();
    }
}
