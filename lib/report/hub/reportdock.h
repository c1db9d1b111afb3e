#pragma once
// One report's criteria form in a small modal window with a print button
// (the time card manager offers single reports this way).

#include "report/hub/reportcatalogue.h"
#include "ui/forms/vlmbasicform.h"

#include <QtCore/QPointer>

class QComboBox;
class QGroupBox;
class QPushButton;
class TVLMReportForm;

class TfrmReportDock : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmReportDock(QWidget *parent = nullptr);

    // Docks the form (nothing when it is docked already); null takes the docked one out.
    void SetReportForm(TVLMReportForm *form);
    TVLMReportForm *ReportForm() const { return m_form; }
    bool TimeSelectorShown() const;
    void SetTimeSelectorShown(bool shown);
    QComboBox *TimeSelector() const { return lcbSelectShowTime; }
    // Runs the docked form's report; the dock stays open.
    void Print();

    void Translate() override;

private:
    QWidget *pnlDock;
    QGroupBox *pnlShowTime;
    QComboBox *lcbSelectShowTime;
    QPushButton *btnPrint, *btnCancel;
    QPointer<TVLMReportForm> m_form;
};

// Shows the report of the factory's form in a modal dock; false for no factory.
bool ShowReportInDock(const ReportFormCreator &formClass);
// A hook for tests: runs instead of the modal showing (the dock is ready then).
void SetReportDockRunner(std::function<void(TfrmReportDock &)> runner);
