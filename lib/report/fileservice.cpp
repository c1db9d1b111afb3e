/*
 * Supplies the desktop file service, which shows a save dialog over the active window and opens
 * files through the desktop's URL handler. It also keeps a replaceable process-wide slot that
 * fileService() checks first. setFileService swaps the slot and returns the previous service;
 * ScopedScriptedFiles uses this to install a scripted service for a scope and put the previous one
 * back when the scope ends, so nested scopes must end in reverse order.
 */
#include "report/fileservice.h"

#include "ui/prompts/promptservice.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace kronivo::report {

namespace {

class DesktopFileService : public IFileService {
public:
    QString chooseSaveFile(const SaveFileRequest &request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), request.title, request.suggestedName, request.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(request.defaultSuffix);
        // A cancelled dialog, or one that returns no file, gives an empty name, which callers take
        // as a cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().first();
    }

    bool openFile(const QString &fileName) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)); }
};

std::unique_ptr<IFileService> &installedService()
{
    // A function-local static exists from its first use, so installing a service never depends on
    // the order in which statics are initialised.
    static std::unique_ptr<IFileService> service;
    return service;
}

} // namespace

IFileService &fileService()
{
    static DesktopFileService desktop;
    // The desktop service is used whenever the slot is empty, which includes the state after
    // setFileService(nullptr).
    return installedService() ? *installedService() : desktop;
}

std::unique_ptr<IFileService> setFileService(std::unique_ptr<IFileService> service)
{
    std::unique_ptr<IFileService> previous = std::move(installedService());
    installedService() = std::move(service);
    return previous;
}

void OfferToOpenFile(const QString &fileName)
{
    const auto text = [](const char *source) { return QCoreApplication::translate("GridReportExportUnit", source); };
    const kronivo::PromptButton answer = kronivo::prompts().ask(
        {kronivo::PromptKind::Information, QString(), text(QT_TRANSLATE_NOOP("GridReportExportUnit", "คุณต้องการเปิดแฟ้มข้อมูลหรือไม่")),
         kronivo::PromptYes | kronivo::PromptNo, kronivo::PromptNone});
    // The file is opened only on Yes, and the error is shown only when that open fails.
    if (answer == kronivo::PromptYes && !fileService().openFile(fileName))
        kronivo::showError(text(QT_TRANSLATE_NOOP("GridReportExportUnit", "ไม่สามารถเปิดแฟ้มข้อมูลได้")));
}

QString ScriptedFileService::chooseSaveFile(const SaveFileRequest &request)
{
    // Each request is recorded before it is answered, so tests also see requests that were
    // cancelled because no name was queued.
    requests.append(request);
    if (m_names.empty())
        return {};
    const QString name = m_names.front();
    m_names.pop_front();
    return name;
}

bool ScriptedFileService::openFile(const QString &fileName)
{
    opened.append(fileName);
    return m_openSucceeds;
}

ScopedScriptedFiles::ScopedScriptedFiles()
{
    auto service = std::make_unique<ScriptedFileService>();
    m_service = service.get();
    // The slot owns the scripted service; m_service only points at it. The destructor installs the
    // previous service again, and that replacement destroys the scripted one.
    m_previous = setFileService(std::move(service));
}

ScopedScriptedFiles::~ScopedScriptedFiles()
{
    setFileService(std::move(m_previous));
}

} // namespace kronivo::report
