/*
 * Turns a database kind into a prepared database. prepareInHome picks a new SQLite file in the
 * home folder, prepareDatabase opens or creates the target, and prepareOpened fills it inside one
 * save transaction. The kind decides how far the filling goes: the schema, then the reference
 * rows, then the demonstration company, and finally the caller's step. Any stage that fails
 * reports through *error, and files this code created are removed again. kindName is the single
 * source of a kind's text, and both kindFromName and the home file name reuse it.
 */
#include "dbprep/preparation.h"

#include "dataset/rows/databaseerror.h"
#include "dataset/schema/migration.h"
#include "dataset/writes/savetransaction.h"
#include "dbprep/dbini.h"
#include "dbprep/democompany.h"
#include "dbprep/referencedata.h"
#include "framework/config/initconfig.h"
#include "zu/files/zuownerfiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace kronivo::dbprep {

QString kindName(DatabaseKind kind)
{
    // The return after the switch is reached only for a value outside the three enumerators, and
    // it gives an empty name.
    switch (kind) {
    case DatabaseKind::Blank: return QStringLiteral("blank");
    case DatabaseKind::Initial: return QStringLiteral("initial");
    case DatabaseKind::Demo: return QStringLiteral("demo");
    }
    return {};
}

std::optional<DatabaseKind> kindFromName(const QString &name)
{
    // Matches by comparing against kindName, so the names live in one place and the match is exact
    // and case-sensitive: "demo" gives Demo, but "Demo" gives nullopt.
    for (DatabaseKind kind : {DatabaseKind::Blank, DatabaseKind::Initial, DatabaseKind::Demo})
        if (kindName(kind) == name)
            return kind;
    return std::nullopt;
}

QString tempKeyOf(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Blank: return TVLMInitConfig::kDBBlank;
    case DatabaseKind::Initial: return TVLMInitConfig::kDBInitial;
    case DatabaseKind::Demo: return TVLMInitConfig::kDBDemo;
    }
    return {};
}

QString homeDatabaseFile(const QString &home, DatabaseKind kind)
{
    // A relative home is made absolute first: home "data" with Demo gives <current
    // folder>/data/kronivo-demo.sqlite.
    return QDir(QFileInfo(home).absoluteFilePath()).filePath(QStringLiteral("kronivo-%1.sqlite").arg(kindName(kind)));
}

namespace {

// Removes an SQLite database file and its journal files.
void removeSqliteFiles(const QString &file)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(file + suffix);
}

bool prepareOpened(DatabaseKind kind, Database &db, QString *error, const PreparationStep &more)
{
    // Any existing table refuses the preparation before the transaction starts, so nothing is ever
    // written into a database already in use.
    if (!db.tableNames().isEmpty()) {
        *error = QStringLiteral("The database %1 already holds tables: kronivo-db prepares only empty databases "
                                "and never overwrites data")
                     .arg(db.displayName());
        return false;
    }
    const SchemaMigrator migrator = SchemaMigrator::forMainDatabase();
    try {
        // The save transaction of the dataset layer, so that the datasets a
        // further step saves through join it instead of failing to begin
        // their own. The schema goes in the same transaction as the rows:
        // both dialects roll back DDL, so a failure leaves an empty database.
        SaveTransaction tx(db.sql());
        if (!migrator.createWithinTransaction(db, error))
            return false;
        // Each stage builds on the one before it. Demo is never Blank, so the demonstration
        // company always finds the reference rows written ahead of it.
        if (kind != DatabaseKind::Blank && !addReferenceRows(db, error))
            return false;
        if (kind == DatabaseKind::Demo && !addDemoCompany(db, error))
            return false;
        if (more && !more(db, error))
            return false;
        // Commits only after every stage has succeeded; each earlier return leaves tx uncommitted.
        tx.commit();
    } catch (const EDatabaseError &e) {
        *error = e.message();
        return false;
    }
    return true;
}

} // namespace

bool prepareDatabase(DatabaseKind kind, const ConnectionString &target, QString *error, const PreparationStep &more)
{
    const bool sqlite = target.provider() == DatabaseProvider::SQLite;
    const QString file = target.dataSource().trimmed();
    // Decided before opening, because opening with CreateIfMissing makes the file. Only a file
    // this call creates is ever removed, never one that was already there.
    const bool newFile = sqlite && !file.isEmpty() && !QFileInfo::exists(file);
    bool prepared = false;
    {
        Database db = Database::open(target, Database::OpenMode::CreateIfMissing);
        if (!db.isOpen()) {
            *error = db.errorString();
            return false;
        }
        prepared = prepareOpened(kind, db, error, more);
    }
    // Nothing half-made stays behind to be mistaken for a prepared database.
    if (!prepared && newFile)
        removeSqliteFiles(file);
    return prepared;
}

bool prepareInHome(DatabaseKind kind, const QString &home, QString *file, QString *error, const PreparationStep &more,
                   bool *madeMain)
{
    if (!makeOwnerOnlyFolders(home, error))
        return false;
    *file = homeDatabaseFile(home, kind);
    // Checked before anything is written, so an existing file is refused outright rather than
    // opened. prepareDatabase alone would refuse it only if it held tables.
    if (QFileInfo::exists(*file)) {
        *error = QStringLiteral("The database file %1 already exists: kronivo-db never overwrites data "
                                "(remove the file first, or choose another --home)")
                     .arg(*file);
        return false;
    }
    // A DB.ini that cannot be read would refuse the entry afterwards: say so
    // before anything is made.
    TVLMInitConfig config(QDir(home).filePath(kDBIniFileName));
    if (const QString unreadable = config.ReadError(); !unreadable.isEmpty()) {
        *error = unreadable;
        return false;
    }
    const ConnectionString connection = ConnectionString::forSQLite(*file);
    if (!prepareDatabase(kind, connection, error, more))
        return false;
    // The file was new, so when DB.ini cannot record it, the prepared file is removed and no
    // unrecorded database stays in home.
    if (!recordPreparedDatabase(home, connection.toString(), tempKeyOf(kind), madeMain, error)) {
        removeSqliteFiles(*file);
        return false;
    }
    return true;
}

} // namespace kronivo::dbprep
