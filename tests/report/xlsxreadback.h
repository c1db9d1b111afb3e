#pragma once
// Reading a written .xlsx back for the tests (the library's reader under
// the tests' names).

#include "report/xlsx/xlsxreader.h"

namespace kronivo::test {

using ReadCell = report::XlsxCell;
using ReadSheet = report::XlsxSheet;
using ReadWorkbook = report::XlsxWorkbook;

ReadWorkbook readWorkbook(const QString &fileName);

} // namespace kronivo::test
