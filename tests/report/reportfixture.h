#pragma once
// Shared pieces of the report tests: a small company in memory tables
// (departments and their employees with Thai names and hours), the folder
// of the test layouts, a scratch folder for output files, and the poppler
// tools the PDF checks use.

#include "dataset/rows/memorydata.h"
#include "reportengine/layout/page.h"

#include <QtCore/QDir>
#include <QtCore/QString>

#include <memory>

namespace kronivo::test {

struct ReportFixture {
    // Departments 1..3; employees in department order, `perDepartment` each,
    // hours 1.25, 2.5, 3.75 ... by position.
    explicit ReportFixture(int perDepartment = 20);

    TVLMMemoryData departments; // DeptID, DeptName
    TVLMMemoryData employees;   // DeptID, DeptName, EmpCode, Name, WorkDate, Hours
    int perDepartment;

    static QString departmentName(int deptId);
    static QString employeeCode(int deptId, int index);
    static double hoursOf(int index);
};

// tests/report/data/<name>
QString reportDataFile(const QString &name);
// A fresh folder below the build tree for one test's output files.
QString reportScratchFolder(const QString &testName);
// The folder screenshots and rendered pages are kept in for looking at.
QString reportShotsFolder();

// pdfinfo's page count of a PDF, or -1 when poppler-utils is missing or
// the file is not a PDF it can read.
int pdfPageCount(const QString &pdfFile);
// pdftotext of the PDF (layout kept), empty when the tool is missing.
QString pdfText(const QString &pdfFile);
// pdftoppm -png into the folder; the PNG files made, empty when the tool is missing.
QStringList pdfToPng(const QString &pdfFile, const QString &folder, const QString &prefix, int dpi = 80);
bool hasPoppler();

// The file's text (UTF-8); empty when it cannot be read.
QString readUtf8(const QString &fileName);

// All texts of a page in drawing order.
QStringList pageTexts(const report::Page &page);

} // namespace kronivo::test
