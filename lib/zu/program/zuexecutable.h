#pragma once
// Items that can be performed, one after another with a pause between two:
// the folder runner starts a folder's shortcuts with them.
//
// On Linux a shortcut is a ".desktop" file (its Exec line, run in its Path
// folder when it names one) or an executable file; a plain file of another
// kind is opened by the desktop's default application (xdg-open).

#include "zu/lists/zubasiclist.h"

#include <QtCore/QString>
#include <QtCore/QThread>

#include <functional>

class TZuExecutableItem : public TZuPersistent {
public:
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // Performs the item; answers success (false in the base).
    virtual bool Execute() { return false; }
    // Performs it, the answer ignored.
    void Run() { Execute(); }
};

class TZuShellExecuteItem : public TZuExecutableItem {
public:
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    QString Parameters; // arguments given to the file (split like a shell command line)
    QString FileName;   // the file to start; $VAR and ${VAR} are expanded
    QString Verb;       // the action to perform; empty: the file's default
    qint32 ShowCmd = 1; // the window's show state; kept for the stored form

    void SetFileName(const QString &fileName) { FileName = fileName; }
    // Starts the file without waiting for it; false when it cannot be
    // started (missing, not executable, a desktop entry without Exec).
    bool Execute() override;
    // Why the last Execute failed.
    QString ErrorText() const { return m_error; }

private:
    QString m_error;
};

class TZuExecutableItemList : public TZuBasicList {
public:
    TZuExecutableItemList()
        : TZuBasicList(TZuExecutableItem::staticClass(), nullptr)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    qint32 Delay = 0; // milliseconds between two items
    // How the list waits between two items; tests replace it to see the
    // pauses without depending on the machine's speed.
    std::function<void(qint32 milliseconds)> Pause = [](qint32 ms) { QThread::msleep(ulong(ms)); };

    TZuExecutableItem *GetExecutable(int index) const { return static_cast<TZuExecutableItem *>(GetItem(index)); }
    // Runs every item in order; after each but the last, sleeps Delay
    // milliseconds when it is above 0. A failed item stops nothing.
    void ExecuteAll();
};

namespace zu {

// The command a desktop entry starts: its Exec line split into arguments,
// field codes (%f, %U, ...) dropped, "%%" kept as "%"; and its Path folder.
// Empty program when the file is no application entry; error says why
// when it could not be read (not a regular file, far too long).
struct DesktopEntryCommand {
    QString program;
    QStringList arguments;
    QString workingFolder;
    QString error;
};
DesktopEntryCommand readDesktopEntry(const QString &fileName);

// $NAME and ${NAME} replaced by the environment's values (empty when unset).
QString expandEnvironment(const QString &text);

} // namespace zu
