#pragma once
// The shift wizard ("สร้างประเภทกะพนักงาน"): eight pages over one
// TShiftDayData; Finish stores the shift with its seven weekday rows.
#include "ui/forms/headedwizard.h"

#include "dataset/connection/database.h"

#include <memory>

class TShiftDayData;
class TfrmEmpShiftWizardDetail4;

class TfrmEmpShiftWizard : public CheckedWizard {
    Q_OBJECT
public:
    enum Page { pgName, pgDaysOff, pgDayStart, pgPeriods, pgCustomPeriods, pgBreaks, pgOvertime, pgSummary };

    explicit TfrmEmpShiftWizard(kronivo::Database &db, QWidget *parent = nullptr);
    ~TfrmEmpShiftWizard() override;

    TShiftDayData &Data() const { return *m_data; }
    TVLMWizardSubForm *Page(int index) const { return m_pages.value(index); }
    // The key of the shift Finish stored; 0 before.
    int StoredShiftId() const { return m_storedShiftId; }

    int NextPageIndex(int current) const override;
    void GoNext() override;
    void Finish() override;
    void Translate() override;

protected:
    void FormCreate() override;

private:
    kronivo::Database &m_db;
    std::unique_ptr<TShiftDayData> m_data;
    QList<TVLMWizardSubForm *> m_pages;
    int m_storedShiftId = 0;
};
