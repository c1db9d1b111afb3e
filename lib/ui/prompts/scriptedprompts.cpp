/*
 * Answers prompts from FIFO queues and records every request. runDialog shows the window without a
 * modal loop and lets the next queued handler produce its result.
 */
#include "ui/prompts/scriptedprompts.h"

#include <QtWidgets/QDialog>

namespace kronivo {

PromptButton ScriptedPrompts::ask(const PromptRequest &request)
{
    m_asked.append(request);
    // A queued answer is returned even when the prompt did not offer that button.
    if (!m_answers.empty()) {
        const PromptButton answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    if (request.defaultButton != PromptNone)
        return request.defaultButton;
    // Example: Yes|No|Cancel with no default answers PromptYes.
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

int ScriptedPrompts::runDialog(QDialog &dialog)
{
    m_dialogsShown.append(dialog.windowTitle());
    DialogHandler handler;
    if (!m_dialogs.empty()) {
        handler = std::move(m_dialogs.front());
        m_dialogs.pop_front();
    }
    dialog.show();
    const int answer = handler ? handler(dialog) : int(QDialog::Rejected);
    dialog.hide();
    // setResult makes dialog.result() match the answer, as a real exec would.
    dialog.setResult(answer);
    return answer;
}

void ScriptedPrompts::clear()
{
    m_answers.clear();
    m_choices.clear();
    m_dialogs.clear();
    m_dialogsShown.clear();
    m_asked.clear();
    m_choicesAsked.clear();
}

ScopedScriptedPrompts::ScopedScriptedPrompts()
    : m_prompts(new ScriptedPrompts)
{
    // The installed unique_ptr owns the service and m_prompts only borrows it; restoring the
    // previous service in the destructor deletes it.
    m_previous = setPromptService(std::unique_ptr<IPromptService>(m_prompts));
}

ScopedScriptedPrompts::~ScopedScriptedPrompts()
{
    setPromptService(std::move(m_previous));
}

} // namespace kronivo
