#pragma once
// A prompt service that answers from a script and records what was asked,
// for tests and unattended runs.
#include "ui/promptservice.h"

#include <QtCore/QList>
#include <deque>

namespace kronivo {

class ScriptedPrompts : public IPromptService
{
public:
    // Queued answers are used first; when none is queued a prompt gets its
    // default button (or its first offered one) and a choice gets -1.
    void queueAnswer(PromptButton answer) { m_answers.push_back(answer); }
    void queueChoice(int index) { m_choices.push_back(index); }

    PromptButton ask(const PromptRequest &request) override;
    int choose(const ChoiceRequest &request) override;

    const QList<PromptRequest> &asked() const { return m_asked; }
    const QList<ChoiceRequest> &choicesAsked() const { return m_choicesAsked; }
    QString lastText() const { return m_asked.isEmpty() ? QString() : m_asked.last().text; }
    void clear();

private:
    std::deque<PromptButton> m_answers;
    std::deque<int> m_choices;
    QList<PromptRequest> m_asked;
    QList<ChoiceRequest> m_choicesAsked;
};

// Installs a ScriptedPrompts for the lifetime of a scope (tests).
class ScopedScriptedPrompts
{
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
