/*
 * Opens the local punch cache and reads and writes its table. TdmGatelogLocalCacheConns chooses
 * the connection string and opens or creates the database. It then sets full synchronisation,
 * migrates the schema, sets the lock wait and restricts the file modes, in that order.
 * TdmKRVLocalCache works on that connection once SetConnection is called: it appends punches,
 * lists pending ids, loads a range of pending rows into m_records and writes a row's marks back. A
 * row is pending while processedtomaster is 0 or NULL, and each failing call returns false with
 * its text through fail.
 */
#include "doorpost/punchroad/cache/krvlocalcache.h"

#include "dataset/schema/migration.h"
#include "dataset/schema/sqlvalue.h"
#include "framework/config/connectionstring.h"
#include "framework/config/initconfig.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

const QString kCacheFileName = QStringLiteral("kronivo-cache.sqlite");
const QString kCacheTable = QStringLiteral("HR_EMPTIMELOGCACHE");
// LoadRange reads these columns by position 0 to 11, so this order must match the index reads
// there.
const QString kColumns = QStringLiteral("PK_EMPTIMELOGID, SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, Processed, "
                                        "InOutFlag, StoredFlag, processtotimebill, DupTime, processedtomaster");

// A negative flag is stored as NULL (-1 gives NULL, 2 gives 2). On loading, a NULL InOutFlag
// becomes ioOther and a NULL StoredFlag becomes 0.
QVariant flagOrNull(int flag)
{
    return flag < 0 ? QVariant() : QVariant(flag);
}

} // namespace

QString TdmGatelogLocalCacheConns::DefaultConnString()
{
    return QStringLiteral("Provider=SQLite;Data Source=") + QDir(kronivo::dataFolder()).filePath(kCacheFileName);
}

QString TdmGatelogLocalCacheConns::ConnStringOf(const TVLMInitConfig &ini)
{
    // A value that is empty or only whitespace falls back to the file in the data folder.
    const QString named = ini.ReadLocalConnString().trimmed();
    if (named.isEmpty())
        return DefaultConnString();
    // Like the main Data Source: a relative file lies beside DB.ini, not in
    // whatever folder the terminal happened to be started from.
    const kronivo::ConnectionString connection = kronivo::ConnectionString::parse(named);
    // An unparsable string is returned unchanged, so the open reports the error.
    if (!connection.isValid())
        return named; // opening it says what is wrong
    // Example: a Data Source of cache.sqlite, with DB.ini in /opt/kronivo, resolves to
    // /opt/kronivo/cache.sqlite.
    return connection.resolvedAgainst(QFileInfo(ini.FileName()).absolutePath()).toString();
}

TdmGatelogLocalCacheConns::TdmGatelogLocalCacheConns(QString connString)
    : m_connString(std::move(connString))
{}

bool TdmGatelogLocalCacheConns::Connect(QString *error)
{
    // Each Connect replaces m_db, so calling it again reopens from scratch.
    m_db = kronivo::Database::open(m_connString, kronivo::Database::OpenMode::CreateIfMissing);
    QString problem;
    if (!m_db.isOpen()) {
        problem = m_db.errorString();
    } else if (m_db.dialect() == kronivo::SqlDialect::SQLite && !m_db.exec(QStringLiteral("PRAGMA synchronous=FULL"))) {
        problem = m_db.errorString();
    } else if (!kronivo::SchemaMigrator::forLocalCache().ensure(m_db, &problem)) {
        // problem says why
    } else if (!m_db.exec(m_db.dialect() == kronivo::SqlDialect::SQLite ? QStringLiteral("PRAGMA busy_timeout = %1").arg(kWaitMs)
                                                                        : QStringLiteral("SET lock_timeout = %1").arg(kWaitMs))) {
        // Set after the schema's steps, which may wait as long as they need.
        problem = m_db.errorString();
    } else {
        // File modes are tightened only after a full success, once migration has created any
        // missing files.
        keepPrivate();
        return true;
    }
    // Any failure leaves the database closed, so Connected() reports false.
    m_db.close();
    if (error)
        *error = problem;
    return false;
}

void TdmGatelogLocalCacheConns::keepPrivate()
{
    // It holds punches and the enrolled fingers: its owner's alone, also
    // when an older terminal created it for everyone to read. SQLite gives
    // its journals the database file's mode.
    if (m_db.dialect() != kronivo::SqlDialect::SQLite)
        return;
    // The journal files sit beside the database file, named with the -wal and -shm suffixes.
    const QString file = kronivo::ConnectionString::parse(m_connString).dataSource().trimmed();
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(file + suffix))
            QFile::setPermissions(file + suffix, QFile::ReadOwner | QFile::WriteOwner);
}

bool TdmKRVLocalCache::fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool TdmKRVLocalCache::AppendRecord(const TVLMTimeLogCacheRecord &record, QString *error)
{
    if (!m_db || !m_db->isOpen())
        return fail(error, QStringLiteral("The local cache database is not open"));
    const kronivo::TableDef *table = kronivo::localCacheSchema().table(kCacheTable);
    // The primary key is not listed; the database assigns it.
    kronivo::RowInserter insert(*m_db, *table,
                                {QStringLiteral("SOURCEID"), QStringLiteral("EMPDeviceCode"), QStringLiteral("Source"),
                                 QStringLiteral("Cancelled"), QStringLiteral("WorkTime"), QStringLiteral("Processed"),
                                 QStringLiteral("InOutFlag"), QStringLiteral("StoredFlag"), QStringLiteral("processtotimebill"),
                                 QStringLiteral("DupTime"), QStringLiteral("processedtomaster")});
    // Values follow the column list above; booleans are stored as 1 or 0.
    const bool ok = insert.insert({record.GetSourceID(), record.GetEmpDeviceCode(), record.GetSource(),
                                   record.GetCancelled() ? 1 : 0, record.GetWorkTime(), record.GetProcessed() ? 1 : 0,
                                   flagOrNull(record.GetInOutFlag()), flagOrNull(record.GetStoredFlag()),
                                   record.ProcessToTimebill ? 1 : 0, record.DupTime, record.ProcessedToMaster ? 1 : 0});
    // Yields true, or false with the inserter's error text.
    return ok || fail(error, insert.errorString());
}

bool TdmKRVLocalCache::PendingIds(QVector<int> &ids, QString *error)
{
    ids.clear();
    if (!m_db || !m_db->isOpen())
        return fail(error, QStringLiteral("The local cache database is not open"));
    // Pending rows come out in ascending id order.
    QSqlQuery q = m_db->query(QStringLiteral("SELECT PK_EMPTIMELOGID FROM HR_EMPTIMELOGCACHE WHERE (processedtomaster = 0) "
                                             "OR (processedtomaster IS NULL) ORDER BY PK_EMPTIMELOGID"));
    if (!q.isActive())
        return fail(error, m_db->errorString());
    while (q.next())
        ids << q.value(0).toInt();
    return true;
}

bool TdmKRVLocalCache::LoadRange(int first, int last, QString *error)
{
    m_records.clear();
    if (!m_db || !m_db->isOpen())
        return fail(error, QStringLiteral("The local cache database is not open"));
    // Both bounds are inclusive. The pending filter is repeated, so a row marked uploaded after
    // PendingIds is skipped here.
    QSqlQuery q = m_db->query(QStringLiteral("SELECT %1 FROM HR_EMPTIMELOGCACHE WHERE ((processedtomaster = 0) OR "
                                             "(processedtomaster IS NULL)) AND PK_EMPTIMELOGID >= ? AND PK_EMPTIMELOGID <= ? "
                                             "ORDER BY PK_EMPTIMELOGID")
                                  .arg(kColumns),
                              {first, last});
    if (!q.isActive())
        return fail(error, m_db->errorString());
    using kronivo::ColumnType;
    while (q.next()) {
        auto record = std::make_unique<TVLMTimeLogCacheRecord>();
        record->SetPK(q.value(0).toInt());
        record->SetSourceID(q.value(1).toInt());
        record->SetEmpDeviceCode(q.value(2).toString());
        record->SetSource(q.value(3).toString());
        record->SetCancelled(q.value(4).toInt() != 0);
        // WorkTime is converted as a DateTime column and then held as a double.
        record->SetWorkTime(kronivo::fromSqlValue(q.value(5), ColumnType::DateTime).toDouble());
        record->SetProcessed(q.value(6).toInt() != 0);
        record->SetInOutFlag(q.value(7).isNull() ? TVLMTimeLogRecord::ioOther : q.value(7).toInt());
        // NULL reads as a punch record loads it (0). Nothing takes it as what
        // the punch was: the upload stores the punch afresh, the engine
        // decides its stored flag, and that answer is written back here.
        record->SetStoredFlag(q.value(8).isNull() ? 0 : q.value(8).toInt());
        record->ProcessToTimebill = q.value(9).toInt() != 0;
        record->DupTime = q.value(10).toInt();
        // NULL reads as false; every row this query returns is 0 or NULL, so each loaded record
        // starts as not uploaded.
        record->ProcessedToMaster = q.value(11).isNull() ? false : q.value(11).toInt() != 0;
        m_records.push_back(std::move(record));
    }
    return true;
}

bool TdmKRVLocalCache::UpdateRecord(const TVLMTimeLogCacheRecord &record, QString *error)
{
    if (!m_db || !m_db->isOpen())
        return fail(error, QStringLiteral("The local cache database is not open"));
    // The row is found by the PK that LoadRange set on the record.
    QSqlQuery q = m_db->query(QStringLiteral("UPDATE HR_EMPTIMELOGCACHE SET processedtomaster = ?, StoredFlag = ?, InOutFlag = ? "
                                             "WHERE PK_EMPTIMELOGID = ?"),
                              {record.ProcessedToMaster ? 1 : 0, flagOrNull(record.GetStoredFlag()),
                               flagOrNull(record.GetInOutFlag()), record.GetPK()});
    if (!q.isActive())
        return fail(error, m_db->errorString());
    // Exactly one row must change; an id that no longer exists gives "No cached punch" followed by
    // the id.
    return q.numRowsAffected() == 1 || fail(error, QStringLiteral("No cached punch %1").arg(record.GetPK()));
}
