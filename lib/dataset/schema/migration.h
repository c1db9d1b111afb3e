#pragma once
// The stored schema version and the steps that bring a database up to the
// catalogue. A fresh database receives the whole current schema at once; an
// older one receives, step by step and each step in its own transaction,
// what the catalogue marks as added in that version (tables, columns,
// indexes) plus the step's own data work, and records the version it reached.
// Later work changes the schema only by declaring the new version in the
// catalogue and adding a step here, never by hand:
//   1. in schema_<area>.cpp: text("NewColumn", 50).since(3) (or an index or a
//      table with sinceVersion = 3);
//   2. in migration.cpp, mainSteps(): {3, "what it adds", work or {}};
//   3. the migration tests then check step 3 against a fresh database.
// Programs call ensure() after opening: a new database receives the schema,
// an older one the steps it lacks.

#include "dataset/connection/database.h"
#include "dataset/schema/schemacatalogue.h"

#include <functional>
#include <optional>

namespace kronivo {

struct MigrationStep {
    int version = 0;
    QString description;
    // Data work after the catalogue's additions of this version; may be empty.
    std::function<bool(Database &db, QString *error)> work;
};

class SchemaMigrator {
public:
    SchemaMigrator(const SchemaCatalogue &catalogue, QVector<MigrationStep> steps);

    // The main database and the terminal's local cache, with their steps.
    static SchemaMigrator forMainDatabase();
    static SchemaMigrator forLocalCache();

    int latestVersion() const;
    const QVector<MigrationStep> &steps() const { return m_steps; }
    const SchemaCatalogue &catalogue() const { return m_catalogue; }

    // 0 for a database without the version table; nullopt when it cannot be read.
    std::optional<int> storedVersion(Database &db, QString *error = nullptr) const;

    // Creates the schema as it stood at a version (latest by default) in an
    // empty database and records that version.
    bool create(Database &db, QString *error, int version = 0) const;
    // The same inside a transaction the caller holds (with rows added after
    // it), so that the caller decides when it all commits.
    bool createWithinTransaction(Database &db, QString *error, int version = 0) const;
    // Applies the steps above the stored version, up to `target` (latest by default).
    bool upgrade(Database &db, QString *error, int target = 0) const;
    // Creates the schema in an empty database, upgrades one of ours, refuses
    // anything else (a foreign database, or one newer than this program).
    bool ensure(Database &db, QString *error) const;

private:
    bool recordVersion(Database &db, const MigrationStep &step, QString *error) const;

    SchemaCatalogue m_catalogue;
    QVector<MigrationStep> m_steps;
};

} // namespace kronivo
