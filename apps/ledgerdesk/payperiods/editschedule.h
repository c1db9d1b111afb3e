#pragma once
// Editing the pay periods of one type and year ("แก้ไขงวด"). A changed
// period is stored only when it ends after it begins and overlaps no other
// period of its type; a period something still refers to is not deleted.
// A save writes the columns the operator changed, compared with the period
// as this window read it; one another desk changed or deleted meanwhile is
// refused, and the window then shows the periods as stored.
#include "ui/forms/vlmform.h"

class QComboBox;
class QLabel;
class QTableView;
class TdmPaySchedule;

namespace kronivo {
class FieldGridModel;
struct PayScheduleRecord;
} // namespace kronivo

class TfrmEditScheduleDetail : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmEditScheduleDetail(TdmPaySchedule *module, QWidget *parent = nullptr);
    ~TfrmEditScheduleDetail() override;
    void Translate() override;
    bool SavePeriod();
    void DeletePeriod();
    // A period edited in the grid and not stored yet.
    bool HasUnsavedChanges() const override;

    QTableView *grdPeriods;
    kronivo::FieldGridModel *mdlPeriods;

protected:
    bool SaveChanges() override { return SavePeriod(); }

private:
    // Another desk changed or deleted the period since it was read: said,
    // and the periods shown as stored.
    void RefusedAsChanged(const kronivo::PayScheduleRecord &asRead);
    // The periods as stored, out of editing, on the period (or, gone, on
    // the row where it was).
    void ShowStored(int periodId);

    TdmPaySchedule *m_module;
    // While a stored period's edit is dropped and the grid read again, the
    // grid's moves are no edit left behind.
    bool m_showingStored = false;
};

class TfrmEditSchedule : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmEditSchedule(TdmPaySchedule *module, QWidget *parent = nullptr);
    ~TfrmEditSchedule() override;
    void SetScheduleType(int typeId);
    void SetYear(int year);
    void Translate() override;

    QLabel *lblType;
    QComboBox *cbSchType;
    QLabel *lblYear;
    QComboBox *cbYear;
    TfrmEditScheduleDetail *frmDetail;

protected:
    bool CloseQuery() override;

private:
    // The periods of the type and year chosen, once the period being edited
    // was stored or dropped; kept, the choice goes back.
    void Reopen();

    TdmPaySchedule *m_module;
    int m_shownType = -1; // the boxes' rows of the periods shown
    int m_shownYear = -1;
};
