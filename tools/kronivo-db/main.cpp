// kronivo-db: prepares the suite's databases and gives an account of one.
//   kronivo-db blank|initial|demo --home DIR | --connection STRING
//   kronivo-db account --home DIR | --connection STRING
//   kronivo-db dump --home DIR | --connection STRING
#include "dataset/migration.h"
#include "dbprep/account.h"
#include "dbprep/dbini.h"
#include "dbprep/preparation.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

using namespace kronivo;

namespace {

int fail(const QString &message)
{
    QTextStream(stderr) << "kronivo-db: " << message << Qt::endl;
    return 1;
}

int printLines(const QStringList &lines)
{
    QTextStream out(stdout);
    for (const QString &line : lines)
        out << line << '\n';
    return 0;
}

// The database an account or dump reads: --connection, or the one DB.ini in
// --home points at.
std::optional<ConnectionString> readTarget(const QCommandLineParser &parser, QString *error)
{
    QString text = parser.value(QStringLiteral("connection"));
    if (text.isEmpty())
        text = dbprep::readDbIniConnection(parser.value(QStringLiteral("home")), error);
    if (text.isEmpty())
        return std::nullopt;
    return ConnectionString::parse(text);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kronivo-db"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prepares a blank, initial or demonstration database, or gives an account of one.\n"
        "  blank    the schema only\n"
        "  initial  the schema and the fixed reference rows\n"
        "  demo     the initial rows and a small demonstration company\n"
        "  account  a short account of a database, one figure a line\n"
        "  dump     every row of a database, one line a row"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("blank, initial, demo, account or dump"));
    parser.addOption({QStringLiteral("home"),
                      QStringLiteral("Folder of the SQLite database kronivo-<kind>.sqlite and of DB.ini."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("connection"),
                      QStringLiteral("Connection string of the target database (SQLite or PostgreSQL)."),
                      QStringLiteral("STRING")});
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1)
        return fail(QStringLiteral("give one command: blank, initial, demo, account or dump (see --help)"));
    const bool hasHome = parser.isSet(QStringLiteral("home"));
    const bool hasConnection = parser.isSet(QStringLiteral("connection"));
    if (hasHome == hasConnection)
        return fail(QStringLiteral("give either --home DIR or --connection STRING"));

    const QString command = arguments.first();
    QString error;
    if (const std::optional<dbprep::DatabaseKind> kind = dbprep::kindFromName(command)) {
        if (hasHome) {
            QString file;
            if (!dbprep::prepareInHome(*kind, parser.value(QStringLiteral("home")), &file, &error))
                return fail(error);
            QTextStream(stdout) << "Prepared the " << command << " database " << file << Qt::endl;
            return 0;
        }
        const ConnectionString target = ConnectionString::parse(parser.value(QStringLiteral("connection")));
        if (!dbprep::prepareDatabase(*kind, target, &error))
            return fail(error);
        QTextStream(stdout) << "Prepared the " << command << " database " << target.toDisplayString() << Qt::endl;
        return 0;
    }
    if (command != QLatin1String("account") && command != QLatin1String("dump"))
        return fail(QStringLiteral("unknown command \"%1\" (see --help)").arg(command));

    const std::optional<ConnectionString> target = readTarget(parser, &error);
    if (!target)
        return fail(error);
    Database db = Database::open(*target);
    if (!db.isOpen())
        return fail(db.errorString());
    const QStringList lines = command == QLatin1String("account")
                                  ? dbprep::databaseAccount(db, &error)
                                  : dbprep::dumpDatabase(db, mainSchema(), &error);
    if (lines.isEmpty() && !error.isEmpty())
        return fail(error);
    return printLines(lines);
}
