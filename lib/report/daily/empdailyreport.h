#pragma once
// The daily report: an attendance sheet for one work date (code, name, day
// status, first In and last Out, and spaces to sign), optionally for one
// department and one shift, sorted by code or by the time of arrival.

#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

#include "zu/values/zudatetime.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
namespace kronivo {
class DateBox;
}
class TDataSet;
class TVLMMemoryData;

// The daily report's module holds nothing: the form reads its rows itself.
class TDMEmpDailyReport : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMEmpDailyReport(QObject *parent = nullptr);
};

class TfrmEmpDailyReport : public TVLMReportForm {
    Q_OBJECT
public:
    explicit TfrmEmpDailyReport(QWidget *parent = nullptr);
    ~TfrmEmpDailyReport() override;

    // The day status as the sheet shows it: its caption in the registry;
    // empty for a code the registry does not hold.
    static QString DayStatusText(int code);
    // The last Out of the current row ("hh:mm"), empty when it has none.
    static QString LastOutText(const TDataSet &row);

    bool IsExcelSupported() const override { return true; }
    const QMetaObject *ReportDMClass() const override { return &TDMEmpDailyReport::staticMetaObject; }

    TDateTime WorkDate() const;
    void SetWorkDate(TDateTime date);
    QComboBox *DomainCombo() const { return cmboDomain; }
    QComboBox *ShiftCombo() const { return cmboEmpShift; }
    // 0 by employee code, 1 by the time of arrival.
    void SetOrder(int item);
    TVLMMemoryData &Rows() const { return *memData; }
    // The header text the last output printed (department, shift).
    QString HeaderText() const { return m_headerText; }
    // The statement the last output read its rows with.
    QString LastStatement() const { return m_lastStatement; }

    // Reads the rows of the chosen day into Rows(); false with the error told.
    bool ReadRows();
    // The layout sketch the hub shows for this report: the sheet over a few
    // rows that are no one's, written as a page file.
    static bool WriteStoredPreview(const QString &pageFile, QString *error);

    void Translate() override;

protected:
    void FormCreate() override;
    bool Output() override;
    bool Prepare(TVLMReportDM *) override { return true; }
    bool IsNoData() override { return false; }

private:
    void FillCombo(QComboBox *combo, const QString &statement, const QString &nameField, const QString &keyField);

    QLabel *m_dateLabel, *m_domainLabel, *m_shiftLabel;
    kronivo::DateBox *dteSelectReport;
    QComboBox *cmboDomain;
    QComboBox *cmboEmpShift;
    QGroupBox *rdogOrderBy;
    QRadioButton *m_byCode, *m_byArrival;
    std::unique_ptr<TVLMMemoryData> memData;
    QString m_headerText;
    QString m_lastStatement;
};
