#pragma once
// The login's view of VLM_USER, HR_EMP and VLM_LOGINFAILURE over one
// database connection. User names match without regard to case on both
// dialects.

#include "framework/login/loginthrottle.h"
#include "framework/login/vlmuserstore.h"

#include <QtCore/QPair>
#include <QtCore/QVariant>
#include <QtCore/QVector>

class QSqlQuery;

namespace kronivo {

class Database;

class SqlUserStore : public IVLMUserStore, public ILoginThrottleStore {
public:
    // Not owned; may be closed or reopened between calls.
    explicit SqlUserStore(Database *database)
        : m_database(database)
    {}

    Lookup findUser(const QString &userName, UserRecord &out) override;
    std::optional<EmployeeNames> employeeNames(int empId) override;
    bool updatePassword(int userId, const QString &asRead, const QString &verifier) override;

    // VLM_LOGINFAILURE. A database from before the table existed reads as
    // no failures (and records none) until it is upgraded.
    std::optional<LoginFailures> loginFailures(const QString &account, bool *readable) override;
    bool recordLoginFailure(const QString &account, const QString &desk, qint64 atMs) override;
    bool clearLoginFailures(const QString &account) override;

    // Why the last call failed, for logs (never holds a password).
    QString lastError() const { return m_lastError; }

private:
    bool run(QSqlQuery &q, const QString &statement, const QVector<QPair<QString, QVariant>> &values);

    Database *m_database;
    QString m_lastError;
};

} // namespace kronivo
