#pragma once
// The interactive prompt service: Qt message boxes and a list dialog, with
// the application's default (Thai-capable) font.
#include "ui/prompts/promptservice.h"

namespace kronivo {

class MessageBoxPrompts : public IPromptService {
public:
    PromptButton ask(const PromptRequest &request) override;
    int choose(const ChoiceRequest &request) override;
};

} // namespace kronivo
