#pragma once
// Two desks on one database, each a process of its own, as two operators
// meet: the other desk is the test program run again, its one case told the
// database and what to do through its environment.
//
//   TEST(OtherDesk, Renames)   // skipped unless run as the other desk
//   { Database db = otherDeskDatabase("MY_DATABASE"); if (!db.isOpen()) GTEST_SKIP() << ...; ... }
//   TEST_P(TwoDesks, ...)
//   { ASSERT_NO_FATAL_FAILURE(runOtherDesk("OtherDesk.Renames", {{"MY_DATABASE", connectionText}})); ... }

#include "dataset/connection/database.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

namespace kronivo::test {

// The other desk's database, whose connection the environment variable
// names; not open when the variable is unset (the program runs as itself,
// and the other desk's case skips). A database named but not opened fails
// the calling test.
Database otherDeskDatabase(const char *variable);

// Runs this test program's case `test` ("Suite.Case") with `environment`
// added to its own, and waits for it. Fails the calling test unless that
// case passed; call it as ASSERT_NO_FATAL_FAILURE(runOtherDesk(...)).
void runOtherDesk(const QString &test, const QList<QPair<QString, QString>> &environment);

} // namespace kronivo::test
