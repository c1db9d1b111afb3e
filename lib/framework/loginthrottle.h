#pragma once
// Failed logins slow the next try down: after each failure in a row the
// account must wait longer at that desk before its password is checked
// again (1 s after the first, doubling up to 15 minutes), so that guessing
// passwords at a desk takes years instead of minutes. The count is kept in
// the database, per account and per desk, so that restarting the program
// does not reset it and one desk under attack does not lock out the others.

#include <QtCore/QString>

#include <optional>

namespace kronivo {

// Failed logins in a row of one account at one desk.
struct LoginFailures {
    int count = 0;
    qint64 lastFailureMs = 0; // milliseconds since 1970-01-01 UTC
};

class ILoginThrottleStore {
public:
    virtual ~ILoginThrottleStore() = default;
    // Nothing when none are recorded; no value when they cannot be read.
    virtual std::optional<LoginFailures> loginFailures(const QString &account, const QString &desk, bool *readable) = 0;
    virtual bool recordLoginFailure(const QString &account, const QString &desk, qint64 atMs) = 0;
    virtual bool clearLoginFailures(const QString &account, const QString &desk) = 0;
};

// The wait after `failures` failed logins in a row.
qint64 LoginRetryDelayMs(int failures);

// How long, from nowMs, the account must still wait; 0 when it may try.
qint64 LoginWaitMs(const LoginFailures &failures, qint64 nowMs);

// This desk: the program and the machine ("fingerdesk@frontdesk").
QString CurrentLoginDesk();

} // namespace kronivo
