#pragma once
// Reading a written .xlsx back for the tests (the library's reader under
// the tests' names), checked by a reader that did not write it.

#include "reportengine/xlsx/xlsxreader.h"

namespace kronivo::test {

using ReadCell = report::XlsxCell;
using ReadSheet = report::XlsxSheet;
using ReadWorkbook = report::XlsxWorkbook;

// Our reader's view of the workbook. A day number in the General format (a
// date a spreadsheet shows as a bare number) is an error. The workbook is
// also opened by LibreOffice Calc (headless, to PDF), which must show the
// text of a known cell and of the first date and time cells as their
// formats say; when it does not, error says so. Without Calc the check is left out, except under
// CI=true, where that is an error too.
ReadWorkbook readWorkbook(const QString &fileName);

} // namespace kronivo::test
