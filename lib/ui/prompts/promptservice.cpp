/*
 * Holds the process-wide IPromptService and the short forms that build a PromptRequest and pass it
 * to that service. The service is created lazily as MessageBoxPrompts on first use.
 * setPromptService swaps it and returns the previous one, which is null if none had been created
 * yet. runModal sends modal windows through the same service.
 */
#include "ui/prompts/promptservice.h"
#include "ui/prompts/messageboxprompts.h"

#include "dataset/rows/changedmeanwhile.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialog>

namespace kronivo {

namespace {
std::unique_ptr<IPromptService> &installed()
{
    static std::unique_ptr<IPromptService> service;
    return service;
}

PromptButton ask(PromptKind kind, const QString &text, const QString &title, PromptButtons buttons, PromptButton defaultButton)
{
    // The brace order follows PromptRequest: kind, title, text, buttons, default.
    return prompts().ask({kind, title, text, buttons, defaultButton});
}

// A save that another user's change refused is told in the words of the
// time card's refusal, in the language of the moment, by every window that
// shows the error of a save: every program with windows links this file.
[[maybe_unused]] const bool kChangedMeanwhileWorded = [] {
    // Registered during static initialisation; translate runs on each call, so the text follows
    // the language current when the error is shown.
    EChangedMeanwhile::setText([](const QString &record) {
        return QCoreApplication::translate("EChangedMeanwhile", "ผู้ใช้อื่นได้แก้ไขข้อมูลนี้ในระหว่างนี้ (%1)").arg(record) + QLatin1Char('\n')
               + QCoreApplication::translate("EChangedMeanwhile", "การแก้ไขของคุณไม่ได้ถูกจัดเก็บ ระบบแสดงข้อมูลล่าสุดแทนแล้ว");
    });
    return true;
}();
} // namespace

int IPromptService::runDialog(QDialog &dialog)
{
    return dialog.exec();
}

int runModal(QDialog &dialog)
{
    return prompts().runDialog(dialog);
}

IPromptService &prompts()
{
    auto &service = installed();
    // Also reached after setPromptService(nullptr), which brings back the message boxes.
    if (!service)
        service = std::make_unique<MessageBoxPrompts>();
    return *service;
}

std::unique_ptr<IPromptService> setPromptService(std::unique_ptr<IPromptService> service)
{
    auto old = std::move(installed());
    installed() = std::move(service);
    return old;
}

void showInformation(const QString &text, const QString &title)
{
    ask(PromptKind::Information, text, title, PromptOk, PromptOk);
}

void showWarning(const QString &text, const QString &title)
{
    ask(PromptKind::Warning, text, title, PromptOk, PromptOk);
}

void showError(const QString &text, const QString &title)
{
    ask(PromptKind::Error, text, title, PromptOk, PromptOk);
}

bool confirmYesNo(const QString &text, const QString &title)
{
    return ask(PromptKind::Confirmation, text, title, PromptYes | PromptNo, PromptYes) == PromptYes;
}

PromptButton confirmYesNoCancel(const QString &text, const QString &title)
{
    return ask(PromptKind::Confirmation, text, title, PromptYes | PromptNo | PromptCancel, PromptYes);
}

bool confirmOkCancel(const QString &text, const QString &title)
{
    // OK/Cancel is asked as a warning rather than as a question.
    return ask(PromptKind::Warning, text, title, PromptOk | PromptCancel, PromptOk) == PromptOk;
}

PromptButton askToSaveBeforeClosing()
{
    // Yes is the default button, so Enter saves.
    return confirmYesNoCancel(QCoreApplication::translate("TVLMForm", "ยังไม่มีการจัดเก็บข้อมูล") + QLatin1Char('\n')
                              + QCoreApplication::translate("TVLMForm", "ต้องการจัดเก็บข้อมูลก่อนหรือไม่"));
}

} // namespace kronivo
