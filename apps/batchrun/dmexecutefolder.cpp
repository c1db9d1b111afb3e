/*
 * Turns one folder into a list of shell-execute items and runs them. ListShortcuts picks and sorts
 * the file names, and JoinPath with PrepareItem builds each item's path. CollectShortcuts rebuilds
 * the item list from scratch with the current Delay. Execute collects and then runs everything, so
 * a run always works from a fresh listing.
 */
#include "dmexecutefolder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

QStringList TdmExecuteFolder::ListShortcuts() const
{
    // An unset folder gives an empty list instead of a listing of the current directory, which an
    // empty QDir path would mean.
    if (Folder.isEmpty())
        return {};
    QStringList names;
    // Hidden and system files take part as well; subfolders never do, because only files are asked
    // for.
    const QFileInfoList entries = QDir(Folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const bool desktopEntry = entry.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
        if (desktopEntry || entry.isExecutable())
            names << entry.fileName();
    }
    // Name order, the same on every machine whatever its locale: a folder
    // names "10-..." before "2-..." as ls does in the C locale.
    names.sort(Qt::CaseSensitive);
    return names;
}

QString TdmExecuteFolder::JoinPath(const QString &folder, const QString &name)
{
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

void TdmExecuteFolder::PrepareItem(const QString &path, TZuShellExecuteItem &item)
{
    item.SetFileName(path);
    item.Verb.clear();
}

void TdmExecuteFolder::CollectShortcuts()
{
    // A moved-from runner holds no list, so one is made again before it is used.
    if (!m_items)
        m_items = std::make_unique<TZuExecutableItemList>();
    m_items->Clear();
    // The delay is copied at collection time, so a SetDelay after this call only counts from the
    // next collection.
    m_items->Delay = Delay;
    for (const QString &name : ListShortcuts()) {
        auto *item = static_cast<TZuShellExecuteItem *>(m_items->AddNew(&TZuShellExecuteItem::staticClass()));
        PrepareItem(JoinPath(Folder, name), *item);
    }
}

int TdmExecuteFolder::Execute()
{
    CollectShortcuts();
    m_items->ExecuteAll();
    // The count is that of this fresh listing, not of any earlier CollectShortcuts.
    return m_items->GetCount();
}
