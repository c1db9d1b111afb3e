/*
 * Implements SchemaMigrator. A fresh database gets the catalogue as of a version, plus a version
 * row for each step up to it. An older one gets, for each missing step and in its own transaction,
 * the DDL the catalogue marks with that step's version, then the step's work, then its version
 * row. ensure chooses between create, upgrade and refusal from the stored version.
 */
#include "dataset/schema/migration.h"

#include "dataset/schema/ddl.h"
#include "dataset/writes/transaction.h"

#include <QtSql/QSqlQuery>

namespace kronivo {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Stops at the first failing statement and reports the database's error text; statements that
// already ran are left to the caller's transaction.
bool execAll(Database &db, const QStringList &statements, QString *error)
{
    for (const QString &statement : statements) {
        if (!db.exec(statement)) {
            setError(error, db.errorString());
            return false;
        }
    }
    return true;
}

// The DDL that takes a database from version - 1 to version.
QStringList additionsOf(const SchemaCatalogue &catalogue, int version, SqlDialect dialect)
{
    // A table new in this version is created whole with its indexes and then skipped, so its
    // columns and indexes are not added twice. Other tables get only the columns and indexes of
    // this version; for example, version 4 adds IX_HR_EMPTIMELOG_TIME to the existing punch table.
    const SchemaCatalogue target = catalogue.atVersion(version);
    QStringList statements;
    for (const TableDef &table : target.tables()) {
        if (table.sinceVersion == version) {
            statements << ddl::createTableWithIndexes(table, dialect);
            continue;
        }
        for (const ColumnDef &column : table.columns)
            if (column.sinceVersion == version)
                statements << ddl::addColumn(table, column, dialect);
        for (const IndexDef &index : table.indexes)
            if (index.sinceVersion == version)
                statements << ddl::createIndex(table, index, dialect);
    }
    return statements;
}

QVector<MigrationStep> mainSteps()
{
    return {
        {1, QStringLiteral("Attendance, shift, fingerprint and synchronisation tables"), {}},
        {2, QStringLiteral("Look-up indexes for punches, time cards, leave and summaries"), {}},
        {3, QStringLiteral("Failed logins per account and desk"), {}},
        {4, QStringLiteral("Punches in time order for the text export"), {}},
    };
}

QVector<MigrationStep> localCacheSteps()
{
    return {
        {1, QStringLiteral("Local punch cache"), {}},
        {2, QStringLiteral("Copy of the enrolled fingers"), {}},
    };
}

} // namespace

SchemaMigrator::SchemaMigrator(const SchemaCatalogue &catalogue, QVector<MigrationStep> steps)
    : m_catalogue(catalogue)
    , m_steps(std::move(steps))
{
    // These debug-build checks require that step i holds version i + 1, that each catalogue
    // version has a step, and that the catalogue holds the version table used by storedVersion and
    // recordVersion.
    for (qsizetype i = 0; i < m_steps.size(); ++i)
        Q_ASSERT_X(m_steps[i].version == i + 1, "SchemaMigrator", "steps are numbered 1, 2, 3... in order");
    Q_ASSERT_X(m_steps.size() >= m_catalogue.latestVersion(), "SchemaMigrator",
               "every version the catalogue names needs its step");
    Q_ASSERT_X(m_catalogue.table(QString::fromLatin1(kSchemaVersionTable)), "SchemaMigrator",
               "the catalogue must hold the version table");
}

SchemaMigrator SchemaMigrator::forMainDatabase()
{
    return SchemaMigrator(mainSchema(), mainSteps());
}

SchemaMigrator SchemaMigrator::forLocalCache()
{
    return SchemaMigrator(localCacheSchema(), localCacheSteps());
}

int SchemaMigrator::latestVersion() const
{
    // With steps numbered from 1 without gaps, this equals the number of steps.
    return m_steps.isEmpty() ? 0 : m_steps.last().version;
}

std::optional<int> SchemaMigrator::storedVersion(Database &db, QString *error) const
{
    if (!db.tableExists(QString::fromLatin1(kSchemaVersionTable)))
        return 0;
    QSqlQuery q = db.query(QStringLiteral("SELECT MAX(Version) FROM %1").arg(QString::fromLatin1(kSchemaVersionTable)));
    if (!q.isActive() || !q.next()) {
        setError(error, db.errorString());
        return std::nullopt;
    }
    // MAX over an empty version table is NULL, which is read as 0.
    return q.value(0).isNull() ? 0 : q.value(0).toInt();
}

bool SchemaMigrator::recordVersion(Database &db, const MigrationStep &step, QString *error) const
{
    QSqlQuery q = db.query(
        QStringLiteral("INSERT INTO %1 (Version, Description) VALUES (?, ?)").arg(QString::fromLatin1(kSchemaVersionTable)),
        {step.version, step.description});
    if (!q.isActive()) {
        setError(error, db.errorString());
        return false;
    }
    return true;
}

bool SchemaMigrator::create(Database &db, QString *error, int version) const
{
    TransactionScope tx(db.sql());
    if (!tx.isActive()) {
        setError(error, tx.errorString());
        return false;
    }
    if (!createWithinTransaction(db, error, version))
        return false;
    if (!tx.commit()) {
        setError(error, tx.errorString());
        return false;
    }
    return true;
}

bool SchemaMigrator::createWithinTransaction(Database &db, QString *error, int version) const
{
    // A version of 0 or less means latest. Each step up to the target is recorded, so a database
    // created at version 2 holds rows 1 and 2, and a later upgrade starts at step 3.
    const int target = version > 0 ? version : latestVersion();
    if (!execAll(db, ddl::createSchema(m_catalogue.atVersion(target), db.dialect()), error))
        return false;
    for (const MigrationStep &step : m_steps)
        if (step.version <= target && !recordVersion(db, step, error))
            return false;
    return true;
}

bool SchemaMigrator::upgrade(Database &db, QString *error, int target) const
{
    if (target <= 0)
        target = latestVersion();
    const std::optional<int> stored = storedVersion(db, error);
    if (!stored)
        return false;
    for (const MigrationStep &step : m_steps) {
        // With stored version 2 and target 4, only steps 3 and 4 run; a stored version at or above
        // the target runs none.
        if (step.version <= *stored || step.version > target)
            continue;
        TransactionScope tx(db.sql());
        if (!tx.isActive()) {
            setError(error, tx.errorString());
            return false;
        }
        QString stepError;
        // Short-circuiting runs DDL, work, version row and commit in that order and stops at the
        // first failure, so the commit is reached only when the rest succeeded. Steps committed
        // earlier stay applied.
        const bool done = execAll(db, additionsOf(m_catalogue, step.version, db.dialect()), &stepError)
                          && (!step.work || step.work(db, &stepError)) && recordVersion(db, step, &stepError) && tx.commit();
        if (!done) {
            // When no part set an error, as after a failed commit, the transaction's error text is
            // used.
            if (stepError.isEmpty())
                stepError = tx.errorString();
            setError(error, QStringLiteral("Schema step %1 (%2) failed: %3").arg(step.version).arg(step.description, stepError));
            return false;
        }
    }
    return true;
}

bool SchemaMigrator::ensure(Database &db, QString *error) const
{
    const std::optional<int> stored = storedVersion(db, error);
    if (!stored)
        return false;
    if (*stored == 0) {
        // No recorded version but tables present means a database this migrator did not make, so
        // it is refused rather than created over.
        if (!db.tableNames().isEmpty()) {
            setError(error, QStringLiteral("The database %1 holds tables but no schema version: it was not made by "
                                           "this suite (import it with the import tool instead)")
                                .arg(db.displayName()));
            return false;
        }
        return create(db, error);
    }
    if (*stored > latestVersion()) {
        setError(error, QStringLiteral("The database %1 has schema version %2, newer than this program knows (%3): "
                                       "update the program")
                            .arg(db.displayName())
                            .arg(*stored)
                            .arg(latestVersion()));
        return false;
    }
    return upgrade(db, error);
}

} // namespace kronivo
