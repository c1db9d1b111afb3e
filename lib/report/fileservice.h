#pragma once
// Choosing a file to save to and opening a saved file with the desktop's
// program for it, behind one injectable service, so tests and unattended
// runs answer them instead of a dialog.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <deque>
#include <memory>

namespace kronivo::report {

struct SaveFileRequest {
    QString title;
    QString filter;        // "Excel (*.xlsx)"
    QString defaultSuffix; // "xlsx"
    QString suggestedName;
};

class IFileService {
public:
    virtual ~IFileService() = default;
    // The chosen file, or empty when the user cancelled.
    virtual QString chooseSaveFile(const SaveFileRequest &request) = 0;
    // False when no program could open the file.
    virtual bool openFile(const QString &fileName) = 0;
};

// The process-wide service; the desktop's dialogs until another is installed.
IFileService &fileService();
// Installs a service (nullptr restores the dialogs); answers the old one.
std::unique_ptr<IFileService> setFileService(std::unique_ptr<IFileService> service);

// Asks whether to open the saved file and opens it on Yes; tells the user
// when it cannot be opened.
void OfferToOpenFile(const QString &fileName);

// Answers from a script and records what was asked (tests).
class ScriptedFileService : public IFileService {
public:
    // Queued names are answered in turn; with none queued the dialog is cancelled.
    void queueFileName(const QString &fileName) { m_names.push_back(fileName); }
    void setOpenSucceeds(bool value) { m_openSucceeds = value; }

    QString chooseSaveFile(const SaveFileRequest &request) override;
    bool openFile(const QString &fileName) override;

    QList<SaveFileRequest> requests;
    QStringList opened;

private:
    std::deque<QString> m_names;
    bool m_openSucceeds = true;
};

// Installs a ScriptedFileService for the lifetime of a scope (tests).
class ScopedScriptedFiles {
public:
    ScopedScriptedFiles();
    ~ScopedScriptedFiles();
    ScriptedFileService *operator->() const { return m_service; }
    ScriptedFileService &operator*() const { return *m_service; }

private:
    ScriptedFileService *m_service;
    std::unique_ptr<IFileService> m_previous;
};

} // namespace kronivo::report
