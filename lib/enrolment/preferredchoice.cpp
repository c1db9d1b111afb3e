/*
 * Describes the yes, no or ask setting for storage and for choice lists, and resolves it to a
 * plain yes or no, asking the user through the prompt service only for pcAsk.
 */
#include "enrolment/preferredchoice.h"

#include "ui/prompts/promptservice.h"
#include "zu/objects/zuclass.h"

#include <QtCore/QCoreApplication>

const EnumType &PreferredChoiceType()
{
    // Built once, on first use; the names follow the enum's value order.
    static const EnumType type(QStringLiteral("TVLMPreferredChoice"),
                               {QStringLiteral("pcYes"), QStringLiteral("pcNo"), QStringLiteral("pcAsk")});
    return type;
}

QStringList PreferredChoiceTexts()
{
    return {QCoreApplication::translate("TdmConfigRepository", "ใช่"), QCoreApplication::translate("TdmConfigRepository", "ไม่"),
            QCoreApplication::translate("TdmConfigRepository", "ถามก่อน")};
}

TVLMPreferredChoice ResolvePreferredChoice(TVLMPreferredChoice choice, const QString &question)
{
    if (choice != TVLMPreferredChoice::pcAsk)
        return choice;
    kronivo::PromptRequest request;
    request.kind = kronivo::PromptKind::Confirmation;
    request.text = question;
    request.buttons = kronivo::PromptYes | kronivo::PromptNo;
    // Any answer other than Yes, such as closing the prompt, gives pcNo.
    return kronivo::prompts().ask(request) == kronivo::PromptYes ? TVLMPreferredChoice::pcYes : TVLMPreferredChoice::pcNo;
}
