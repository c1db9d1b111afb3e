#pragma once
// Failed logins slow the next try down: after each failure in a row the
// account must wait longer before its password is checked again (1 s after
// the first, doubling up to 15 minutes), so that guessing passwords takes
// years instead of minutes. The count is kept in the database and belongs
// to the account, whatever program and machine the tries come from: a
// guesser who moves to another program or desk only goes on counting up.
// Each desk's failures are recorded apart (where they came from is worth
// knowing), and the wait counts them all together.

#include <QtCore/QString>

#include <optional>

namespace kronivo {

// Failed logins in a row of one account.
struct LoginFailures {
    int count = 0;
    qint64 lastFailureMs = 0; // milliseconds since 1970-01-01 UTC
};

class ILoginThrottleStore {
public:
    virtual ~ILoginThrottleStore() = default;
    // The account's failures at every desk together (their number, the
    // latest of them); nothing when none are recorded, and *readable false
    // when they cannot be read.
    virtual std::optional<LoginFailures> loginFailures(const QString &account, bool *readable) = 0;
    // One more failure of the account, recorded with the desk it came from.
    virtual bool recordLoginFailure(const QString &account, const QString &desk, qint64 atMs) = 0;
    // A successful login ends the count at every desk.
    virtual bool clearLoginFailures(const QString &account) = 0;
};

// The wait after `failures` failed logins in a row.
qint64 LoginRetryDelayMs(int failures);

// How long, from nowMs, the account must still wait; 0 when it may try.
qint64 LoginWaitMs(const LoginFailures &failures, qint64 nowMs);

// This desk, as failures are recorded: the program and the machine
// ("fingerdesk@frontdesk").
QString CurrentLoginDesk();

} // namespace kronivo
