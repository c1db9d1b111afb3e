#pragma once
// Base of nearly every window: Enter-as-Tab, a pseudo-modal show that
// disables the other windows without a modal loop, and the language hooks.
// User texts are set in Translate() through tr(), with Thai source texts;
// it runs at creation and again whenever the language changes.
#include "ui/forms/vlmbaseform.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

class TVLMJvEnterAsTab;

class TVLMBasicForm : public TVLMBaseForm {
    Q_OBJECT
public:
    explicit TVLMBasicForm(QWidget *parent = nullptr);
    ~TVLMBasicForm() override;

    TVLMJvEnterAsTab *EnterAsTabComponent() const { return m_enterAsTab; }
    void SetEnterAsTab(bool value);
    bool EnterAsTab() const;

    void ShowPseudoModal();
    void HidePseudoModal();
    bool IsPseudoModal() const { return m_pseudoModal; }

    int GetLangID() const { return m_langId; }
    void SetLangID(int langId) { m_langId = langId; }
    int GetLocaleID() const { return m_localeId; }
    void SetLocaleID(int localeId) { m_localeId = localeId; }

    // Translators ask before touching a property; "ContextItems" never.
    virtual void RestrictProperty(QObject *component, const QString &propertyName, bool &allowed);
    // Sets every user text of the form through tr().
    virtual void Translate() {}
    virtual void LanguageChanged() {}
    virtual void LocaleChanged() {}

protected:
    void BeforeFormCreate() override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ReenableDisabledWindows();

    TVLMJvEnterAsTab *m_enterAsTab;
    bool m_pseudoModal = false;
    QList<QPointer<QWidget>> m_disabledWindows;
    int m_langId;
    int m_localeId = 0;
};
