// What each of doorpost's folders may include: the punch road shows no
// window (it asks the screen through the interfaces it declares), peers
// know the controller only as their hub, and the configuration dialog
// knows no controller.
#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace {

struct Rule {
    const char *name;
    QString folder;               // below apps/doorpost
    QString files;                // a file name pattern within it
    QRegularExpression forbidden; // of the included path
};

// "file: included" for every include of the folder's matching files that the rule forbids.
QStringList breaches(const Rule &rule)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    const QString root = QStringLiteral(KRONIVO_DOORPOST_SOURCES "/") + rule.folder;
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

TEST(DoorpostFolders, IncludeOnlyWhatTheirRoleMayKnow)
{
    const Rule rules[] = {
        {"the punch road includes no screen", QStringLiteral("punchroad"), QStringLiteral("*"),
         QRegularExpression(QStringLiteral("(^|/)screen/"))},
        {"peers include no controller", QStringLiteral("punchroad"), QStringLiteral("*peer*"),
         QRegularExpression(QStringLiteral("controller\\.h$"))},
        {"the configuration includes no controller", QStringLiteral("configuration"), QStringLiteral("*"),
         QRegularExpression(QStringLiteral("controller\\.h$"))},
    };
    for (const Rule &rule : rules) {
        ASSERT_TRUE(QDir(QStringLiteral(KRONIVO_DOORPOST_SOURCES "/") + rule.folder).exists()) << rule.name;
        EXPECT_EQ(breaches(rule).join(QStringLiteral("\n")).toStdString(), "") << rule.name;
    }
}

} // namespace
