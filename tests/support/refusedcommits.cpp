/*
 * Sets up refused commits per dialect. On SQLite it keeps a FullDisk over the test database's
 * folder. On PostgreSQL it adds a deferred constraint trigger on the table, which the destructor
 * drops again.
 */
#include "support/refusedcommits.h"

namespace kronivo::test {

RefusedCommits::RefusedCommits(TestDatabase &database, QString table)
    : m_database(database)
    , m_table(std::move(table))
{
    Database &db = database.db();
    if (db.dialect() == SqlDialect::SQLite) {
        m_full = std::make_unique<FullDisk>(database.folder());
        return;
    }
    // Inserts themselves succeed and only the commit raises, because the trigger is deferred. The
    // trigger statement runs only if the function was created.
    m_trigger = db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION kronivo_refuse_at_commit() RETURNS trigger AS $$ BEGIN "
                                       "RAISE EXCEPTION 'refused at commit'; END $$ LANGUAGE plpgsql"))
                && db.exec(QStringLiteral("CREATE CONSTRAINT TRIGGER kronivo_refuse_at_commit AFTER INSERT ON %1 DEFERRABLE "
                                          "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION kronivo_refuse_at_commit()")
                               .arg(m_table));
    if (!m_trigger)
        m_error = db.errorString();
}

RefusedCommits::~RefusedCommits()
{
    if (m_trigger)
        m_database.db().exec(QStringLiteral("DROP TRIGGER kronivo_refuse_at_commit ON %1").arg(m_table));
}

} // namespace kronivo::test
