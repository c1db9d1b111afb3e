/*
 * Forwards language and locale changes to at most one TVLMBasicForm. It keeps the last language
 * and locale ids, so a form attached later is brought in step at once. The QPointer turns every
 * call into a no-op once the form is deleted.
 */
#include "ui/language/basicformlanguageadapter.h"
#include "ui/forms/vlmbasicform.h"

void TVLMBasicFormLanguageAdapter::SetForm(TVLMBasicForm *form)
{
    m_form = form;
    if (!m_form)
        return;
    m_form->SetLangID(m_langId);
    m_form->SetLocaleID(m_localeId);
    m_form->LanguageChanged();
}

void TVLMBasicFormLanguageAdapter::SetLangID(int langId)
{
    m_langId = langId;
    if (m_form)
        m_form->SetLangID(langId);
}

void TVLMBasicFormLanguageAdapter::LanguageChanged()
{
    if (!m_form)
        return;
    // The id is resent first so the form translates into the current language.
    m_form->SetLangID(m_langId);
    m_form->LanguageChanged();
}

void TVLMBasicFormLanguageAdapter::LocaleChanged()
{
    if (!m_form)
        return;
    m_form->SetLocaleID(m_localeId);
    m_form->LocaleChanged();
}

void TVLMBasicFormLanguageAdapter::RestrictProperty(QObject *component, const QString &propertyName, bool &allowed)
{
    if (m_form)
        m_form->RestrictProperty(component, propertyName, allowed);
}

void TVLMBasicFormLanguageAdapter::Translate()
{
    if (m_form)
        m_form->Translate();
}
