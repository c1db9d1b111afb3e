/*
 * Answers prompts with a QMessageBox and choices with a list dialog, both parented to the active
 * window. kButtonMap converts in both directions between the suite's buttons and Qt's standard
 * buttons: offered flags become buttons, the default button is set, and the clicked standard
 * button is mapped back.
 */
#include "ui/prompts/messageboxprompts.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QVBoxLayout>

namespace kronivo {

namespace {
// Offered buttons are added in this order; a button missing from the map can neither be shown nor
// returned as an answer.
constexpr std::pair<PromptButton, QMessageBox::StandardButton> kButtonMap[] = {
    {PromptOk, QMessageBox::Ok},
    {PromptCancel, QMessageBox::Cancel},
    {PromptYes, QMessageBox::Yes},
    {PromptNo, QMessageBox::No},
};

QMessageBox::Icon iconFor(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Information: return QMessageBox::Information;
    case PromptKind::Warning: return QMessageBox::Warning;
    case PromptKind::Error: return QMessageBox::Critical;
    case PromptKind::Confirmation: return QMessageBox::Question;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::NoIcon;
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? QApplication::applicationName() : title;
}
} // namespace

PromptButton MessageBoxPrompts::ask(const PromptRequest &request)
{
    QMessageBox box(iconFor(request.kind), titleOr(request.title), request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (auto [ours, theirs] : kButtonMap) {
        if (request.buttons & ours)
            box.addButton(theirs);
    }
    for (auto [ours, theirs] : kButtonMap) {
        if (request.defaultButton == ours)
            box.setDefaultButton(theirs);
    }
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    for (auto [ours, theirs] : kButtonMap) {
        // Example: with Yes|No offered and the box closed without a button, no entry matches and
        // the fallback below answers PromptNo.
        if (answer == theirs)
            return ours;
    }
    // Closed by the window manager: the most cautious offered answer.
    if (request.buttons & PromptCancel)
        return PromptCancel;
    if (request.buttons & PromptNo)
        return PromptNo;
    return PromptOk;
}

int MessageBoxPrompts::choose(const ChoiceRequest &request)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(titleOr(request.title));
    auto *layout = new QVBoxLayout(&dialog);
    if (!request.label.isEmpty())
        layout->addWidget(new QLabel(request.label, &dialog));
    auto *list = new QListWidget(&dialog);
    list->addItems(request.options);
    // A current of -1 leaves no row selected.
    list->setCurrentRow(request.current);
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double-click accepts with the clicked row as the current one.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    // Can be -1 when OK is pressed with nothing selected or the list is empty.
    return list->currentRow();
}

} // namespace kronivo
