/*
 * Runs the shift-creation wizard: eight pages that all read and write one TShiftDayData owned by
 * the wizard. Page order matches the Page enum, so a page index can be cast back to its page type.
 * The periods page decides whether the custom-period page is skipped and checks its own count
 * before Next. Finish writes the data to the database and records the new shift's key.
 */
#include "ledgerdesk/shifts/empshiftwizard.h"
#include "ledgerdesk/shifts/empshiftwizardpages.h"
#include "ledgerdesk/shifts/shiftdaydata.h"

#include "ui/prompts/promptservice.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

// The database is held by reference, so it must outlive the wizard.
TfrmEmpShiftWizard::TfrmEmpShiftWizard(kronivo::Database &db, QWidget *parent)
    : CheckedWizard(parent)
    , m_db(db)
    , m_data(std::make_unique<TShiftDayData>())
{
    resize(620, 420);
}

// Defined here, where TShiftDayData is complete, so the unique_ptr can delete it.
TfrmEmpShiftWizard::~TfrmEmpShiftWizard() = default;

void TfrmEmpShiftWizard::FormCreate()
{
    TfrmWizardTemplate::FormCreate();
    TShiftDayData *data = m_data.get();
    // List order must follow the Page enum: index pgPeriods (3) must be Detail4 for the casts in
    // NextPageIndex and GoNext to hold.
    m_pages = {
        new TfrmEmpShiftWizardDetail1(this, data), new TfrmEmpShiftWizardDetail2(this, data),
        new TfrmEmpShiftWizardDetail3(this, data), new TfrmEmpShiftWizardDetail4(this, data),
        new TfrmEmpShiftWizardDetail5(this, data), new TfrmEmpShiftWizardDetail6(this, data),
        new TfrmEmpShiftWizardDetail7(this, data), new TfrmEmpShiftWizardDetail8(this, data),
    };
    // Each page gets afterCreate before the pages are added to the wizard.
    for (TVLMWizardSubForm *page : m_pages)
        page->afterCreate();
    AddPages(m_pages);
    // The wizard opens on the name page.
    ShowPage(pgName);
}

void TfrmEmpShiftWizard::Translate()
{
    TfrmWizardTemplate::Translate();
    setWindowTitle(tr("สร้างประเภทกะพนักงาน"));
    Title->setText(tr("สร้างประเภทกะพนักงาน"));
    SetCancelText(tr("คุณต้องการยกเลิกการสร้างกะของพนักงานหรือไม่?"));
}

int TfrmEmpShiftWizard::NextPageIndex(int current) const
{
    // One or two periods are given on the period page itself.
    if (current == pgPeriods && static_cast<TfrmEmpShiftWizardDetail4 *>(m_pages[pgPeriods])->Choice() != 3)
        return pgBreaks;
    // From periods with choice 3, this leads to pgCustomPeriods; e.g. current 3 and choice 2 gives
    // 5 (pgBreaks), skipping page 4.
    return current + 1;
}

void TfrmEmpShiftWizard::GoNext()
{
    // A custom count outside 3-6 shows an error there and blocks the move; other pages move on
    // unchecked.
    if (GetPageIndex() == pgPeriods && !static_cast<TfrmEmpShiftWizardDetail4 *>(m_pages[pgPeriods])->CheckCustomPeriod())
        return;
    TfrmWizardTemplate::GoNext();
}

void TfrmEmpShiftWizard::Finish()
{
    QString error;
    // A failed save shows the error and keeps the wizard open; on success the new key is in
    // m_storedShiftId.
    if (!m_data->SaveToDatabase(m_db, &m_storedShiftId, &error)) {
        kronivo::showError(error);
        return;
    }
    TfrmWizardTemplate::Finish();
}
