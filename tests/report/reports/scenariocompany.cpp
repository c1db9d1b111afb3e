/*
 * Builds the golden scenario company for the report tests the first time it is asked for, then
 * reuses it for the rest of the process. The build loads the scenario tables into a new SQLite
 * database, fills the calendar for December 2024 through March 2025, and lets the time-bill engine
 * create the time cards. If any step fails, the database is dropped and the error is kept, and
 * every test's SetUp then fails with that error. SetUp points the report layer at the database and
 * the tree's layout folder, and fixes the report clock at 1 March 2025, 09:00. The helpers render
 * datasets, report parameters and golden files as text.
 */
#include "scenariocompany.h"

#include "reportfixture.h"

#include "dataset/rows/dataset.h"
#include "dataset/rows/memorydata.h"
#include "dataset/schema/sqlvalue.h"
#include "framework/config/localconfig.h"
#include "report/reportclock.h"
#include "report/reportdatabase.h"
#include "report/reportoutput.h"
#include "reportengine/layout/valueformat.h"
#include "scenarios/scenariodata.h"
#include "support/testdatabase.h"
#include "timebill/engine/timebillmain.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>

namespace kronivo::test {

namespace {

// A null database means the build failed, and error says why.
struct Scenario {
    std::unique_ptr<TestDatabase> database;
    QString error;
};

// Every date of the reports' ranges gets its calendar row (the scenario
// holds only its holidays).
bool addCalendarRows(Database &db, QString *error)
{
    // Covers 1 December 2024 through 31 March 2025, inclusive. Dates that already have a row, the
    // scenario's holidays, are left unchanged. New dates are working days Monday to Friday
    // (dayOfWeek 1 to 5), so Saturday, 4 January 2025, gets 0.
    for (QDate d(2024, 12, 1); d <= QDate(2025, 3, 31); d = d.addDays(1)) {
        const QVariant date = toSqlValue(zu::fromQDate(d), ColumnType::DateTime, db.dialect());
        QSqlQuery found = db.query(QStringLiteral("SELECT COUNT(*) FROM GB_CALENDAR WHERE PK_Date = ?"), {date});
        // COUNT always returns one row, so having no row means the query itself failed.
        if (!found.next()) {
            *error = db.errorString();
            return false;
        }
        if (found.value(0).toInt() > 0)
            continue;
        QSqlQuery insert = db.query(QStringLiteral("INSERT INTO GB_CALENDAR (PK_Date, IsHoliday, IsWorkingDay) VALUES (?, 0, ?)"),
                                    {date, d.dayOfWeek() <= 5 ? 1 : 0});
        if (!insert.isActive()) {
            *error = db.errorString();
            return false;
        }
    }
    return true;
}

Scenario &scenario()
{
    // The static is initialised once per process, so a failed build is not retried: every test
    // sees the same error.
    static Scenario shared = [] {
        Scenario made;
        using namespace enginescenario;
        TestDatabase::Status status;
        made.database = TestDatabase::create(Backend::SQLite, &status, &made.error);
        const QJsonObject input = readInput(scenarioFolder(QStringLiteral("company")), &made.error);
        // The checks short-circuit in order: no database, then a failed read, schema, table load
        // or calendar fill, with each step run only after the ones before it succeed.
        if (!made.database || !made.error.isEmpty() || !made.database->createMainSchema(&made.error)
            || !loadTables(made.database->db(), input, {}, &made.error) || !addCalendarRows(made.database->db(), &made.error)) {
            made.database.reset();
            return made;
        }
        // The engine's clock and build range come from the scenario's input, so the time cards do
        // not depend on when the tests run.
        TdmTimeBillMain engine(made.database->db());
        engine.SetNow(parseTime(input.value(u"now").toString()));
        const QJsonObject b = input.value(u"build").toObject();
        QList<int> types;
        for (const QJsonValue &t : b.value(u"types").toArray())
            types << t.toInt();
        if (!engine.CreateAllTimeBill(types, b.value(u"importBeforeStart").toBool(), parseTime(b.value(u"begin").toString()),
                                      parseTime(b.value(u"end").toString()), b.value(u"year").toInt(), nullptr)) {
            made.error = engine.ErrorString();
            made.database.reset();
        }
        return made;
    }();
    return shared;
}

} // namespace

void ScenarioReportTest::SetUp()
{
    // A fatal failure in SetUp stops the test before its body runs.
    if (!scenario().database)
        GTEST_FAIL() << "no scenario company: " << scenario().error.toStdString();
    report::setReportDatabase(scenario().database->db());
    GetVLMLocalConfig().SetReportPath(qEnvironmentVariable("KRONIVO_SOURCE_DIR") + QStringLiteral("/lib/report/files"));
    // A fixed report time keeps printed timestamps, and so the golden texts, the same on every
    // run.
    report::setReportNow(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
}

void ScenarioReportTest::TearDown()
{
    // Clears the fixed time so it does not reach code outside these tests.
    report::setReportNow({});
}

Database &ScenarioReportTest::db()
{
    return scenario().database->db();
}

// Reads the PDF as the first written file; its page count is taken after the pages are turned into
// PNG images.
int ScenarioReportTest::printed(TVLMReportForm &form, const QString &name)
{
    const QString folder = reportScratchFolder(name);
    report::ScopedFileReportOutput output(folder + u'/' + name, report::FileReportOutput::Pdf | report::FileReportOutput::Text);
    ScopedScriptedPrompts prompts;
    EXPECT_TRUE(form.Run());
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    if (output->written.isEmpty())
        return 0;
    if (!hasPoppler())
        return -1;
    pdfToPng(output->written.first(), reportShotsFolder(), name, 80);
    return pdfPageCount(output->written.first());
}

QVariant reportParam(TVLMReportDM &module, const QString &name)
{
    TVLMMemoryData &params = module.ParamTable();
    // An unopened parameter table or an unknown name both give a null QVariant.
    if (!params.active() || !params.locate(QStringLiteral("ParamName"), {name}))
        return {};
    return params.fieldByName(QStringLiteral("ParamValue"))->value();
}

QString datasetTable(TDataSet &rows, const QStringList &fields)
{
    QString text = fields.join(u'|') + u'\n';
    // An inactive dataset gives only the header line.
    if (!rows.active())
        return text;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList cells;
        for (const QString &name : fields) {
            const TField *field = rows.fieldByName(name);
            // Date-times print to the minute, for example 2025-01-03 07:55. Floats print with up
            // to 10 significant digits, so 8.5 prints as 8.5 and no trailing zeros are added.
            if (field->isNull())
                cells << QStringLiteral("-");
            else if (field->dataType() == TFieldType::ftDateTime)
                cells << zu::toQDateTime(field->asDateTime()).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
            else if (field->dataType() == TFieldType::ftFloat)
                cells << QString::number(field->asFloat(), 'g', 10);
            else
                cells << field->asString();
        }
        text += cells.join(u'|') + u'\n';
    }
    return text;
}

void expectGolden(const QString &name, const QString &actual)
{
    const QString path = qEnvironmentVariable("KRONIVO_SOURCE_DIR") + QStringLiteral("/tests/report/reports/expected/") + name
                         + QStringLiteral(".txt");
    QFile file(path);
    // In update mode the file is overwritten and nothing is compared, so that run cannot fail on
    // the content.
    if (qEnvironmentVariableIntValue("KRONIVO_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString() << ": run once with KRONIVO_UPDATE_GOLDEN=1";
    // Comparing as std::string lets gtest print both texts when they differ.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), actual.toStdString()) << name.toStdString();
}

} // namespace kronivo::test
