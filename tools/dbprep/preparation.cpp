#include "dbprep/preparation.h"

#include "dataset/migration.h"
#include "dataset/transaction.h"
#include "dbprep/dbini.h"
#include "dbprep/democompany.h"
#include "dbprep/referencedata.h"
#include "framework/initconfig.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace kronivo::dbprep {

QString kindName(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Blank: return QStringLiteral("blank");
    case DatabaseKind::Initial: return QStringLiteral("initial");
    case DatabaseKind::Demo: return QStringLiteral("demo");
    }
    return {};
}

std::optional<DatabaseKind> kindFromName(const QString &name)
{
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
    return QDir(QFileInfo(home).absoluteFilePath()).filePath(QStringLiteral("kronivo-%1.sqlite").arg(kindName(kind)));
}

bool prepareDatabase(DatabaseKind kind, const ConnectionString &target, QString *error)
{
    Database db = Database::open(target, Database::OpenMode::CreateIfMissing);
    if (!db.isOpen()) {
        *error = db.errorString();
        return false;
    }
    if (!db.tableNames().isEmpty()) {
        *error = QStringLiteral("The database %1 already holds tables: kronivo-db prepares only empty databases "
                                "and never overwrites data")
                     .arg(db.displayName());
        return false;
    }
    const SchemaMigrator migrator = SchemaMigrator::forMainDatabase();
    TransactionScope tx(db.sql());
    if (!tx.isActive()) {
        *error = tx.errorString();
        return false;
    }
    // The schema inside the same transaction as the rows: both dialects
    // roll back DDL, so a failure leaves an empty database.
    if (!migrator.createWithinTransaction(db, error))
        return false;
    if (kind != DatabaseKind::Blank && !addReferenceRows(db, error))
        return false;
    if (kind == DatabaseKind::Demo && !addDemoCompany(db, error))
        return false;
    if (!tx.commit()) {
        *error = tx.errorString();
        return false;
    }
    return true;
}

bool prepareInHome(DatabaseKind kind, const QString &home, QString *file, QString *error)
{
    if (!QDir().mkpath(home)) {
        *error = QStringLiteral("Cannot create the folder %1").arg(home);
        return false;
    }
    *file = homeDatabaseFile(home, kind);
    if (QFileInfo::exists(*file)) {
        *error = QStringLiteral("The database file %1 already exists: kronivo-db never overwrites data "
                                "(remove the file first, or choose another --home)")
                     .arg(*file);
        return false;
    }
    const ConnectionString connection = ConnectionString::forSQLite(*file);
    if (!prepareDatabase(kind, connection, error)) {
        // Nothing half-made stays behind to be mistaken for a prepared database.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(*file + suffix);
        return false;
    }
    return writeDbIniConnection(home, connection.toString(), tempKeyOf(kind), error);
}

} // namespace kronivo::dbprep
