#pragma once
// Every message box, question and choice of the suite goes through one
// injectable service, so tests answer them and unattended runs never block.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

class QDialog;

namespace kronivo {

enum class PromptKind { Information, Warning, Error, Confirmation };

// Buttons a prompt offers and the answer it gives; combinable as flags.
enum PromptButton : int {
    PromptNone = 0,
    PromptOk = 0x1,
    PromptCancel = 0x2,
    PromptYes = 0x4,
    PromptNo = 0x8,
};
using PromptButtons = int;

struct PromptRequest {
    PromptKind kind = PromptKind::Information;
    QString title; // empty: the application's name
    QString text;
    PromptButtons buttons = PromptOk;
    PromptButton defaultButton = PromptNone;
};

struct ChoiceRequest {
    QString title;
    QString label;
    QStringList options;
    int current = -1;
};

class IPromptService {
public:
    virtual ~IPromptService() = default;
    // Answers one of the offered buttons.
    virtual PromptButton ask(const PromptRequest &request) = 0;
    // Answers the chosen option's index, or -1 when cancelled.
    virtual int choose(const ChoiceRequest &request) = 0;
    // Shows a window modally and answers its result (QDialog::Accepted or
    // Rejected); the interactive service runs its event loop.
    virtual int runDialog(QDialog &dialog);
};

// The process-wide service; message boxes until another is installed.
IPromptService &prompts();
// Installs a service (nullptr restores the message boxes); answers the old one.
std::unique_ptr<IPromptService> setPromptService(std::unique_ptr<IPromptService> service);

// Every modal window of the suite opens through this, so that tests and
// unattended runs answer it.
int runModal(QDialog &dialog);

// Short forms for the prompts the suite uses.
void showInformation(const QString &text, const QString &title = {});
void showWarning(const QString &text, const QString &title = {});
void showError(const QString &text, const QString &title = {});
bool confirmYesNo(const QString &text, const QString &title = {});
PromptButton confirmYesNoCancel(const QString &text, const QString &title = {});
bool confirmOkCancel(const QString &text, const QString &title = {});
// Asked before a window holding unsaved data closes: Yes saves first, No
// closes without saving, Cancel (Escape) keeps the window and the data.
PromptButton askToSaveBeforeClosing();

} // namespace kronivo
