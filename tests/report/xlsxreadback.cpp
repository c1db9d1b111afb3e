#include "xlsxreadback.h"

namespace kronivo::test {

ReadWorkbook readWorkbook(const QString &fileName)
{
    return report::readXlsxWorkbook(fileName);
}

} // namespace kronivo::test
