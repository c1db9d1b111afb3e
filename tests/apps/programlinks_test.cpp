// What the programs' executables load: the fingerprint libraries (libfprint
// and libudev, through the reader drivers) only for the programs that drive
// readers, so that the others start where no reader stack is installed; and
// the database tool neither those nor the widgets.

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

const QSet<QString> kReaderPrograms = {QStringLiteral("doorpost"), QStringLiteral("fingerdesk"), QStringLiteral("fingerlite")};

// The shared libraries an executable names (its NEEDED entries), or the
// error of reading them.
QStringList neededLibraries(const QString &executable, QString *error)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), QStringLiteral("--wide"), executable});
    if (!readelf.waitForFinished(300'000) || readelf.exitCode() != 0) {
        *error = readelf.errorString() + QString::fromLocal8Bit(readelf.readAllStandardError());
        return {};
    }
    QStringList needed;
    static const QRegularExpression entry(QStringLiteral(R"(\(NEEDED\).*\[(.+)\])"));
    for (const QString &line : QString::fromLocal8Bit(readelf.readAllStandardOutput()).split(u'\n')) {
        if (const QRegularExpressionMatch match = entry.match(line); match.hasMatch())
            needed << match.captured(1);
    }
    return needed;
}

bool loads(const QStringList &needed, const char *library)
{
    return std::any_of(needed.begin(), needed.end(),
                       [&](const QString &name) { return name.startsWith(QLatin1String(library)); });
}

TEST(ProgramLinks, OnlyProgramsThatDriveReadersLoadTheFingerprintLibraries)
{
    const QStringList programs = QStringLiteral(KRONIVO_PROGRAM_FILES).split(u':', Qt::SkipEmptyParts);
    ASSERT_FALSE(programs.isEmpty());
    for (const QString &file : programs) {
        const QString program = QFileInfo(file).fileName();
        QString error;
        const QStringList needed = neededLibraries(file, &error);
        ASSERT_FALSE(needed.isEmpty()) << program.toStdString() << ": " << error.toStdString();
        const bool readers = kReaderPrograms.contains(program);
        for (const char *library : {"libfprint-2.so", "libudev.so"})
            EXPECT_EQ(loads(needed, library), readers) << program.toStdString() << " and " << library;
    }
}

// kronivo-db enrols the demonstration's fingers from images: it takes the
// kit and the finger rows, and starts where neither a reader stack nor a
// desktop is installed.
TEST(ProgramLinks, TheDatabaseToolLoadsNoReaderStackAndNoWidgets)
{
    QString error;
    const QStringList needed = neededLibraries(QStringLiteral(KRONIVO_DB_FILE), &error);
    ASSERT_FALSE(needed.isEmpty()) << error.toStdString();
    for (const char *library : {"libfprint-2.so", "libudev.so", "libQt6Widgets.so"})
        EXPECT_FALSE(loads(needed, library)) << library;
}

} // namespace
