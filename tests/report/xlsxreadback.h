#pragma once
// Reading a written .xlsx back for the tests (the library's reader under
// the tests' names), checked by a reader that did not write it.

#include "reportengine/xlsx/xlsxreader.h"

namespace kronivo::test {

using ReadCell = report::XlsxCell;
using ReadSheet = report::XlsxSheet;
using ReadWorkbook = report::XlsxWorkbook;

// Why a cell of the workbook holds a figure as text ("163.43", "0.00"),
// which a spreadsheet's SUM counts as 0; empty when none does.
QString numberStoredAsText(const ReadWorkbook &book);

// Our reader's view of the workbook. A day number in the General format (a
// date a spreadsheet shows as a bare number) and a figure stored as text are errors. The workbook is
// also opened by LibreOffice Calc (headless, to PDF), which must show the
// text of a known cell and of the first date, time and length-of-time
// ([h]:mm) cells as their formats say; when it does not, error says so. Without Calc the check is left out, except under
// CI=true, where that is an error too.
ReadWorkbook readWorkbook(const QString &fileName);

} // namespace kronivo::test
