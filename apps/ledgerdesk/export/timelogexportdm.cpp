/*
 * Holds the export's datasets and the helpers that feed them. TdmTimeLogExport reads punches
 * either through an SQL dataset whose WHERE items carry the filters or, for time card exports,
 * from a memory table. That table has the same fields as the one-row preview table. Its default
 * layout follows whichever of the two sources is active. TdmEmpFilter runs an employee query under
 * a copied filter condition and caches device codes by employee id, which FillPunchesFromTimeCards
 * uses while turning each time card row into punch rows. TdmTimeBillExport only sets up the time
 * card query dataset.
 */
#include "ledgerdesk/export/timelogexportdm.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/attendance/timedbrecord.h"
#include "timeobject/attendance/timelogrecord.h"
#include "timeobject/rows/datasetrow.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/stores/timelogstore.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>

#include <algorithm>

namespace {

// One field list serves both memory tables, so rows filled from time cards and the preview row
// carry the same columns as a punch.
std::vector<TFieldDef> punchFields()
{
    return {TFieldDef(QStringLiteral("PK_EMPTIMELOGID"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("SOURCEID"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("EMPDeviceCode"), TFieldType::ftString, 50),
            TFieldDef(QStringLiteral("_Workdate"), TFieldType::ftDateTime),
            TFieldDef(QStringLiteral("Source"), TFieldType::ftString, 50),
            TFieldDef(QStringLiteral("Cancelled"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("WorkTime"), TFieldType::ftDateTime),
            TFieldDef(QStringLiteral("Processed"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("InOutFlag"), TFieldType::ftInteger)};
}

// Each table gets its own copy of the fields, and the caller owns the table that is returned.
std::unique_ptr<TVLMMemoryData> punchTable(const QString &name)
{
    auto table = std::make_unique<TVLMMemoryData>();
    table->name = name;
    table->FieldDefs = punchFields();
    return table;
}

} // namespace

// --- TdmTimeLogExport ---------------------------------------------------------------

TdmTimeLogExport::TdmTimeLogExport(kronivo::Database &db, TDateTime sampleTime, QObject *parent)
    : TVLMDataModule(parent)
    , m_db(db)
    , m_timeLog(punchTable(QStringLiteral("mdsTimeLog")))
    , m_preview(punchTable(QStringLiteral("mdsTimeLogPreview")))
{
    // The module adopts and owns this dataset. It selects every column, while ReadPunches builds a
    // narrower selection for the export itself.
    idsTimeLog = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    idsTimeLog->name = QStringLiteral("idsTimeLog");
    idsTimeLog->setCommandText(kronivo::ExportPunchesQuery(QStringLiteral("*")));
    mdsTimeLog = m_timeLog.get();
    mdsTimeLogPreview = m_preview.get();

    // The preview table holds one fixed row, so a layout can be previewed without reading the
    // database. WorkTime takes sampleTime, while _Workdate and Cancelled are left unset.
    mdsTimeLogPreview->open();
    mdsTimeLogPreview->append();
    mdsTimeLogPreview->fieldByName(QStringLiteral("PK_EMPTIMELOGID"))->setValue(1);
    mdsTimeLogPreview->fieldByName(QStringLiteral("SOURCEID"))->setValue(9);
    mdsTimeLogPreview->fieldByName(QStringLiteral("EMPDeviceCode"))->setValue(QStringLiteral("A100801"));
    mdsTimeLogPreview->fieldByName(QStringLiteral("Source"))->setValue(QStringLiteral("Kronivo"));
    mdsTimeLogPreview->fieldByName(QStringLiteral("WorkTime"))->setValue(sampleTime);
    mdsTimeLogPreview->fieldByName(QStringLiteral("Processed"))->setValue(0);
    mdsTimeLogPreview->fieldByName(QStringLiteral("InOutFlag"))->setValue(kronivo::codeOf(kronivo::PunchInOut::Out));
    mdsTimeLogPreview->post();

    // Built after the datasets exist, because the default layout is bound to the current source,
    // which is the SQL dataset until SetUseCardRows switches it.
    BuildDefaultTimeLogView(m_defaultView);
    m_defaultView.SetDataSet(GetSourceDataset());
}

TdmTimeLogExport::~TdmTimeLogExport() = default;

TVLMDataView *TdmTimeLogExport::GetDataView()
{
    return &m_defaultView;
}

TVLMColumnList *TdmTimeLogExport::GetSourceColumns()
{
    // Built on the first call and then kept, so every later caller gets the same list.
    if (!m_sourceColumns) {
        m_sourceColumns = std::make_unique<TVLMColumnList>();
        FillTimeLogSourceColumns(m_sourceColumns.get());
    }
    return m_sourceColumns.get();
}

TDataSet *TdmTimeLogExport::GetSourceDataset() const
{
    // Card rows come from the memory table filled from time cards; otherwise the source is the SQL
    // dataset with its WHERE items.
    return m_useCardRows ? static_cast<TDataSet *>(mdsTimeLog) : static_cast<TDataSet *>(idsTimeLog);
}

TWHEREItems &TdmTimeLogExport::GetTimeLogConditions()
{
    // Conditions added here also reach ReadPunches, which copies these items into its own reader.
    return idsTimeLog->WHEREItems();
}

kronivo::QueryRow TdmTimeLogExport::ReadPunches(const QStringList &fieldNames)
{
    const QSqlDatabase connection = m_db.sql();
    // The names as SELECT * gives them (PostgreSQL: in lower case).
    const QSqlRecord table = m_db.query(kronivo::TimeLogColumnsQuery()).record();
    QStringList columns;
    for (int i = 0; i < table.count(); ++i) {
        const QString column = table.fieldName(i);
        // A layout's name matches a table column ignoring case and surrounding spaces: the name "
        // WorkTime" selects a column named worktime.
        const bool named = std::any_of(fieldNames.begin(), fieldNames.end(), [&](const QString &name) {
            return name.trimmed().compare(column, Qt::CaseInsensitive) == 0;
        });
        if (!named)
            continue;
        const QString escaped = connection.driver()->escapeIdentifier(column, QSqlDriver::FieldName);
        // PostgreSQL's driver hands a timestamp over as a local QDateTime,
        // which looks the zone up for every value; as text it reads as the
        // stored form does on SQLite, to the same moment.
        if (m_db.dialect() == kronivo::SqlDialect::PostgreSQL && table.field(i).metaType().id() == QMetaType::QDateTime)
            columns << QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS.MS') AS %1").arg(escaped);
        else
            columns << escaped;
    }
    if (columns.isEmpty()) // a layout of constants still writes a line a punch
        columns << QStringLiteral("PK_EMPTIMELOGID");
    // A separate reader with copied conditions does the export read, so idsTimeLog is not
    // reopened.
    TVLMADODataset reader(connection);
    reader.setCommandText(kronivo::ExportPunchesQuery(columns.join(QStringLiteral(", "))));
    reader.WHEREItems().Assign(idsTimeLog->WHEREItems());
    std::vector<TFieldDef> fields;
    // The query is forward-only, so its rows can be read once and in order. The field definitions
    // come back through fields and travel with the query into QueryRow.
    QSqlQuery query = reader.execForwardOnly(&fields);
    return kronivo::QueryRow(std::move(query), std::move(fields));
}

void TdmTimeLogExport::SetUseCardRows(bool useCardRows)
{
    m_useCardRows = useCardRows;
    // Rebinds the default layout so that it reads from the source just chosen.
    m_defaultView.SetDataSet(GetSourceDataset());
}

TDataSet *TdmTimeLogExport::GetPreviewData() const
{
    return mdsTimeLogPreview;
}

void BuildDefaultTimeLogView(TVLMDataView &view)
{
    using Type = TVLMDataFormatType;
    const auto left = TextAlignment::taLeftJustify;
    // One space joins the columns. The widths 20, 1, 13 and 1 fix each column's position, and 13
    // fits the 13 characters of the date format below.
    view.SetColumnSeparator(QStringLiteral(" "));
    TVLMColumnList *columns = view.Columns();
    AddDataFieldColumn(columns, QStringLiteral("EmpDeviceCode"),
                       QCoreApplication::translate("TimeLogColumns", "รหัสพนักงานบนเครื่องอ่าน"), 20, left, Type::dftString);
    // InOutFlag 0 (in) and NULL write "I"; 1 (out), 2 (other) and 3
    // (automatic) write "O", as every non-zero number counts as yes.
    TVLMDataFormat *inOut = AddDataFieldColumn(columns, QStringLiteral("InOutFlag"),
                                               QCoreApplication::translate("TimeLogColumns", "เข้า/ออก"), 1, left,
                                               Type::dftBoolean)
                                ->DataFormatter()
                                ->Format();
    inOut->SetTrueText(kronivo::punchletters::kOut);
    inOut->SetFalseText(kronivo::punchletters::kIn);
    AddDataFieldColumn(columns, QStringLiteral("WorkTime"), QCoreApplication::translate("TimeLogColumns", "เวลาเข้าออก"), 13, left,
                       Type::dftDateTime)
        ->DataFormatter()
        ->Format()
        ->SetDateFormat(QStringLiteral("yyyymmdd hhnn"));
    // Cancelled keeps the boolean format's own true and false texts, since none are set here.
    AddDataFieldColumn(columns, QStringLiteral("Cancelled"), QCoreApplication::translate("TimeLogColumns", "ยกเลิก"), 1, left,
                       Type::dftBoolean);
}

// --- TdmEmpFilter -------------------------------------------------------------------

TdmEmpFilter::TdmEmpFilter(kronivo::Database &db, QObject *parent)
    : QObject(parent)
    , m_employees(std::make_unique<TVLMADODataset>(db.sql()))
{
    idsEmp = m_employees.get();
    idsEmp->name = QStringLiteral("idsEmp");
    idsEmp->setCommandText(kronivo::EmployeeDeviceCodesQuery());
    // A disabled placeholder named FilterItem, which openEmployees finds by name and later fills
    // with the copied condition.
    TWHEREItem &filter = idsEmp->WHEREItems().Add();
    filter.SetItemName(QStringLiteral("FilterItem"));
    filter.SetEnabled(false);
}

TdmEmpFilter::~TdmEmpFilter() = default;

void TdmEmpFilter::SetFilterItem(const TWHEREItem *item)
{
    if (item) {
        // The condition is copied, so a later change to the caller's item takes effect only after
        // another SetFilterItem.
        m_condition = std::make_unique<TWHEREItem>();
        m_condition->Assign(*item);
    } else {
        m_condition.reset();
    }
    // Closing the dataset and clearing m_codesRead make the next lookup reopen the query under the
    // new condition.
    idsEmp->close();
    m_codesRead = false;
}

void TdmEmpFilter::openEmployees()
{
    TWHEREItem &filter = idsEmp->WHEREItems().ItemByName(QStringLiteral("FilterItem"));
    if (m_condition) {
        // Assign copies the whole condition, so the name is set again to keep ItemByName finding
        // this item next time.
        filter.Assign(*m_condition);
        filter.SetItemName(QStringLiteral("FilterItem"));
    } else {
        filter.SetEnabled(false);
    }
    idsEmp->open();
}

QVariantList TdmEmpFilter::GetFieldValues(const QString &fieldName)
{
    // The query is always reopened, so the values follow the current condition. NULLs are skipped,
    // so the list can be shorter than the row count.
    idsEmp->close();
    openEmployees();
    QVariantList values;
    TField *field = idsEmp->fieldByName(fieldName);
    for (idsEmp->first(); !idsEmp->eof(); idsEmp->next())
        if (!field->isNull())
            values << field->value();
    return values;
}

QString TdmEmpFilter::GetDeviceCode(int empId)
{
    // The map is built once per condition from every filtered employee row. An id not among those
    // rows gives "n/a".
    if (!m_codesRead) {
        if (!idsEmp->active())
            openEmployees();
        m_deviceCodes.clear();
        TField *key = idsEmp->fieldByName(QStringLiteral("PK_EMPID"));
        TField *code = idsEmp->fieldByName(QStringLiteral("DEVICECODE"));
        for (idsEmp->first(); !idsEmp->eof(); idsEmp->next())
            m_deviceCodes.insert(key->asInteger(), code->asString());
        m_codesRead = true;
    }
    return m_deviceCodes.value(empId, QStringLiteral("n/a"));
}

// --- TdmTimeBillExport --------------------------------------------------------------

TdmTimeBillExport::TdmTimeBillExport(kronivo::Database &db, QObject *parent)
    : TVLMDataModule(parent)
{
    // The module owns this dataset; its query is set here but not opened.
    idsEmpTimeBill = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    idsEmpTimeBill->name = QStringLiteral("idsEmpTimeBill");
    idsEmpTimeBill->setCommandText(kronivo::TimeCardsByEmployeeQuery());
}

int FillPunchesFromTimeCards(TDataSet &cards, TdmEmpFilter &employees, TVLMMemoryData &punches)
{
    kronivo::DataSetRow cardRow(&cards);
    kronivo::DataSetRow punchRow(&punches);
    TVLMTimeDBRecord card(&cardRow);
    TVLMTimeLogRecords made;
    int added = 0;
    TDataSet::ControlsPause pause(punches);
    for (cards.first(); !cards.eof(); cards.next()) {
        // Each card's punches are gathered afresh and then appended. For example, 3 cards giving 2
        // punches each add 6 rows, and 6 is returned.
        made.Clear();
        // The device code comes through the employee filter, so an employee outside that filter's
        // condition gets "n/a".
        card.AppendTimeLogs(made, employees.GetDeviceCode(card.GetEmpID()));
        for (int i = 0; i < made.Count(); ++i) {
            punches.append();
            made.GetItem(i).SaveBasicFields(punchRow);
            punches.post();
            ++added;
        }
    }
    return added;
}
