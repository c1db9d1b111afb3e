/*
 * Builds the daily attendance sheet for one work date. FormCreate fills the date, department and
 * shift choices. ReadRows turns those choices into WHERE items on the time bills, opens the query
 * and copies each row into the in-memory table as ready-made display text. Output then hands that
 * table and the header text to the time log sheet, which either previews it or saves it as a
 * workbook. WriteStoredPreview feeds the same sheet a fixed sample table instead of reading the
 * database, declaring the same five string fields that the constructor declares.
 */
#include "report/daily/empdailyreport.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/daily/timelogreport.h"
#include "report/reportclock.h"
#include "report/reportdatabase.h"
#include "report/shared/queryconditions.h"
#include "timebill/status/specworkflags.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/timebillstore.h"
#include "ui/forms/datebox.h"
#include "ui/forms/gridhelpers.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <exception>

namespace {

// The sort orders of the sheet. Employees without an In come last, on
// every database, and then by code.
const QString kByCode = QStringLiteral("EM.EmpCode");
const QString kByArrival = NullsLastOrder(QStringLiteral("TB.In1")) + QStringLiteral(", EM.EmpCode");

// Formats a time field as hours and minutes, e.g. 08:05. A null pointer or a NULL value gives an
// empty string, which is how a day without a punch shows no time.
QString timeText(const TField *field)
{
    return field && !field->isNull() ? zu::toQDateTime(field->asDateTime()).toString(QStringLiteral("hh:mm")) : QString();
}

} // namespace

TDMEmpDailyReport::TDMEmpDailyReport(QObject *parent)
    : TVLMReportDM(parent)
{}

TfrmEmpDailyReport::TfrmEmpDailyReport(QWidget *parent)
    : TVLMReportForm(parent)
    , m_dateLabel(new QLabel(this))
    , m_domainLabel(new QLabel(this))
    , m_shiftLabel(new QLabel(this))
    , dteSelectReport(new kronivo::DateBox(this))
    , cmboDomain(new QComboBox(this))
    , cmboEmpShift(new QComboBox(this))
    , rdogOrderBy(new QGroupBox(this))
    , m_byCode(new QRadioButton(rdogOrderBy))
    , m_byArrival(new QRadioButton(rdogOrderBy))
    , memData(std::make_unique<TVLMMemoryData>())
{
    // Both radio buttons have the group box as parent, so Qt makes them exclusive: checking one
    // unchecks the other, which SetOrder and ReadRows rely on.
    auto *order = new QVBoxLayout(rdogOrderBy);
    order->addWidget(m_byCode);
    order->addWidget(m_byArrival);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(m_dateLabel, 0, 0);
    grid->addWidget(dteSelectReport, 0, 1);
    grid->addWidget(m_domainLabel, 1, 0);
    grid->addWidget(cmboDomain, 1, 1);
    grid->addWidget(m_shiftLabel, 2, 0);
    grid->addWidget(cmboEmpShift, 2, 1);
    grid->addWidget(rdogOrderBy, 3, 0, 1, 2);
    // Column 1 takes all the extra width, so the inputs stretch while the labels keep their size.
    grid->setColumnStretch(1, 1);

    memData->name = QStringLiteral("memData");
    // Every field is a string because times and day status are stored already formatted, so the
    // sheet prints them as they are. WriteStoredPreview declares the same fields for its sample.
    memData->FieldDefs = {TFieldDef(QStringLiteral("EmpCode"), TFieldType::ftString, 50),
                          TFieldDef(QStringLiteral("EmpName"), TFieldType::ftString, 70),
                          TFieldDef(QStringLiteral("Daystatus"), TFieldType::ftString, 30),
                          TFieldDef(QStringLiteral("DateIn"), TFieldType::ftString, 20),
                          TFieldDef(QStringLiteral("DateOut"), TFieldType::ftString, 20)};
}

TfrmEmpDailyReport::~TfrmEmpDailyReport() = default;

void TfrmEmpDailyReport::Translate()
{
    setWindowTitle(tr("รายงานประจำวัน"));
    m_dateLabel->setText(tr("วันทีปฎิบัติงาน"));
    m_domainLabel->setText(tr("ฝ่าย / แผนก"));
    m_shiftLabel->setText(tr("กะการทำงาน"));
    rdogOrderBy->setTitle(tr("เรียงข้อมูลตาม"));
    m_byCode->setText(tr("รหัสพนักงาน"));
    m_byArrival->setText(tr("เวลาเข้างาน"));
}

void TfrmEmpDailyReport::FormCreate()
{
    SetWorkDate(zu::fromQDateTime(kronivo::report::reportNow()));
    FillCombo(cmboDomain, QStringLiteral("Select * from HR_Companydomain"), QStringLiteral("DomainName"),
              QStringLiteral("pk_domainid"));
    FillCombo(cmboEmpShift, kronivo::ShiftsQuery(), QStringLiteral("SHIFTNAME"), QStringLiteral("PK_EMPSHIFTID"));
    // The sort starts by employee code.
    SetOrder(0);
}

void TfrmEmpDailyReport::FillCombo(QComboBox *combo, const QString &statement, const QString &nameField, const QString &keyField)
{
    combo->clear();
    // Entry 0 is always "All" with key -1. ReadRows treats index 0 as no filter, so this entry
    // must stay first.
    AddImageComboItem(combo, QStringLiteral("All"), -1);
    TVLMADODataset rows(kronivo::report::reportDatabase());
    rows.setCommandText(statement);
    // A failed query is only logged, which leaves just the "All" entry and lets the form still
    // open.
    try {
        rows.open();
        for (rows.first(); !rows.eof(); rows.next())
            AddImageComboItem(combo, rows.fieldByName(nameField)->asString(), rows.fieldByName(keyField)->asInteger());
    } catch (const std::exception &fault) {
        qWarning("%s", fault.what());
    }
    combo->setCurrentIndex(0);
}

TDateTime TfrmEmpDailyReport::WorkDate() const
{
    return zu::fromQDate(dteSelectReport->date());
}

void TfrmEmpDailyReport::SetWorkDate(TDateTime date)
{
    dteSelectReport->setDate(zu::toQDate(date));
}

void TfrmEmpDailyReport::SetOrder(int item)
{
    (item == 1 ? m_byArrival : m_byCode)->setChecked(true);
}

QString TfrmEmpDailyReport::DayStatusText(int code)
{
    const TVLMSpecWorkFlag *status = GetSpecWorkFlags().FindByCode(code);
    return status ? status->GetCaption() : QString();
}

QString TfrmEmpDailyReport::LastOutText(const TDataSet &row)
{
    // Scans Out6 down to Out1 and returns the first non-null one, which is the latest filled slot.
    // For example, Out1 17:00, Out2 18:30 and the rest NULL gives 18:30. A row with none of these
    // fields, or with all of them NULL, gives an empty string.
    for (int slot = 6; slot >= 1; --slot) {
        const TField *out = row.findField(QStringLiteral("Out%1").arg(slot));
        if (out && !out->isNull())
            return timeText(out);
    }
    return {};
}

bool TfrmEmpDailyReport::ReadRows()
{
    // Cleared first, so the header describes only this run's filters.
    m_headerText.clear();
    TVLMADODataset adoMain(kronivo::report::reportDatabase());
    adoMain.name = QStringLiteral("adoMain");
    adoMain.setTypeTables({kronivo::kTimeBillTable, kronivo::kEmployeeTable});
    // The ORDER BY follows whichever radio button is checked at this moment.
    adoMain.setCommandText(kronivo::DailyReportCardsQuery(m_byArrival->isChecked() ? kByArrival : kByCode));
    TWHEREItems &where = adoMain.WHEREItems();
    where.SetOwnerName(adoMain.name);
    // datePart drops the time of day. A date of the 15th at 10:00 therefore gives >= the 15th
    // 00:00 and < the 16th 00:00.
    const TDateTime day = zu::datePart(WorkDate());
    // The day itself, at any time of it; not the next day at midnight.
    where.AddItem(QStringLiteral("bDate"), WhereDateValue(&adoMain, day), ctMoreThanAndEqual)
        .SetFieldName(QStringLiteral("TB.Workdate"));
    where.AddItem(QStringLiteral("eDate"), WhereDateValue(&adoMain, day + 1), ctLessThan)
        .SetFieldName(QStringLiteral("TB.Workdate"));
    // Index 0 is "All", so a filter and a header part are added only for a real department or
    // shift. With both, the header reads the department part, a comma and spaces, then the shift
    // part.
    if (cmboDomain->currentIndex() > 0) {
        where.AddItem(QStringLiteral("DomainID"), cmboDomain->currentData().toInt()).SetFieldName(QStringLiteral("EM.DomainID"));
        m_headerText = tr("ฝ่าย / แผนก : ") + cmboDomain->currentText();
    }
    if (cmboEmpShift->currentIndex() > 0) {
        where.AddItem(QStringLiteral("ShiftID"), cmboEmpShift->currentData().toInt()).SetFieldName(QStringLiteral("EM.ShiftID"));
        if (!m_headerText.isEmpty())
            m_headerText += QStringLiteral(",   ");
        m_headerText += tr("กะการทำงาน : ") + cmboEmpShift->currentText();
    }
    // On failure the user sees the error and false is returned, so Output stops before building a
    // sheet.
    try {
        adoMain.open();
    } catch (const std::exception &fault) {
        kronivo::showError(QString::fromUtf8(fault.what()));
        return false;
    }
    // Kept for LastStatement: the statement as the dataset ran it, after the WHERE items were
    // applied.
    m_lastStatement = adoMain.activeSQL();

    memData->close();
    memData->open();
    for (adoMain.first(); !adoMain.eof(); adoMain.next()) {
        memData->append();
        memData->fieldByName(QStringLiteral("EmpCode"))->setValue(adoMain.fieldByName(QStringLiteral("EmpCode"))->asString());
        // Title and first name are joined with nothing between them, then two spaces come before
        // the last name.
        memData->fieldByName(QStringLiteral("EmpName"))
            ->setValue(adoMain.fieldByName(QStringLiteral("TitleTH"))->asString()
                       + adoMain.fieldByName(QStringLiteral("FirstNameTH"))->asString() + QStringLiteral("  ")
                       + adoMain.fieldByName(QStringLiteral("LastNameTH"))->asString());
        // A NULL status leaves Daystatus empty, and so does a code the registry lacks, through
        // DayStatusText.
        const TField *status = adoMain.fieldByName(QStringLiteral("SpecWorkFlag"));
        memData->fieldByName(QStringLiteral("Daystatus"))
            ->setValue(status->isNull() ? QString() : DayStatusText(status->asInteger()));
        // DateIn holds only the first In, while DateOut holds the latest Out found by LastOutText.
        memData->fieldByName(QStringLiteral("DateIn"))->setValue(timeText(adoMain.fieldByName(QStringLiteral("In1"))));
        memData->fieldByName(QStringLiteral("DateOut"))->setValue(LastOutText(adoMain));
        memData->post();
    }
    // Rewinds so the sheet reads from the first row.
    memData->first();
    return true;
}

bool TfrmEmpDailyReport::WriteStoredPreview(const QString &pageFile, QString *error)
{
    TVLMMemoryData sample;
    sample.FieldDefs = {TFieldDef(QStringLiteral("EmpCode"), TFieldType::ftString, 50),
                        TFieldDef(QStringLiteral("EmpName"), TFieldType::ftString, 70),
                        TFieldDef(QStringLiteral("Daystatus"), TFieldType::ftString, 30),
                        TFieldDef(QStringLiteral("DateIn"), TFieldType::ftString, 20),
                        TFieldDef(QStringLiteral("DateOut"), TFieldType::ftString, 20)};
    sample.open();
    // Fixed rows with status codes 1, 3 and 2. Their captions come from the same registry as real
    // rows, and the blank times show how a row without punches prints.
    const struct {
        const char *code, *name;
        int status;
        const char *in, *out;
    } rows[] = {{"0001", "นายตัวอย่าง  รายงาน", 1, "08:00", "17:00"},
                {"0002", "นางสาวตัวอย่าง  ข้อมูล", 3, "", ""},
                {"0003", "นายตัวอย่าง  พนักงาน", 2, "", ""}};
    for (const auto &row : rows) {
        sample.append();
        sample.fieldByName(QStringLiteral("EmpCode"))->setValue(QString::fromUtf8(row.code));
        sample.fieldByName(QStringLiteral("EmpName"))->setValue(QString::fromUtf8(row.name));
        sample.fieldByName(QStringLiteral("Daystatus"))->setValue(DayStatusText(row.status));
        sample.fieldByName(QStringLiteral("DateIn"))->setValue(QString::fromUtf8(row.in));
        sample.fieldByName(QStringLiteral("DateOut"))->setValue(QString::fromUtf8(row.out));
        sample.post();
    }
    // A sheet without a parent, used only to write pages. The header gets a placeholder department
    // and a fixed report date.
    TfrmVLMTimeLogReport sheet;
    return sheet.WritePages(&sample, tr("ฝ่าย / แผนก : ") + QStringLiteral("..."), zu::fromQDate(QDate(2025, 1, 1)), pageFile,
                            error);
}

bool TfrmEmpDailyReport::Output()
{
    if (!ReadRows())
        return false;
    TfrmVLMTimeLogReport sheet(this);
    // Excel mode returns true without a preview, because SaveGridAs tells its own failures to the
    // user.
    if (ExcelMode) {
        sheet.SaveGridToExcel(memData.get(), m_headerText, WorkDate());
        return true;
    }
    return sheet.ShowGridPreview(memData.get(), m_headerText, WorkDate());
}
