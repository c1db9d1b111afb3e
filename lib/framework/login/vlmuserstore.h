#pragma once
// What the login needs from the database, kept behind an interface so that
// the user objects stay free of SQL drivers (the dataset layer implements
// it over VLM_USER and HR_EMP).

#include <QtCore/QString>

#include <optional>

namespace kronivo {

// One row of VLM_USER.
struct UserRecord {
    int userId = 0; // PK_USERID
    QString userName;
    QString password; // the stored verifier, or an older database's plain text
    QString description;
    int userType = 0;
    int empId = 0; // HR_EMP.PK_EMPID, 0 when none
};

struct EmployeeNames {
    QString firstNameTH;
    QString lastNameTH;
};

class IVLMUserStore {
public:
    enum class Lookup { Found, NotFound, Failed };

    virtual ~IVLMUserStore() = default;

    // The account whose name equals userName without regard to case (the
    // lowest key when several do). Failed: the database could not be asked.
    virtual Lookup findUser(const QString &userName, UserRecord &out) = 0;
    // The employee's Thai names; nothing when there is no such employee or
    // they cannot be read.
    virtual std::optional<EmployeeNames> employeeNames(int empId) = 0;
    // Replaces the stored password text of one account while it still holds
    // `asRead`, the text read before: false when another desk changed it
    // meanwhile (nothing is written then) or it cannot be written.
    virtual bool updatePassword(int userId, const QString &asRead, const QString &verifier) = 0;
};

} // namespace kronivo
