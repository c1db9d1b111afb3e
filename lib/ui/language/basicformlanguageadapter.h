#pragma once
// Relays a translator's language events to one basic form (the terminal's
// per-form translator uses it); forgets the form when it goes.
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "ui/forms/vlmbasicform.h"

class TVLMBasicFormLanguageAdapter : public QObject {
    Q_OBJECT
public:
    explicit TVLMBasicFormLanguageAdapter(QObject *parent = nullptr)
        : QObject(parent)
    {}

    TVLMBasicForm *Form() const { return m_form; }
    // Copies the language and locale into the form and tells it.
    void SetForm(TVLMBasicForm *form);
    void SetLangID(int langId);
    void SetLocaleID(int localeId) { m_localeId = localeId; }
    int LangID() const { return m_langId; }
    void LanguageChanged();
    void LocaleChanged();
    void RestrictProperty(QObject *component, const QString &propertyName, bool &allowed);
    void Translate();

private:
    QPointer<TVLMBasicForm> m_form;
    int m_langId = 30;
    int m_localeId = 0;
};
