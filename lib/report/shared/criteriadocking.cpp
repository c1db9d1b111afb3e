/*
 * Puts a report form's criteria pickers into its group boxes: each picker takes the default font
 * and is embedded at the top of its box, then added to the box's vertical column. The pay-period
 * picker is set to the report year only after docking.
 */
#include "report/shared/criteriadocking.h"

#include "report/pickers/wischedule.h"
#include "report/reportclock.h"
#include "ui/forms/formhelpers.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QVBoxLayout>

namespace {

void dockInto(QWidget *form, QGroupBox *box)
{
    if (!form || !box)
        return;
    form->setFont(QFont()); // the box's font
    EmbedFormInBox(form, box, kronivo::Align::Top, 4);
}

} // namespace

void DockEmployeeDock(QWidget *form, QGroupBox *box)
{
    dockInto(form, box);
}

void DockScheduleDock(QWidget *form, QGroupBox *box)
{
    dockInto(form, box);
}

void DockCriteria(QWidget *employees, QGroupBox *employeeBox, TfrmWISchedule *periods, QWidget *dates, QGroupBox *periodBox)
{
    // Both boxes must be non-null. A box without a layout gets a QVBoxLayout so that the
    // qobject_casts below find a column to add to.
    for (QGroupBox *box : {employeeBox, periodBox})
        if (!box->layout())
            new QVBoxLayout(box);
    DockEmployeeDock(employees, employeeBox);
    DockScheduleDock(periods, periodBox);
    DockScheduleDock(dates, periodBox);
    if (auto *column = qobject_cast<QVBoxLayout *>(employeeBox->layout())) {
        column->addWidget(employees);
        column->addStretch();
    }
    if (auto *column = qobject_cast<QVBoxLayout *>(periodBox->layout())) {
        column->addWidget(periods);
        if (dates)
            column->addWidget(dates);
    }
    // The year comes from reportToday(), and the periods are reloaded after it is set so that the
    // list matches that year.
    periods->SetYear(kronivo::report::reportToday().year());
    periods->ReloadPeriods();
}
