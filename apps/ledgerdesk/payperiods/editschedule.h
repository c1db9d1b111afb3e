#pragma once
// Editing the pay periods of one type and year ("แก้ไขงวด"). A changed
// period is stored only when it ends after it begins and overlaps no other
// period of its type; a period something still refers to is not deleted.
#include "ui/forms/vlmform.h"

class QComboBox;
class QLabel;
class QTableView;
class TdmPaySchedule;

namespace kronivo {
class FieldGridModel;
}

class TfrmEditScheduleDetail : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmEditScheduleDetail(TdmPaySchedule *module, QWidget *parent = nullptr);
    ~TfrmEditScheduleDetail() override;
    void Translate() override;
    bool SavePeriod();
    void DeletePeriod();

    QTableView *grdPeriods;
    kronivo::FieldGridModel *mdlPeriods;

private:
    TdmPaySchedule *m_module;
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

private:
    void Reopen();

    TdmPaySchedule *m_module;
};
