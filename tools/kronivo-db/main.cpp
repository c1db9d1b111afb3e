// kronivo-db: prepares the suite's databases and gives an account of one.
//   kronivo-db blank|initial|demo --home DIR | --connection STRING   (neither: KRONIVO_HOME)
//   kronivo-db demo ... [--touches DIR]   (generated fingers; their touch images into DIR)
//   kronivo-db demo ... --fingerprints FOLDER   (one shared fingerprint image set instead)
//   kronivo-db account --home DIR | --connection STRING
//   kronivo-db dump --home DIR | --connection STRING
//   kronivo-db build-days --home DIR | --connection STRING
#include "dataset/schema/migration.h"
#include "dbprep/account.h"
#include "dbprep/builddays.h"
#include "dbprep/dbini.h"
#include "dbprep/preparation.h"
#include "demofingerprints.h"
#include "zu/files/zuownerfiles.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>

using namespace kronivo;

namespace {

// Writes the message to stderr under the tool's name and returns 1, so callers can return its
// result as the exit code.
int fail(const QString &message)
{
    QTextStream(stderr) << "kronivo-db: " << message << Qt::endl;
    return 1;
}

// Returns 0 for the same reason; an empty list prints nothing and still succeeds.
int printLines(const QStringList &lines)
{
    QTextStream out(stdout);
    for (const QString &line : lines)
        out << line << '\n';
    return 0;
}

// The database an account or dump reads: --connection, or the one DB.ini in
// the home folder names.
std::optional<ConnectionString> readTarget(const QString &connection, const QString &home, QString *error)
{
    // main leaves exactly one of connection and home non-empty. An empty text ends the command
    // with whatever message readDbIniConnection left in error.
    const QString text = connection.isEmpty() ? dbprep::readDbIniConnection(home, error) : connection;
    if (text.isEmpty())
        return std::nullopt;
    return ConnectionString::parse(text);
}

// The fingerprint image set is looked at before anything is made, so that a
// wrong folder costs nothing.
QString fingerprintFolderProblem(const QString &folder)
{
    // Checking the folder first lets the message tell a wrong path from an incomplete image set.
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("the fingerprint folder %1 does not exist").arg(folder);
    QString missing;
    if (!dbprep::hasDemoFingerprintImages(folder, &missing))
        return QStringLiteral("the fingerprint folder %1 lacks the image %2").arg(folder, missing);
    return {};
}

// Takes back the touch images of a preparation that failed after writing them.
void removeTouches(const QString &folder, const std::vector<dbprep::DemoTouch> &touches)
{
    // Names are taken relative to the folder, and only files this run recorded are removed, so
    // other files in it stay.
    QDir dir(folder);
    for (const dbprep::DemoTouch &touch : touches)
        dir.remove(touch.file);
    if (!touches.empty())
        dir.remove(dbprep::kTouchListName);
    // QDir::rmdir removes only an empty folder, so a folder still holding other files is kept.
    dir.rmdir(QStringLiteral("."));
}

} // namespace

int main(int argc, char **argv)
{
    makeNewFilesOwnerOnly();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kronivo-db"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prepares a blank, initial or demonstration database, or gives an account of one.\n"
                       "  blank    the schema only\n"
                       "  initial  the schema and the fixed reference rows: summary and leave types,\n"
                       "           the calendar, a day shift and the monthly and half-monthly\n"
                       "           pay-period types\n"
                       "  demo     the initial rows and a small demonstration company, a few of its\n"
                       "           employees with generated fingerprints and key codes, and touch\n"
                       "           images of those fingers for the terminal's simulated reader\n"
                       "  account  a short account of a database, one figure a line\n"
                       "  dump     every row of a database, one line a row\n"
                       "  build-days  the days to run the unattended build on (KRONIVO_TODAY) so that\n"
                       "           every pay period holding punches is built: the last day of\n"
                       "           each, one a line"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("blank, initial, demo, account, dump or build-days"));
    parser.addOption({QStringLiteral("home"),
                      QStringLiteral("Folder of the SQLite database kronivo-<kind>.sqlite and of DB.ini "
                                     "(default: KRONIVO_HOME when --connection is not given)."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("connection"),
                      QStringLiteral("Connection string of the target database (SQLite or PostgreSQL)."),
                      QStringLiteral("STRING")});
    parser.addOption({QStringLiteral("fingerprints"),
                      QStringLiteral("demo: enrol ten employees' fingers from this fingerprint image set "
                                     "instead of generated ones."),
                      QStringLiteral("FOLDER")});
    parser.addOption({QStringLiteral("touches"),
                      QStringLiteral("demo: folder of the generated fingers' touch images (default: touches "
                                     "in the home folder, or in the current folder with --connection)."),
                      QStringLiteral("DIR")});
    // Qt's process handles --help and unknown options itself and exits, so what follows sees only
    // valid options.
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    // Exactly one positional argument, the command; extra words are refused rather than ignored.
    if (arguments.size() != 1)
        return fail(QStringLiteral("give one command: blank, initial, demo, account, dump or build-days (see --help)"));
    const QString connection = parser.value(QStringLiteral("connection"));
    QString home = parser.value(QStringLiteral("home"));
    if (!home.isEmpty() && !connection.isEmpty())
        return fail(QStringLiteral("give either --home DIR or --connection STRING, not both"));
    // KRONIVO_HOME is read only when neither option is given; an option given with an empty value
    // counts as not given. After the next check exactly one of home and connection is non-empty.
    if (home.isEmpty() && connection.isEmpty())
        home = qEnvironmentVariable("KRONIVO_HOME");
    if (home.isEmpty() && connection.isEmpty())
        return fail(QStringLiteral("give either --home DIR or --connection STRING (or set KRONIVO_HOME)"));

    const QString command = arguments.first();
    QString error;
    QTextStream out(stdout);
    // Names that kindFromName maps to a kind are prepared in this block; any other name falls
    // through to the reading commands below.
    if (const std::optional<dbprep::DatabaseKind> kind = dbprep::kindFromName(command)) {
        const QString fingerprints = parser.value(QStringLiteral("fingerprints"));
        // Without --touches the images go to touches under the home folder, or under the current
        // folder when only --connection was given; the path is computed for every kind.
        const QString touchFolder = parser.isSet(QStringLiteral("touches"))
                                        ? parser.value(QStringLiteral("touches"))
                                        : QDir(home.isEmpty() ? QDir::currentPath() : home).filePath(QStringLiteral("touches"));
        // touches collects the images the generated step writes. enrol stays empty for blank and
        // initial, which the closing message tests. The lambdas capture these locals by reference
        // and run within this block.
        std::vector<dbprep::DemoTouch> touches;
        dbprep::PreparationStep enrol;
        // Both options are refused for blank and initial before anything is written.
        for (const char *option : {"fingerprints", "touches"})
            if (parser.isSet(QLatin1String(option)) && *kind != dbprep::DatabaseKind::Demo)
                return fail(QStringLiteral("--%1 belongs to the demo command").arg(QLatin1String(option)));
        if (parser.isSet(QStringLiteral("fingerprints")) && parser.isSet(QStringLiteral("touches")))
            return fail(QStringLiteral("give either --fingerprints FOLDER or --touches DIR, not both"));
        if (parser.isSet(QStringLiteral("fingerprints"))) {
            // Only reached for demo, since the loop above refused the option for the other kinds.
            if (const QString problem = fingerprintFolderProblem(fingerprints); !problem.isEmpty())
                return fail(problem + QStringLiteral(": nothing was made"));
            // Inside the preparation: prints that cannot be enrolled undo it all.
            enrol = [&fingerprints](Database &db, QString *stepError) {
                // On failure the step's message is prefixed with the enrolment it came from, and
                // false makes prepareInHome or prepareDatabase fail with that text in error.
                if (dbprep::addDemoFingerprints(db, fingerprints, stepError))
                    return true;
                *stepError = QStringLiteral("the fingerprints could not be enrolled: ") + *stepError;
                return false;
            };
        } else if (*kind == dbprep::DatabaseKind::Demo) {
            // Printed only for demo without --fingerprints, the one case that generates fingers.
            out << "Drawing the demonstration's fingerprints (some seconds)" << Qt::endl;
            // touches is captured by reference so that, if the preparation fails after this step
            // wrote images, failAfterTouches still knows which files to take away.
            enrol = [&touchFolder, &touches](Database &db, QString *stepError) {
                if (dbprep::addGeneratedDemoFingerprints(db, touchFolder, stepError, &touches))
                    return true;
                *stepError = QStringLiteral("the generated fingerprints could not be enrolled: ") + *stepError;
                return false;
            };
        }
        // Touch images of a database that was not made would name nobody.
        const auto failAfterTouches = [&](const QString &message) {
            // With no recorded touches, as for blank and initial, nothing is removed but an empty
            // touch folder.
            removeTouches(touchFolder, touches);
            return fail(message);
        };
        if (!home.isEmpty()) {
            QString file;
            bool madeMain = false;
            // file receives the database's path and madeMain whether DB.ini now names it as the
            // main database.
            if (!dbprep::prepareInHome(*kind, home, &file, &error, enrol, &madeMain))
                return failAfterTouches(error);
            out << "Prepared the " << command << " database " << file << Qt::endl;
            if (madeMain)
                out << "DB.ini in " << home << " names it as the main database" << Qt::endl;
            else
                out << "DB.ini in " << home << " already names a main database and is left pointing at it; the new "
                    << "one is recorded as [Temp] " << dbprep::tempKeyOf(*kind) << Qt::endl;
        } else {
            // With a connection string no home folder is involved, so only the target's display
            // form is reported.
            const ConnectionString target = ConnectionString::parse(connection);
            if (!dbprep::prepareDatabase(*kind, target, &error, enrol))
                return failAfterTouches(error);
            out << "Prepared the " << command << " database " << target.toDisplayString() << Qt::endl;
        }
        // fingerprints is non-empty only when --fingerprints was given, which by now means demo;
        // the counts printed are constants, not counted from this run.
        if (!fingerprints.isEmpty())
            out << "Enrolled " << dbprep::kDemoFingerprintEmployees << " fingerprints from " << fingerprints << Qt::endl;
        else if (enrol)
            out << "Enrolled " << dbprep::kGeneratedEnrolledEmployees << " generated fingerprints; their touch images and "
                << dbprep::kTouchListName << " (whose each is) are in " << QDir(touchFolder).absolutePath() << Qt::endl;
        return 0;
    }
    // Unknown names are refused before the target is read, so a mistyped command is reported even
    // when no database can be reached.
    const QStringList readingCommands = {QStringLiteral("account"), QStringLiteral("dump"), QStringLiteral("build-days")};
    if (!readingCommands.contains(command))
        return fail(QStringLiteral("unknown command \"%1\" (see --help)").arg(command));

    const std::optional<ConnectionString> target = readTarget(connection, home, &error);
    if (!target)
        return fail(error);
    Database db = Database::open(*target);
    if (!db.isOpen())
        return fail(db.errorString());
    // Prints each day as yyyy-MM-dd, one a line; no punched periods means no output and exit 0.
    if (command == QLatin1String("build-days")) {
        QList<QDate> days;
        if (!dbprep::punchedPeriodEnds(db, &days, &error))
            return fail(error);
        QStringList lines;
        for (const QDate &day : days)
            lines << day.toString(Qt::ISODate);
        return printLines(lines);
    }
    // dump walks the tables of mainSchema(), while account gives the short figures.
    const QStringList lines = command == QLatin1String("account") ? dbprep::databaseAccount(db, &error)
                                                                  : dbprep::dumpDatabase(db, mainSchema(), &error);
    // Only empty output with a message counts as failure: empty output with no error succeeds
    // silently, and lines returned alongside an error are still printed.
    if (lines.isEmpty() && !error.isEmpty())
        return fail(error);
    return printLines(lines);
}
