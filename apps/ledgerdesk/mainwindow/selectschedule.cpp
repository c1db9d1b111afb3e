/*
 * Builds an editable grid over the employee list query, with the pay-period type, department, wage
 * type and shift columns drawn as choice lists read from the database, and writes edits back to
 * the employee table. The constructor binds the dataset to the base form, its data manager and the
 * grid model, and hides insert and delete. Translate then sets the captions, swaps the name
 * columns between Thai and English fields and puts the view back on the dataset's current row.
 * Search and LocateEmployee move the dataset cursor to one employee.
 */
#include "ledgerdesk/mainwindow/selectschedule.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "framework/settings/appsettings.h"
#include "ledgerdesk/mainwindow/employeechoice.h"
#include "timebill/stores/payschedulestore.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/employeestore.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/language/langman.h"
#include "ui/prompts/promptservice.h"

#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {
// Positions in the column list FillChoices sets; Translate indexes columns by these names and
// captions by the same order, so the enum, the list and the captions must stay aligned.
enum Column { colCode, colTitle, colFirst, colLast, colPosition, colPayType, colDomain, colWageType, colShift };

// Pairs the first column of each row, kept as a QVariant key, with the second as its shown text,
// in the query's row order; no rows gives an empty list.
QList<QPair<QVariant, QString>> choicesOf(Database &db, const QString &statement)
{
    QList<QPair<QVariant, QString>> choices;
    QSqlQuery q = db.query(statement);
    while (q.next())
        choices.append({q.value(0), q.value(1).toString()});
    return choices;
}
} // namespace

TfrmSelectSchedule::TfrmSelectSchedule(Database &db, QWidget *parent)
    : TVLMForm(parent)
    , grdEmployees(new QTableView)
    , mdlEmployees(new FieldGridModel(this))
    , m_db(db)
    , m_rows(std::make_unique<TVLMADODataset>(db.sql()))
{
    // m_rows owns the dataset; adsEmployees is a plain pointer to it for the base form and
    // callers.
    adsEmployees = m_rows.get();
    adsEmployees->name = QStringLiteral("adsEmployees");
    // Listed by department, as the grid groups them, then by code.
    adsEmployees->setCommandText(kronivo::ScheduleChoiceEmployeesQuery());
    // Grid edits are written to the employee table, although the rows come from a query.
    adsEmployees->setUpdateTable(kronivo::kEmployeeTable);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdEmployees);
    setListGridStyle(grdEmployees);
    grdEmployees->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                  | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);

    // The base form's data actions and unsaved check work on this dataset from here on.
    SetDataset(adsEmployees);
    SetCheckUnsaved(true);
    // Employees are added and removed at the enrolment desk, not here.
    actDMInsert->setVisible(false);
    actDMDelete->setVisible(false);
    actSearch = new QAction(this);
    // Placed before the toolbar's first action; on an empty toolbar value(0) is null and Qt
    // appends the action instead.
    tbMain->insertAction(tbMain->actions().value(0), actSearch);
    connect(actSearch, &QAction::triggered, this, &TfrmSelectSchedule::Search);

    // The model gets the data manager and its columns before the dataset is opened and attached.
    mdlEmployees->setDataManager(idmMain);
    FillChoices();
    // A failed open is shown to the operator and the window still builds, leaving the dataset
    // inactive.
    try {
        adsEmployees->open();
    } catch (const std::exception &e) {
        showError(QString::fromStdString(e.what()));
    }
    mdlEmployees->setDataSet(adsEmployees);
    mdlEmployees->bindView(grdEmployees);
    resize(980, 560);
}

TfrmSelectSchedule::~TfrmSelectSchedule()
{
    // The model and the form let go of the dataset here, before m_rows destroys it during member
    // destruction.
    mdlEmployees->setDataSet(nullptr);
    SetDataset(nullptr);
}

void TfrmSelectSchedule::FillChoices()
{
    // Captions stay empty here: Translate fills them, and also the wage type choices, whose texts
    // are translated.
    GridColumn payType(QStringLiteral("PaymentTypeID"), QString(), GridColumn::Choice);
    for (const auto &[id, name] : kronivo::LoadScheduleTypeNames(m_db))
        payType.choices.append({id, name});
    GridColumn domain(QStringLiteral("DomainID"), QString(), GridColumn::Choice, true);
    domain.choices = choicesOf(m_db,
                               QStringLiteral("SELECT PK_DomainID, DomainFullname FROM HR_COMPANYDOMAIN ORDER BY PK_DomainID"));
    GridColumn wageType(QStringLiteral("WageTypeID"), QString(), GridColumn::Choice);
    GridColumn shift(QStringLiteral("ShiftID"), QString(), GridColumn::Choice);
    for (const auto &[id, name] : kronivo::LoadShiftNames(m_db))
        shift.choices.append({id, name});
    // The three name columns start on the Thai fields; Translate may switch them to the English
    // ones.
    mdlEmployees->setColumns({GridColumn(QStringLiteral("EMPCode"), QString(), GridColumn::Text, true),
                              GridColumn(QStringLiteral("TitleTH"), QString(), GridColumn::Text, true),
                              GridColumn(QStringLiteral("FirstNameTH"), QString(), GridColumn::Text, true),
                              GridColumn(QStringLiteral("LastNameTH"), QString(), GridColumn::Text, true),
                              GridColumn(QStringLiteral("CPosition"), QString(), GridColumn::Text, true), payType, domain,
                              wageType, shift});
}

void TfrmSelectSchedule::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("กำหนดประเภทงวด"));
    SetCaptionText(tr("กำหนดประเภทงวดการจ่ายให้พนักงานแต่ละคน"));
    actSearch->setText(tr("ค้นหา"));
    // The name columns follow the window's language.
    const bool thai = GetLangMan().GetLanguageID() == TVLMLangConfig::kThaiLanguageId;
    QList<GridColumn> columns = mdlEmployees->columns();
    const QStringList captions = {tr("รหัสพนักงาน"),          tr("คำขึ้นต้น"),     tr("ชื่อ"),          tr("นามสกุล"),  tr("ตำแหน่ง"),
                                  tr("ประเภทงวดการจ่ายเงิน"), tr("ฝ่าย / แผนก"), tr("ประเภทค่าจ้าง"), tr("ประเภทกะ")};
    // Bounded by both lists, so a caption list longer or shorter than the columns never indexes
    // past either.
    for (int i = 0; i < columns.size() && i < captions.size(); ++i)
        columns[i].caption = captions[i];
    // With English, for example, the first-name column reads FirstNameEN and the last-name column
    // LastNameEN.
    columns[colTitle].field = thai ? QStringLiteral("TitleTH") : QStringLiteral("TitleEN");
    columns[colFirst].field = thai ? QStringLiteral("FirstNameTH") : QStringLiteral("FirstNameEN");
    columns[colLast].field = thai ? QStringLiteral("LastNameTH") : QStringLiteral("LastNameEN");
    // A refused save names the employee as the grid shows them.
    adsEmployees->setRecordNameFields({QStringLiteral("EMPCode"), columns[colFirst].field, columns[colLast].field});
    // Rebuilt on every Translate so the two wage type texts follow the language.
    columns[colWageType].choices = {{1, tr("รายเดือน")}, {2, tr("รายวัน")}};
    mdlEmployees->setColumns(columns);
    grdEmployees->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    // New columns reset the view: it goes back to the row under the cursor.
    if (adsEmployees->active() && !adsEmployees->isEmpty())
        grdEmployees->setCurrentIndex(mdlEmployees->index(adsEmployees->recNo() - 1, 0));
}

bool TfrmSelectSchedule::LocateEmployee(int empId)
{
    // An inactive dataset, such as one whose open failed, answers false without searching.
    return adsEmployees->active() && adsEmployees->locate(QStringLiteral("PK_EMPID"), {empId});
}

void TfrmSelectSchedule::Search()
{
    // ChooseEmployee gives 0 when nothing was picked, which skips the locate; an employee not in
    // the grid leaves the cursor where it was.
    if (const int empId = ledgerdesk::ChooseEmployee(m_db, tr("ค้นหา")))
        LocateEmployee(empId);
}
