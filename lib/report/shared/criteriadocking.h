#pragma once
// Docking the pickers of a report's criteria form into the form's boxes.

class QGroupBox;
class QWidget;
class TfrmWISchedule;

// The form takes the box's font and fills it with a border of 4.
void DockEmployeeDock(QWidget *form, QGroupBox *box);
void DockScheduleDock(QWidget *form, QGroupBox *box);
// Docks a report form's employee dock into its box, and its pay-period
// picker and date-range dock into theirs, laid out by their size hints (a
// hub that gives the form less height scrolls it instead of squeezing the
// pickers); the picker starts on the current year. No date dock: null.
void DockCriteria(QWidget *employees, QGroupBox *employeeBox, TfrmWISchedule *periods, QWidget *dates, QGroupBox *periodBox);
