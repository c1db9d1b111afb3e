/*
 * Each public method passes a statement with named placeholders to run, which needs an open
 * database. Run prepares a fresh forward-only query on the current connection, binds the values by
 * name and executes it; on failure it records the text in m_lastError. Columns are read by
 * position, so each SELECT list and its q.value indexes must stay in step.
 */
#include "dataset/loginstore.h"

#include "dataset/database.h"

#include <QtSql/QSqlQuery>

namespace kronivo {

namespace {

// SQLite's NOCASE and PostgreSQL's lower() both ignore case, as the
// Windows databases did; the explicit form does not depend on how the
// column was declared.
QString findUserStatement(SqlDialect dialect)
{
    const QString columns = QStringLiteral("SELECT PK_USERID, UserName, Password, Description, UserType, EMPID FROM VLM_USER ");
    return columns
           + (dialect == SqlDialect::PostgreSQL ? QStringLiteral("WHERE lower(UserName) = lower(:USERNAME) ")
                                                : QStringLiteral("WHERE UserName = :USERNAME COLLATE NOCASE "))
           + QStringLiteral("ORDER BY PK_USERID");
}

} // namespace

bool SqlUserStore::run(QSqlQuery &q, const QString &statement, const QVector<QPair<QString, QVariant>> &values)
{
    // Checked on every call, since the database is not owned and may have been closed.
    if (!m_database || !m_database->isOpen()) {
        m_lastError = QStringLiteral("The database is not open");
        return false;
    }
    // The query is rebuilt on the current connection, which may have been reopened; forward-only
    // suffices because the rows are read once with next().
    q = QSqlQuery(m_database->sql());
    q.setForwardOnly(true);
    bool ok = q.prepare(statement);
    if (ok) {
        for (const auto &[name, value] : values)
            q.bindValue(name, value);
        ok = q.exec();
    }
    // m_lastError is set only on failure and is not cleared on success.
    if (!ok)
        m_lastError = sqlErrorText(q);
    return ok;
}

IVLMUserStore::Lookup SqlUserStore::findUser(const QString &userName, UserRecord &out)
{
    QSqlQuery q;
    // A missing database falls back to the SQLite text only to build the statement; run then fails
    // with "not open".
    const SqlDialect dialect = m_database ? m_database->dialect() : SqlDialect::SQLite;
    if (!run(q, findUserStatement(dialect), {{QStringLiteral(":USERNAME"), userName}}))
        return Lookup::Failed;
    // When several names differ only in case, ORDER BY makes the lowest PK_USERID the one
    // returned.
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
    // A missing employee and a failed query both give nothing.
    if (!q.next())
        return std::nullopt;
    return EmployeeNames{q.value(0).toString(), q.value(1).toString()};
}

bool SqlUserStore::updatePassword(int userId, const QString &verifier)
{
    QSqlQuery q;
    // Exactly one changed row counts as success; an unknown userId changes none and gives false
    // without setting m_lastError.
    return run(q, QStringLiteral("UPDATE VLM_USER SET Password = :PASSWORD WHERE PK_USERID = :USERID"),
               {{QStringLiteral(":PASSWORD"), verifier}, {QStringLiteral(":USERID"), userId}})
           && q.numRowsAffected() == 1;
}

} // namespace kronivo
