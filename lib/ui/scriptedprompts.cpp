/*
 * Answers prompts and choices from queues filled in advance, logging each request before
 * answering, and installs a scripted service as the prompt service for one scope.
 */
#include "ui/scriptedprompts.h"

namespace kronivo {

PromptButton ScriptedPrompts::ask(const PromptRequest &request)
{
    m_asked.append(request);
    if (!m_answers.empty()) {
        const PromptButton answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    if (request.defaultButton != PromptNone)
        return request.defaultButton;
    // With no queued answer and no default, the first offered button in the order Ok, Yes, No,
    // Cancel is returned; if none of these is offered, Ok is returned.
    for (PromptButton b : {PromptOk, PromptYes, PromptNo, PromptCancel}) {
        if (request.buttons & b)
            return b;
    }
    return PromptOk;
}

int ScriptedPrompts::choose(const ChoiceRequest &request)
{
    m_choicesAsked.append(request);
    if (m_choices.empty())
        return -1;
    const int index = m_choices.front();
    m_choices.pop_front();
    return index;
}

void ScriptedPrompts::clear()
{
    m_answers.clear();
    m_choices.clear();
    m_asked.clear();
    m_choicesAsked.clear();
}

ScopedScriptedPrompts::ScopedScriptedPrompts()
    : m_prompts(new ScriptedPrompts)
{
    m_previous = setPromptService(std::unique_ptr<IPromptService>(m_prompts));
}

ScopedScriptedPrompts::~ScopedScriptedPrompts()
{
    // Reinstalls the service that was active before this scope.
    setPromptService(std::move(m_previous));
}

} // namespace kronivo
