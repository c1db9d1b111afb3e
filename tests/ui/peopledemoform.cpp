/*
 * Builds a data-entry window over a people dataset: labelled editors for code, name and salary
 * above a three-column table. The constructor puts the fields and the table into the form's client
 * area and connects the main data manager's changed signal to ShowRows, so the editors and table
 * are refilled whenever the manager reports a change. LanguageChanged also calls ShowRows, so the
 * name column can switch between NameTH and NameEN. Translate first runs the base class's
 * translation, then sets every visible text through tr.
 */
#include "peopledemoform.h"

#include "ui/uiparameters.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

TfrmPeopleDemo::TfrmPeopleDemo(QWidget *parent)
    : TVLMForm(parent)
    , lblCode(new QLabel)
    , lblName(new QLabel)
    , lblSalary(new QLabel)
    , edtCode(new QLineEdit)
    , edtName(new QLineEdit)
    , edtSalary(new QLineEdit)
    , grdPeople(new QTableWidget)
{
    // The layout is set on ClientArea(); the labels and editors created without a parent are
    // reparented to it when they are added.
    auto *layout = new QVBoxLayout(ClientArea());
    auto *fields = new QFormLayout;
    fields->addRow(lblCode, edtCode);
    fields->addRow(lblName, edtName);
    fields->addRow(lblSalary, edtSalary);
    layout->addLayout(fields);
    // Stretch factor 1 gives the table the space left below the field rows.
    layout->addWidget(grdPeople, 1);
    grdPeople->setColumnCount(3);
    grdPeople->horizontalHeader()->setStretchLastSection(true);
    grdPeople->verticalHeader()->hide();
    // Ties refills to the main data manager: every changed signal runs ShowRows.
    connect(GetMainManager(), &TVLMDataManager::changed, this, &TfrmPeopleDemo::ShowRows);
    resize(560, 400);
}

void TfrmPeopleDemo::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("ข้อมูลพนักงาน"));
    SetCaptionText(tr("ทะเบียนพนักงาน"));
    lblCode->setText(tr("รหัสพนักงาน"));
    lblName->setText(tr("ชื่อ-นามสกุล"));
    lblSalary->setText(tr("เงินเดือน"));
    grdPeople->setHorizontalHeaderLabels({tr("รหัสพนักงาน"), tr("ชื่อ-นามสกุล"), tr("เงินเดือน")});
}

void TfrmPeopleDemo::ShowRows()
{
    TVLMADODataset *people = GetMainDataset();
    // Without an open dataset nothing is shown, and the editors and table keep what they had.
    if (!people || !people->active())
        return;
    // Person names come in both languages; the window shows the one of its language.
    const QString nameField = GetLangID() == kronivo::ui::kLangEnglish ? QStringLiteral("NameEN") : QStringLiteral("NameTH");
    // The editors show the dataset's current record; the table below shows every record by row.
    edtCode->setText(people->fieldByName(QStringLiteral("PersonCode"))->asString());
    edtName->setText(people->fieldByName(nameField)->asString());
    // Not every list carries salaries (the demonstration company's does not).
    const TField *salaryField = people->findField(QStringLiteral("Salary"));
    // A dataset without a Salary field leaves the editor empty, and salary = -1 below skips column
    // 2 in every row.
    edtSalary->setText(salaryField ? QLocale().toString(salaryField->asFloat(), 'f', 2) : QString());
    // Column indexes are looked up once, outside the row loop, because valueAt reads by row and
    // column index.
    const int code = people->fieldByName(QStringLiteral("PersonCode"))->index();
    const int name = people->fieldByName(nameField)->index();
    const int salary = salaryField ? salaryField->index() : -1;
    // clearContents drops the old items but keeps the header labels set by Translate.
    grdPeople->clearContents();
    grdPeople->setRowCount(people->recordCount());
    for (int row = 0; row < people->recordCount(); ++row) {
        grdPeople->setItem(row, 0, new QTableWidgetItem(people->valueAt(row, code).toString()));
        grdPeople->setItem(row, 1, new QTableWidgetItem(people->valueAt(row, name).toString()));
        if (salary >= 0)
            grdPeople->setItem(row, 2, new QTableWidgetItem(QLocale().toString(people->valueAt(row, salary).toDouble(), 'f', 2)));
    }
    // Widths are fitted after the rows are filled, so they follow the texts just shown.
    grdPeople->resizeColumnsToContents();
}
