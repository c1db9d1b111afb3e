#pragma once
// The login's view of VLM_USER and HR_EMP over one database connection.
// User names match without regard to case on both dialects.

#include "framework/vlmuserstore.h"

#include <QtCore/QPair>
#include <QtCore/QVariant>
#include <QtCore/QVector>

class QSqlQuery;

namespace kronivo {

class Database;

class SqlUserStore : public IVLMUserStore {
public:
    // Not owned; may be closed or reopened between calls.
    explicit SqlUserStore(Database *database)
        : m_database(database)
    {}

    Lookup findUser(const QString &userName, UserRecord &out) override;
    std::optional<EmployeeNames> employeeNames(int empId) override;
    bool updatePassword(int userId, const QString &verifier) override;

    // Why the last call failed, for logs (never holds a password).
    QString lastError() const { return m_lastError; }

private:
    bool run(QSqlQuery &q, const QString &statement, const QVector<QPair<QString, QVariant>> &values);

    Database *m_database;
    QString m_lastError;
};

} // namespace kronivo
