#pragma once
// The folder runner's work: the shortcuts of one folder (".desktop" files
// and executable files, in name order) started one after another with a
// pause between two.

#include "zu/program/zuexecutable.h"

#include <QtCore/QStringList>

#include <memory>

class TdmExecuteFolder {
public:
    static constexpr qint32 kDefaultDelayMs = 10000;

    TdmExecuteFolder()
        : m_items(std::make_unique<TZuExecutableItemList>())
    {}

    void SetFolder(const QString &folder) { Folder = folder; }
    void SetDelay(qint32 milliseconds) { Delay = milliseconds; }

    // The names (without folder) of the folder's shortcuts, in name order;
    // folders and files of other kinds are left out.
    QStringList ListShortcuts() const;
    // The folder with a separator added when it has none, then the name.
    static QString JoinPath(const QString &folder, const QString &name);
    static void PrepareItem(const QString &path, TZuShellExecuteItem &item);
    // Lists the folder afresh into Items.
    void CollectShortcuts();
    // Collects, then starts them all; answers how many there were.
    int Execute();

    TZuExecutableItemList &Items() { return *m_items; }

    QString Folder;
    qint32 Delay = kDefaultDelayMs;

private:
    std::unique_ptr<TZuExecutableItemList> m_items;
};
