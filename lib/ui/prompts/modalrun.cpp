/*
 * Keeps one process-wide ModalRunner in a function-local static; an empty runner means
 * QDialog::exec is used.
 */
#include "ui/prompts/modalrun.h"

#include <QtWidgets/QDialog>

namespace kronivo {

namespace {
ModalRunner &runner()
{
    static ModalRunner run;
    return run;
}
} // namespace

int execModal(QDialog &dialog)
{
    return runner() ? runner()(dialog) : dialog.exec();
}

ModalRunner setModalRunner(ModalRunner run)
{
    ModalRunner old = runner();
    runner() = std::move(run);
    return old;
}

} // namespace kronivo
