/*
 * Defines the employee search "sdSearchEm" and runs it in a general search dialog, returning the
 * keys of the employees the operator chose. The data module adopts one employees-by-code dataset
 * keyed on PK_EMPID and describes its five labelled columns. SearchEmployees gives the dialog a
 * factory that builds a fresh module on the database and an optional condition on the pay type. It
 * also passes a row callback that collects keys instead of letting the dialog copy rows.
 */
#include "ledgerdesk/timecards/timebillempsearch.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/datasetcomponents.h"
#include "dataset/filtering/vlmadodataset.h"
#include "timeobject/stores/employeestore.h"
#include "ui/search/generalsearch.h"
#include "ui/search/searchdialogcalls.h"

using namespace kronivo;

namespace {
const QString kSearchName = QStringLiteral("sdSearchEm");
const QString kKey = QStringLiteral("PK_EMPID");
} // namespace

TdmTimeBillEmpSearch::TdmTimeBillEmpSearch(Database &db, QObject *parent)
    : TVLMDataModule(parent)
{
    // The dataset passes to the module as a unique_ptr, and its query is set before the search
    // definition that refers to it is added.
    TVLMADODataset *employees = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    employees->setCommandText(EmployeesByCodeQuery());
    TVLMFieldDefs fields;
    fields.KeyFieldName = kKey;
    // The labels follow the language while the search dialog is open.
    const auto field = [](const char *name, const char *label) {
        TFieldInfo info;
        info.FieldName = QString::fromLatin1(name);
        info.LabelContext = "TdmTimeBillEmpSearch";
        info.LabelSource = label;
        return info;
    };
    fields.FieldItems = {
        field("EMPCode", QT_TRANSLATE_NOOP("TdmTimeBillEmpSearch", "รหัสพนักงาน")),
        field("TitleTH", QT_TRANSLATE_NOOP("TdmTimeBillEmpSearch", "คำนำหน้า")),
        field("FirstNameTH", QT_TRANSLATE_NOOP("TdmTimeBillEmpSearch", "ชื่อ")),
        field("LastNameTH", QT_TRANSLATE_NOOP("TdmTimeBillEmpSearch", "นามสกุล")),
        field("CPosition", QT_TRANSLATE_NOOP("TdmTimeBillEmpSearch", "ตำแหน่ง")),
    };
    AddSearchDef(kSearchName, employees, std::move(fields),
                 {{QStringLiteral("EMPCode"), {}},
                  {QStringLiteral("TitleTH"), {}},
                  {QStringLiteral("FirstNameTH"), {}},
                  {QStringLiteral("LastNameTH"), {}},
                  {QStringLiteral("CPosition"), {}}});
}

namespace ledgerdesk {

QList<int> SearchEmployees(TfrmGeneralSearch2 &dialog, Database &db, const QString &caption, bool multiSelect, int typeId)
{
    // The reset chooses among the employees of the period's type only.
    TVLMConditions ofType;
    // The condition item is named ScheduleTypeID, but it filters the PaymentTypeID field.
    TWHEREItem &type = ofType.WHEREItems.Add();
    type.SetItemName(QStringLiteral("ScheduleTypeID"));
    type.SetFieldName(QStringLiteral("PaymentTypeID"));
    type.SetValue(typeId);
    // With typeId 0 or below the condition is disabled, so the default call searches every
    // employee.
    type.SetEnabled(typeId > 0);
    QList<int> chosen;
    // The factory captures db by reference, so the database must outlive the dialog's run of the
    // search.
    const DataModuleClass module = [&db] { return std::unique_ptr<TVLMDataModule>(new TdmTimeBillEmpSearch(db)); };
    ExecuteSearchDef(dialog, module, kSearchName,
                     [&chosen](const SearchRows &rows, int row, bool &accept) {
                         accept = false; // the keys are taken here; nothing is copied
                         const int key = rows.value(row, kKey).toInt();
                         // Keys of 0 or below are skipped, and a key chosen twice is kept once, in
                         // the order it was first chosen.
                         if (key > 0 && !chosen.contains(key))
                             chosen << key;
                     },
                     &ofType, multiSelect, caption, {}, nullptr, {});
    // Empty when the dialog was cancelled or nothing valid was chosen.
    return chosen;
}

} // namespace ledgerdesk
