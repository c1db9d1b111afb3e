/*
 * Builds the in-memory company the report tests print and gives them file and tool helpers around
 * it. The constructor declares the fields of both tables, opens them, and fills three departments,
 * each followed by `perDepartment` employees. Each employee's name, code, date and hours come from
 * the department number and position through the static helpers, and both tables end on their
 * first row. Folder helpers resolve paths from KRONIVO_SOURCE_DIR and KRONIVO_BUILD_DIR. The PDF
 * helpers run poppler's command-line tools through runTool and return -1 or an empty result when
 * the tool fails.
 */
#include "reportfixture.h"

#include "zu/values/zudatetime.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace kronivo::test {

namespace {

// First names are cycled by position. Last names are cycled by position plus department number, so
// the same position in another department pairs with another last name: position 0 of department 1
// takes last name 1, and of department 2 takes last name 2.
const QStringList kThaiFirstNames{QStringLiteral("สมชาย"), QStringLiteral("สมหญิง"),   QStringLiteral("วิชัย"),
                                  QStringLiteral("มาลี"),   QStringLiteral("ประเสริฐ"), QStringLiteral("กิตติ์")};
const QStringList kThaiLastNames{QStringLiteral("ใจดี"),  QStringLiteral("รักงาน"), QStringLiteral("มั่นคง"),
                                 QStringLiteral("ศรีสุข"), QStringLiteral("ทองดี"),  QStringLiteral("น้ำใจ")};

// ok is true only when the process finishes within 60 seconds, exits normally and returns code 0.
// A tool that cannot start makes waitForFinished return false. Standard output is returned either
// way, so callers must check ok.
QString runTool(const QString &tool, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.start(tool, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

ReportFixture::ReportFixture(int count)
    : perDepartment(count)
{
    // The employees table repeats DeptName, so each employee row holds its department's name
    // without a lookup in departments.
    departments.FieldDefs = {TFieldDef(QStringLiteral("DeptID"), TFieldType::ftInteger),
                             TFieldDef(QStringLiteral("DeptName"), TFieldType::ftString, 60)};
    employees.FieldDefs = {TFieldDef(QStringLiteral("DeptID"), TFieldType::ftInteger),
                           TFieldDef(QStringLiteral("DeptName"), TFieldType::ftString, 60),
                           TFieldDef(QStringLiteral("EmpCode"), TFieldType::ftString, 20),
                           TFieldDef(QStringLiteral("Name"), TFieldType::ftString, 100),
                           TFieldDef(QStringLiteral("WorkDate"), TFieldType::ftDateTime),
                           TFieldDef(QStringLiteral("Hours"), TFieldType::ftFloat)};
    departments.open();
    employees.open();
    // Each department row is followed by its employees, which keeps the employees in department
    // order; the default of 20 gives 60 employee rows.
    for (int dept = 1; dept <= 3; ++dept) {
        departments.append();
        departments.fieldByName(QStringLiteral("DeptID"))->setValue(dept);
        departments.fieldByName(QStringLiteral("DeptName"))->setValue(departmentName(dept));
        departments.post();
        for (int i = 0; i < perDepartment; ++i) {
            employees.append();
            employees.fieldByName(QStringLiteral("DeptID"))->setValue(dept);
            employees.fieldByName(QStringLiteral("DeptName"))->setValue(departmentName(dept));
            employees.fieldByName(QStringLiteral("EmpCode"))->setValue(employeeCode(dept, i));
            employees.fieldByName(QStringLiteral("Name"))
                ->setValue(kThaiFirstNames[i % kThaiFirstNames.size()] + QStringLiteral("  ")
                           + kThaiLastNames[(i + dept) % kThaiLastNames.size()]);
            // The day 1 + i % 28 stays within March 2025: position 27 falls on the 28th, and
            // position 28 wraps back to the 1st.
            employees.fieldByName(QStringLiteral("WorkDate"))->setValue(zu::encodeDate(2025, 3, 1 + i % 28));
            employees.fieldByName(QStringLiteral("Hours"))->setValue(hoursOf(i));
            employees.post();
        }
    }
    // Appending leaves each cursor on the last row, so both are moved back to the first for the
    // code that reads them.
    departments.first();
    employees.first();
}

QString ReportFixture::departmentName(int deptId)
{
    static const QStringList names{QStringLiteral("ฝ่ายบุคคล"), QStringLiteral("ฝ่ายผลิต"), QStringLiteral("ฝ่ายขาย")};
    // QStringList::value returns an empty string for ids outside 1..3 instead of reading out of
    // range.
    return names.value(deptId - 1);
}

QString ReportFixture::employeeCode(int deptId, int index)
{
    // The department number is followed by the index padded to three digits: (1, 4) gives "E1004"
    // and (3, 12) gives "E3012".
    return QStringLiteral("E%1%2").arg(deptId).arg(index, 3, 10, QLatin1Char('0'));
}

double ReportFixture::hoursOf(int index)
{
    // The hours repeat every eight positions: 0 gives 1.25, 7 gives 10.0, and 8 gives 1.25 again.
    return 1.25 * (index % 8 + 1);
}

QString reportDataFile(const QString &name)
{
    // An unset variable gives an empty QDir path, which resolves relative to the working
    // directory.
    return QDir(qEnvironmentVariable("KRONIVO_SOURCE_DIR")).filePath(QStringLiteral("tests/report/data/") + name);
}

QString reportScratchFolder(const QString &testName)
{
    QDir dir(QDir(qEnvironmentVariable("KRONIVO_BUILD_DIR")).filePath(QStringLiteral("tests/report/scratch/") + testName));
    // The folder is removed before it is made again, so each call hands the test an empty folder
    // and the files of earlier runs are gone.
    dir.removeRecursively();
    dir.mkpath(QStringLiteral("."));
    return dir.path();
}

QString reportShotsFolder()
{
    // This folder is not cleared, so the images of every test stay side by side.
    QDir dir(QDir(qEnvironmentVariable("KRONIVO_BUILD_DIR")).filePath(QStringLiteral("screenshots/report")));
    dir.mkpath(QStringLiteral("."));
    return dir.path();
}

bool hasPoppler()
{
    // This checks only pdfinfo and pdftoppm; pdfText shows that pdftotext is missing by returning
    // an empty string.
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

int pdfPageCount(const QString &pdfFile)
{
    bool ok = false;
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdfFile}, &ok);
    if (!ok)
        return -1;
    // A line such as "Pages:          3" gives 3 after the six-character label is cut and the rest
    // is trimmed. Output with no such line gives -1.
    for (const QString &line : info.split(u'\n')) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QString pdfText(const QString &pdfFile)
{
    bool ok = false;
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")}, &ok);
    return ok ? text : QString();
}

QStringList pdfToPng(const QString &pdfFile, const QString &folder, const QString &prefix, int dpi)
{
    bool ok = false;
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdfFile, QDir(folder).filePath(prefix)}, &ok);
    if (!ok)
        return {};
    QStringList files;
    // pdftoppm names its images after the prefix, so they are collected by a prefix*.png filter,
    // sorted by name, as full paths.
    for (const QString &name : QDir(folder).entryList({prefix + QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        files.append(QDir(folder).filePath(name));
    return files;
}

QString readUtf8(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened gives the same empty string as an empty file.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList pageTexts(const report::Page &page)
{
    QStringList texts;
    for (const report::PageText &text : page.texts)
        texts.append(text.text);
    return texts;
}

} // namespace kronivo::test
