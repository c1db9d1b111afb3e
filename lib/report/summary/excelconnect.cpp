/*
 * Reads an .xlsx file into memory on Open, and on OpenQuery turns the one sheet named in
 * CommandText into the rows of a memory table that adsExcelConn points at. Open must succeed
 * before OpenQuery. Each OpenQuery closes that table and rebuilds its fields and rows from
 * scratch.
 */
#include "report/summary/excelconnect.h"

#include "dataset/rows/memorydata.h"
#include "reportengine/xlsx/cellref.h"
#include "reportengine/xlsx/xlsxreader.h"

#include <QtCore/QRegularExpression>

using kronivo::report::columnLetters;

TDMExcelConnect::TDMExcelConnect(QObject *parent)
    : QObject(parent)
    , m_rows(std::make_unique<TVLMMemoryData>())
{
    // adsExcelConn is a plain pointer into the table m_rows owns, so it is valid as long as this
    // object lives and must not be deleted by callers.
    adsExcelConn = m_rows.get();
    adsExcelConn->name = QStringLiteral("adsExcelConn");
}

TDMExcelConnect::~TDMExcelConnect() = default;

bool TDMExcelConnect::Open(const QString &workbookFile)
{
    Close();
    // The workbook is kept only when the read reports no error; Close has already run, so a failed
    // Open leaves Connected false.
    auto workbook = std::make_unique<kronivo::report::XlsxWorkbook>(kronivo::report::readXlsxWorkbook(workbookFile));
    if (!workbook->error.isEmpty()) {
        m_error = workbook->error;
        return false;
    }
    m_workbook = std::move(workbook);
    m_error.clear();
    return true;
}

void TDMExcelConnect::Close()
{
    adsExcelConn->close();
    m_workbook.reset();
}

bool TDMExcelConnect::OpenQuery()
{
    adsExcelConn->close();
    if (!m_workbook) {
        m_error = tr("The workbook is not open");
        return false;
    }
    // The pattern captures the sheet name between "[" and "$]", e.g. "select * from [QUERY$]"
    // gives QUERY; a name holding "]" or "$" does not match.
    static const QRegularExpression statement(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+\\[([^\\]$]+)\\$\\]\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = statement.match(CommandText);
    if (!match.hasMatch()) {
        m_error = tr("Only \"select * from [Sheet$]\" is understood: %1").arg(CommandText);
        return false;
    }
    const kronivo::report::XlsxSheet *sheet = m_workbook->sheet(match.captured(1));
    if (!sheet) {
        m_error = tr("The workbook has no sheet %1").arg(match.captured(1));
        return false;
    }
    // The field names: the first row's cells, up to the first empty one.
    QStringList names;
    // Column 1 is A; the first empty header ends the list, so a blank header hides every column
    // after it.
    for (int column = 1; !sheet->text(columnLetters(column) + u'1').isEmpty(); ++column)
        names << sheet->text(columnLetters(column) + u'1');
    adsExcelConn->FieldDefs.clear();
    for (const QString &name : names)
        adsExcelConn->FieldDefs.emplace_back(name, TFieldType::ftString, 255);
    adsExcelConn->open();
    // Data starts at row 2; a cell the sheet lacks leaves that field unset instead of writing
    // empty text.
    for (int row = 2; row <= sheet->lastRow(); ++row) {
        adsExcelConn->append();
        for (int column = 1; column <= names.size(); ++column) {
            const QString ref = columnLetters(column) + QString::number(row);
            if (sheet->cells.contains(ref))
                adsExcelConn->fieldByName(names[column - 1])->setValue(sheet->text(ref));
        }
        adsExcelConn->post();
    }
    adsExcelConn->first();
    m_error.clear();
    return true;
}
