// What each of doorpost's folders may include. The start-up modules at the
// top wire everything and may include anything; below them:
//   punchroad/      shows no window and plays no output: it asks the screen
//                   through the interfaces it declares, and nobody there
//                   includes the start-up;
//   screen/         knows the running terminal as a TerminalConsole, never
//                   the controller, and the start-up not at all;
//   configuration/  knows the terminal as a TerminalSystem: no controller,
//                   no screen, no start-up;
//   outputs/        show no window and know no start-up;
// and every peer, whatever its folder, knows the controller only as its hub.
// An include is judged by the header it reaches, so "../storage/punchwriter.h"
// in inputs/ is doorpost/punchroad/storage/punchwriter.h, and one climbing out
// of apps/ is a breach whatever the folder.
// The punch road's rooms, each including of the others only those below it:
//   connection/     the main connection and its timed reconnect: no other room;
//   identification/ the enrolled samples, their local copy, the identified
//                   person and the datasets they come from: no other room;
//   storage/        storing a punch (the writer, the engine, what the process
//                   peer works with): identification/ and connection/;
//   cache/          the local punch cache and its upload: storage/ and connection/;
//   sync/           the replication look, the cleaner and the punch counters:
//                   connection/;
//   peers/          the hub, the peer kinds, one input and its result: identification/;
//   inputs/         the input peers and the key code prompt: peers/;
//   process/        the process peer and the terminal's clock: peers/,
//                   identification/, storage/, cache/ and connection/;
//   controller/     the controller and the console it answers: peers/, inputs/,
//                   sync/ and connection/.
#include "support/folderincludes.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

namespace {

struct Rule {
    const char *name;
    QString folder;               // below apps/doorpost; empty: all of it
    QString files;                // a file name pattern within it
    QRegularExpression forbidden; // of the included path
};

const QString kController = QStringLiteral("controller\\.h$");
const QString kScreen = QStringLiteral("(^|/)screen/");
const QString kOutputs = QStringLiteral("(^|/)outputs/");
const QString kStartUp = QStringLiteral("(^|/)(doorpoststartup|timelogclientinit)\\.h$");

QRegularExpression anyOf(const QStringList &patterns)
{
    return QRegularExpression(patterns.join(u'|'));
}

QString doorpostFolder(const QString &folder)
{
    return QStringLiteral(KRONIVO_DOORPOST_SOURCES "/") + folder;
}

// "file: included" for every include of the folder's matching files that the
// rule forbids, each named as the build names it, below apps/ ("doorpost/...").
QStringList breaches(const Rule &rule)
{
    return kronivo::test::forbiddenIncludes(doorpostFolder(rule.folder), rule.files, rule.forbidden,
                                            doorpostFolder(QStringLiteral("..")));
}

const Rule kRules[] = {
    {"the punch road shows no window, plays no output and knows no start-up", QStringLiteral("punchroad"), QStringLiteral("*"),
     anyOf({kScreen, kOutputs, kStartUp})},
    {"the screen knows no controller and no start-up", QStringLiteral("screen"), QStringLiteral("*"),
     anyOf({kController, kStartUp})},
    {"the configuration knows no controller, no screen and no start-up", QStringLiteral("configuration"), QStringLiteral("*"),
     anyOf({kController, kScreen, kStartUp})},
    {"the outputs show no window and know no start-up", QStringLiteral("outputs"), QStringLiteral("*"),
     anyOf({kScreen, kStartUp})},
    {"peers, in any folder, include no controller", QString(), QStringLiteral("*peer*"), anyOf({kController})},
};

// The rule of the punch road's room `room`: it includes of the other rooms only `mayInclude`.
struct RoomRule {
    const char *name;
    const char *room;
    QStringList mayInclude;
};

const RoomRule kRoomRules[] = {
    {"the connection knows no other room", "connection", {}},
    {"the identification knows no other room", "identification", {}},
    {"the storage knows the identification and the connection",
     "storage",
     {QStringLiteral("identification"), QStringLiteral("connection")}},
    {"the cache knows the storage and the connection", "cache", {QStringLiteral("storage"), QStringLiteral("connection")}},
    {"the sync monitors know the connection", "sync", {QStringLiteral("connection")}},
    {"the peers' common ground knows the identified person", "peers", {QStringLiteral("identification")}},
    {"the inputs know the peers", "inputs", {QStringLiteral("peers")}},
    {"the process peer knows the peers, the identification, the storage, the cache and the connection",
     "process",
     {QStringLiteral("peers"), QStringLiteral("identification"), QStringLiteral("storage"), QStringLiteral("cache"),
      QStringLiteral("connection")}},
    {"the controller knows the peers, the inputs, the sync monitors and the connection",
     "controller",
     {QStringLiteral("peers"), QStringLiteral("inputs"), QStringLiteral("sync"), QStringLiteral("connection")}},
};

// Every room of the punch road but `room` and those it may include.
QRegularExpression roomsBut(const QString &room, const QStringList &mayInclude)
{
    QStringList others;
    for (const RoomRule &other : kRoomRules)
        if (QLatin1String(other.room) != room && !mayInclude.contains(QLatin1String(other.room)))
            others << QLatin1String(other.room);
    return QRegularExpression(QStringLiteral("(^|/)punchroad/(%1)/").arg(others.join(u'|')));
}

QList<Rule> allRules()
{
    QList<Rule> rules(std::begin(kRules), std::end(kRules));
    for (const RoomRule &room : kRoomRules)
        rules.append({room.name, QStringLiteral("punchroad/") + QLatin1String(room.room), QStringLiteral("*"),
                      roomsBut(QLatin1String(room.room), room.mayInclude)});
    return rules;
}

TEST(DoorpostFolders, IncludeOnlyWhatTheirRoleMayKnow)
{
    for (const Rule &rule : allRules()) {
        ASSERT_TRUE(QDir(doorpostFolder(rule.folder)).exists()) << rule.name;
        EXPECT_EQ(breaches(rule).join(QStringLiteral("\n")).toStdString(), "") << rule.name;
    }
}

// A folder or a room added to doorpost gets its rule here, so that its role is checked too.
TEST(DoorpostFolders, EveryFolderWithSourcesHasARule)
{
    QStringList ruled;
    for (const Rule &rule : allRules())
        ruled << rule.folder;
    // Folders without sources (the translations, the punch road above its rooms) need none.
    for (const QString &path : kronivo::test::foldersWithSources(doorpostFolder(QString())))
        EXPECT_TRUE(ruled.contains(path)) << path.toStdString();
}

// The punch road's files live in its rooms, so that each is under a room's rule.
TEST(DoorpostFolders, ThePunchRoadKeepsItsFilesInRooms)
{
    EXPECT_EQ(kronivo::test::sourcesIn(doorpostFolder(QStringLiteral("punchroad"))).join(u' ').toStdString(), "");
}

} // namespace
