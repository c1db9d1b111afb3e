#pragma once
// The printable grid of the daily report: code, name, day status, first In,
// a space to sign, last Out, a space to sign; A4 portrait with the report's
// date and department in the page header. It shows the print preview or
// saves the grid to a workbook.

#include "ui/forms/vlmbasicform.h"

#include "zu/values/zudatetime.h"

class QTableView;
class TDataSet;

namespace kronivo::report {
class FieldColumnsModel;
struct GridPrintSetup;
} // namespace kronivo::report

class TfrmVLMTimeLogReport : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmVLMTimeLogReport(QWidget *parent = nullptr);
    ~TfrmVLMTimeLogReport() override;

    // Sunday first: "อาทิตย์" ... "เสาร์".
    static QString ThaiWeekdayName(const QDate &date);

    // Puts the date and header text into the titles and shows the table.
    void FillPageHeader(TDataSet *table, const QString &headerText, TDateTime reportDate);
    // FillPageHeader, then the print preview.
    bool ShowGridPreview(TDataSet *table, const QString &headerText, TDateTime reportDate);
    // FillPageHeader, then the pages written as a page file (the hub's stored preview).
    bool WritePages(TDataSet *table, const QString &headerText, TDateTime reportDate, const QString &pageFile, QString *error);
    // FillPageHeader, then the grid saved as a workbook.
    void SaveGridToExcel(TDataSet *table, const QString &headerText, TDateTime reportDate);

    QTableView *Grid() const { return dbgTimeLogReport; }
    const QStringList &LeftTitle() const { return m_leftTitle; }
    const QStringList &RightTitle() const { return m_rightTitle; }
    kronivo::report::GridPrintSetup PrintSetup() const;

private:
    QTableView *dbgTimeLogReport;
    kronivo::report::FieldColumnsModel *m_model;
    QStringList m_leftTitle;
    QStringList m_centreTitle;
    QStringList m_rightTitle;
};
