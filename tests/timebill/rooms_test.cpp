// What each room of lib/timebill may include, of our libraries (lib/*) and
// of the library's other rooms; Qt and the standard library are free to all.
//   shifts/          the shift model: timeobject's values and zu's values;
//   payperiods/      pay-period types and their periods: timeobject's values
//                    and rows, zu's values;
//   status/          the registry of day statuses: timeobject's day-status
//                    codes (its attendance/) alone;
//   punches/         a punch record turned into the engine's Punch and back:
//                    timeobject's attendance/ and records/;
//   stores/          the SQL of the pay-period and shift tables: shifts/,
//                    payperiods/, timeobject, dataset and zu;
//   engine/          the engine, internal/ included: every room, and the
//                    libraries below, timeobject, dataset, framework and zu.
// So the model rooms run no statement (no dataset, no timeobject/stores/, no
// stores/, no engine/), stores/ knows no engine/, and internal/ is the engine's.
// An include is judged by the header it reaches: "../stores/shiftstore.h" in
// shifts/ is timebill/stores/shiftstore.h, and one climbing out of lib/ is a
// breach whatever the room.
#include "support/folderincludes.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

namespace {

struct RoomRule {
    const char *name;
    QString room;           // below lib/timebill
    QStringList mayInclude; // of our libraries, besides its own room: a library or a folder of one
};

const QStringList kBelowTheEngine = {QStringLiteral("timebill"), QStringLiteral("timeobject"), QStringLiteral("dataset"),
                                     QStringLiteral("framework"), QStringLiteral("zu")};

const RoomRule kRoomRules[] = {
    {"the shift model includes only timeobject's and zu's values",
     QStringLiteral("shifts"),
     {QStringLiteral("timeobject/values"), QStringLiteral("zu/values")}},
    {"the pay periods include only timeobject's values and rows and zu's values",
     QStringLiteral("payperiods"),
     {QStringLiteral("timeobject/values"), QStringLiteral("timeobject/rows"), QStringLiteral("zu/values")}},
    {"the status registry includes only timeobject's day-status codes",
     QStringLiteral("status"),
     {QStringLiteral("timeobject/attendance")}},
    {"the punch conversion includes only timeobject's punch records",
     QStringLiteral("punches"),
     {QStringLiteral("timeobject/attendance"), QStringLiteral("timeobject/records")}},
    {"the stores include the shifts, the pay periods, timeobject, dataset and zu, no engine",
     QStringLiteral("stores"),
     {QStringLiteral("timebill/shifts"), QStringLiteral("timebill/payperiods"), QStringLiteral("timeobject"),
      QStringLiteral("dataset"), QStringLiteral("zu")}},
    {"the engine includes every room and the libraries below", QStringLiteral("engine"), kBelowTheEngine},
    {"the engine's own part includes every room and the libraries below", QStringLiteral("engine/internal"), kBelowTheEngine},
};

QString timebillFolder(const QString &folder)
{
    return QStringLiteral(KRONIVO_TIMEBILL_SOURCES "/") + folder;
}

// lib/, below which the build names the libraries' headers ("timebill/shifts/...").
QString libraryFolders()
{
    return timebillFolder(QStringLiteral(".."));
}

// An include of one of our libraries (the folders of lib/) that is neither the
// room's own nor one it may include.
QRegularExpression forbiddenFor(const RoomRule &rule)
{
    QStringList allowed{QStringLiteral("timebill/") + rule.room};
    for (const QString &path : rule.mayInclude)
        allowed << QRegularExpression::escape(path);
    const QStringList libraries = QDir(libraryFolders()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QRegularExpression(QStringLiteral("^(?!(%1)/)(%2)/").arg(allowed.join(u'|'), libraries.join(u'|')));
}

TEST(TimebillRooms, IncludeOnlyWhatTheirRuleNames)
{
    for (const RoomRule &rule : kRoomRules) {
        ASSERT_TRUE(QDir(timebillFolder(rule.room)).exists()) << rule.name;
        const QStringList found = kronivo::test::forbiddenIncludes(timebillFolder(rule.room), QStringLiteral("*"),
                                                                   forbiddenFor(rule), libraryFolders());
        EXPECT_EQ(found.join(QStringLiteral("\n")).toStdString(), "") << rule.name;
    }
}

// A room added to lib/timebill gets its rule here, so that what it holds is checked too.
TEST(TimebillRooms, EveryFolderWithSourcesHasARule)
{
    QStringList ruled;
    for (const RoomRule &rule : kRoomRules)
        ruled << rule.room;
    for (const QString &path : kronivo::test::foldersWithSources(timebillFolder(QString())))
        EXPECT_TRUE(ruled.contains(path)) << path.toStdString();
}

// The library's files live in its rooms, so that each is under a room's rule.
TEST(TimebillRooms, NoFileSitsBesideTheRooms)
{
    EXPECT_EQ(kronivo::test::sourcesIn(timebillFolder(QString())).join(u' ').toStdString(), "");
}

} // namespace
