#pragma once
// A prompt service that answers from a script and records what was asked,
// for tests and unattended runs.
#include "ui/prompts/promptservice.h"

#include <QtCore/QList>
#include <deque>
#include <functional>

namespace kronivo {

class ScriptedPrompts : public IPromptService {
public:
    // Queued answers are used first; when none is queued a prompt gets its
    // default button (or its first offered one) and a choice gets -1.
    void queueAnswer(PromptButton answer) { m_answers.push_back(answer); }
    void queueChoice(int index) { m_choices.push_back(index); }
    // A modal window is shown (not modally) and handed to the next queued
    // handler, which may work its controls and answers the window's result;
    // without one the window is cancelled (QDialog::Rejected).
    using DialogHandler = std::function<int(QDialog &)>;
    void queueDialog(DialogHandler handler) { m_dialogs.push_back(std::move(handler)); }

    PromptButton ask(const PromptRequest &request) override;
    int choose(const ChoiceRequest &request) override;
    int runDialog(QDialog &dialog) override;

    const QList<PromptRequest> &asked() const { return m_asked; }
    const QList<ChoiceRequest> &choicesAsked() const { return m_choicesAsked; }
    // The window titles of the modal windows opened, in order.
    const QStringList &dialogsShown() const { return m_dialogsShown; }
    QString lastText() const { return m_asked.isEmpty() ? QString() : m_asked.last().text; }
    void clear();

private:
    std::deque<PromptButton> m_answers;
    std::deque<int> m_choices;
    std::deque<DialogHandler> m_dialogs;
    QStringList m_dialogsShown;
    QList<PromptRequest> m_asked;
    QList<ChoiceRequest> m_choicesAsked;
};

// Installs a ScriptedPrompts for the lifetime of a scope (tests).
class ScopedScriptedPrompts {
public:
    ScopedScriptedPrompts();
    ~ScopedScriptedPrompts();
    ScriptedPrompts *operator->() const { return m_prompts; }
    ScriptedPrompts &operator*() const { return *m_prompts; }

private:
    ScriptedPrompts *m_prompts;
    std::unique_ptr<IPromptService> m_previous;
};

} // namespace kronivo
