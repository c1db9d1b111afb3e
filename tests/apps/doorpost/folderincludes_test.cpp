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
#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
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

// "file: included" for every include of the folder's matching files that the rule forbids.
QStringList breaches(const Rule &rule)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    const QString root = QDir(doorpostFolder(rule.folder)).absolutePath();
    QDirIterator files(root, {rule.files}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QString included = match.next().captured(1);
            if (rule.forbidden.match(included).hasMatch())
                found << file.fileName().mid(root.size() + 1) + QStringLiteral(": ") + included;
        }
    }
    return found;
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

TEST(DoorpostFolders, IncludeOnlyWhatTheirRoleMayKnow)
{
    for (const Rule &rule : kRules) {
        ASSERT_TRUE(QDir(doorpostFolder(rule.folder)).exists()) << rule.name;
        EXPECT_EQ(breaches(rule).join(QStringLiteral("\n")).toStdString(), "") << rule.name;
    }
}

// A folder added to doorpost gets its rule here, so that its role is checked too.
TEST(DoorpostFolders, EveryFolderWithSourcesHasARule)
{
    QStringList ruled;
    for (const Rule &rule : kRules)
        ruled << rule.folder;
    QDirIterator folders(doorpostFolder(QString()), QDir::Dirs | QDir::NoDotAndDotDot);
    while (folders.hasNext()) {
        const QDir folder(folders.next());
        if (folder.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files).isEmpty())
            continue; // the translations
        EXPECT_TRUE(ruled.contains(folder.dirName())) << folder.dirName().toStdString();
    }
}

} // namespace
