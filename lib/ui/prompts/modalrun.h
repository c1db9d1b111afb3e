#pragma once
// Every modal dialog of the windows is run through one replaceable runner,
// so tests fill a dialog in and close it instead of waiting for a user
// (as the prompt service does for message boxes).
#include <functional>

class QDialog;

namespace kronivo {

using ModalRunner = std::function<int(QDialog &)>;

// Runs the dialog modally (QDialog::exec unless another runner is set) and
// answers its result.
int execModal(QDialog &dialog);
// Installs a runner (an empty one restores exec); answers the previous one.
ModalRunner setModalRunner(ModalRunner runner);

} // namespace kronivo
