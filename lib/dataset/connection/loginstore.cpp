/*
 * Implements the login's store over one Database. Every query goes through run, which checks that
 * the connection is open, prepares a forward-only statement, binds the named values and leaves the
 * failure text in m_lastError. User lookup and the failure table build WHERE clauses per dialect,
 * so names match without regard to case on PostgreSQL and SQLite. A password change goes through
 * only if the stored value still equals the one read earlier. Failure rows are kept per account
 * and desk; reading sums them over all desks, and clearing deletes them all for the account.
 */
#include "dataset/connection/loginstore.h"

#include "dataset/connection/database.h"
#include "dataset/writes/storedform.h"

#include <QtSql/QSqlQuery>

namespace kronivo {

namespace {

// SQLite's NOCASE and PostgreSQL's lower() both ignore case, as the
// Windows databases did; the explicit form does not depend on how the
// column was declared. Blanks around a name do not count either, on the
// typed side nor on a stored name older than the trimming.
QString findUserStatement(SqlDialect dialect)
{
    // The column order fixes the indexes findUser reads, q.value(0) to q.value(5).
    const QString columns = QStringLiteral("SELECT PK_USERID, UserName, Password, Description, UserType, EMPID FROM VLM_USER ");
    return columns
           + (dialect == SqlDialect::PostgreSQL ? QStringLiteral("WHERE lower(trim(UserName)) = lower(trim(:USERNAME)) ")
                                                : QStringLiteral("WHERE trim(UserName) = trim(:USERNAME) COLLATE NOCASE "))
           + QStringLiteral("ORDER BY PK_USERID");
}

} // namespace

// Builds q anew on the current connection at each call, so a database that was reopened is picked
// up. On false, m_lastError holds why, and prepareQuery writes its own text there, so q must not
// be read.
bool SqlUserStore::run(QSqlQuery &q, const QString &statement, const QVector<QPair<QString, QVariant>> &values)
{
    if (!m_database || !m_database->isOpen()) {
        m_lastError = QStringLiteral("The database is not open");
        return false;
    }
    q = QSqlQuery(m_database->sql());
    q.setForwardOnly(true);
    if (!prepareQuery(q, statement, &m_lastError))
        return false;
    for (const auto &[name, value] : values)
        q.bindValue(name, value);
    if (!q.exec()) {
        m_lastError = sqlErrorText(q);
        return false;
    }
    return true;
}

IVLMUserStore::Lookup SqlUserStore::findUser(const QString &userName, UserRecord &out)
{
    QSqlQuery q;
    // Without a database the SQLite form is chosen only to build the text; run then fails on the
    // missing database anyway.
    const SqlDialect dialect = m_database ? m_database->dialect() : SqlDialect::SQLite;
    if (!run(q, findUserStatement(dialect), {{QStringLiteral(":USERNAME"), userName}}))
        return Lookup::Failed;
    // Several stored names can match once trimmed and case-folded; ORDER BY PK_USERID makes the
    // lowest id the one returned.
    if (!q.next())
        return Lookup::NotFound;
    out.userId = q.value(0).toInt();
    out.userName = q.value(1).toString();
    out.password = q.value(2).toString();
    out.description = q.value(3).toString();
    out.userType = q.value(4).toInt();
    out.empId = q.value(5).toInt();
    return Lookup::Found;
}

std::optional<EmployeeNames> SqlUserStore::employeeNames(int empId)
{
    QSqlQuery q;
    if (!run(q, QStringLiteral("SELECT FirstNameTH, LastNameTH FROM HR_EMP WHERE PK_EMPID = :EMPID"),
             {{QStringLiteral(":EMPID"), empId}}))
        return std::nullopt;
    // A missing employee and a failed query both give nullopt; m_lastError is set only by the
    // failure.
    if (!q.next())
        return std::nullopt;
    return EmployeeNames{q.value(0).toString(), q.value(1).toString()};
}

bool SqlUserStore::updatePassword(int userId, const QString &asRead, const QString &verifier)
{
    const QString table = QStringLiteral("VLM_USER"), column = QStringLiteral("Password");
    // Without a stored form for the verifier nothing is written, and the error names the table and
    // column.
    const std::optional<QVariant> stored = storedForm(table, column, verifier);
    if (!stored) {
        m_lastError = storedFormError(table, column);
        return false;
    }
    // An account without a password holds NULL or an empty text.
    QVector<QPair<QString, QVariant>> values = {{QStringLiteral(":PASSWORD"), *stored}, {QStringLiteral(":USERID"), userId}};
    QString asReadCondition = QStringLiteral("(Password IS NULL OR Password = '')");
    // The update matches only while the password still equals asRead. For example, if asRead is
    // "abc" and another desk stored "xyz" meanwhile, no row matches and numRowsAffected is 0.
    if (!asRead.isEmpty()) {
        asReadCondition = QStringLiteral("Password = :ASREAD");
        values.append({QStringLiteral(":ASREAD"), asRead});
    }
    QSqlQuery q;
    if (!run(q, QStringLiteral("UPDATE VLM_USER SET Password = :PASSWORD WHERE PK_USERID = :USERID AND ") + asReadCondition,
             values))
        return false;
    // Zero rows also results when the user id no longer exists; the message assumes a concurrent
    // change.
    if (q.numRowsAffected() != 1) {
        m_lastError = QStringLiteral("Another operator changed this password meanwhile; it was not changed");
        return false;
    }
    return true;
}

namespace {
const QString kFailureTable = QStringLiteral("VLM_LOGINFAILURE");
// Names are stored in lower case by the login; the comparison ignores case
// all the same, as for VLM_USER.
QString failureAccount(SqlDialect dialect)
{
    // Unlike findUserStatement, no trim is applied here: names compare as stored.
    return dialect == SqlDialect::PostgreSQL ? QStringLiteral("lower(UserName) = lower(:USERNAME)")
                                             : QStringLiteral("UserName = :USERNAME COLLATE NOCASE");
}
QString failureRow(SqlDialect dialect)
{
    return failureAccount(dialect) + QStringLiteral(" AND Desk = :DESK");
}
} // namespace

// *readable false means the count is unknown; a missing table reads as no failures with *readable
// left true.
std::optional<LoginFailures> SqlUserStore::loginFailures(const QString &account, bool *readable)
{
    *readable = true;
    QSqlQuery q;
    const SqlDialect dialect = m_database ? m_database->dialect() : SqlDialect::SQLite;
    if (!run(
            q,
            QStringLiteral("SELECT SUM(Failures), MAX(LastFailure) FROM %1 WHERE %2").arg(kFailureTable, failureAccount(dialect)),
            {{QStringLiteral(":USERNAME"), account}})) {
        // A failed query is put down to a missing table only while the database is open and lacks
        // it; any other failure makes the count unreadable.
        if (m_database && m_database->isOpen() && !m_database->tableExists(kFailureTable)) {
            qWarning("%s is missing: failed logins are not counted until the database is upgraded", qPrintable(kFailureTable));
            return std::nullopt;
        }
        *readable = false;
        return std::nullopt;
    }
    // SUM over no rows still returns one row holding NULL, so "no failures" is told apart by the
    // null, not by next().
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    // LastFailure is the latest atMs recorded for this account on any desk.
    return LoginFailures{q.value(0).toInt(), q.value(1).toLongLong()};
}

bool SqlUserStore::recordLoginFailure(const QString &account, const QString &desk, qint64 atMs)
{
    const SqlDialect dialect = m_database ? m_database->dialect() : SqlDialect::SQLite;
    const QVector<QPair<QString, QVariant>> values = {
        {QStringLiteral(":USERNAME"), account}, {QStringLiteral(":DESK"), desk}, {QStringLiteral(":AT"), atMs}};
    const QString update = QStringLiteral("UPDATE %1 SET Failures = Failures + 1, LastFailure = :AT WHERE %2")
                               .arg(kFailureTable, failureRow(dialect));
    // Two desks may fail at once: a row inserted meanwhile is updated on the second try.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlQuery q;
        if (!run(q, update, values))
            return false;
        // Any existing row for the account and desk is incremented; zero rows means none exists
        // yet, so an insert follows.
        if (q.numRowsAffected() > 0)
            return true;
        QSqlQuery insert;
        // A failed insert falls through to a second update, which finds the row inserted
        // meanwhile; if both attempts fail, m_lastError holds the last error.
        if (run(insert,
                QStringLiteral("INSERT INTO %1 (UserName, Desk, Failures, LastFailure) VALUES (:USERNAME, :DESK, 1, :AT)")
                    .arg(kFailureTable),
                values))
            return true;
    }
    return false;
}

// Deletes the rows of every desk for the account; when there is nothing to delete, the call still
// succeeds.
bool SqlUserStore::clearLoginFailures(const QString &account)
{
    QSqlQuery q;
    const SqlDialect dialect = m_database ? m_database->dialect() : SqlDialect::SQLite;
    return run(q, QStringLiteral("DELETE FROM %1 WHERE %2").arg(kFailureTable, failureAccount(dialect)),
               {{QStringLiteral(":USERNAME"), account}});
}

} // namespace kronivo
