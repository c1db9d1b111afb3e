#pragma once
// Making the pay periods of a year from a type: the generation window
// (type, year, an optional range of period numbers) and the review of the
// new periods beside the existing ones they would overlap.
#include "ui/forms/vlmform.h"

#include "dataset/connection/database.h"
#include "timebill/payperiods/payschedule.h"
#include "timeobject/rows/datarow.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TdmScheduleDef;
class TfrmResultGenSchedule;
class TVLMTriggerFrame;

namespace kronivo {
class FieldGridModel;
}

// The periods of a type and year that are stored, with their rows as read:
// what the review shows beside the new periods, and what the periods it
// replaces are compared with.
struct ExistingPeriods {
    int typeId = 0;
    int year = 0;
    QString typeName;
    TVLMPayScheduleList list;
    kronivo::MemoryRows asRead; // the list's rows, in its order

    bool Read(kronivo::Database &db, QString *error);
};

// The new periods (choose which to store) and the existing periods of the
// type and year; the existing ones that overlap a chosen new one are marked.
// When another desk changed the stored periods meanwhile, storing is
// refused and the review shows them as stored, marked again.
class TfrmManageSchedule : public TVLMForm {
    Q_OBJECT
public:
    TfrmManageSchedule(kronivo::Database &db, ExistingPeriods *existing, TVLMPayScheduleList *generated,
                       QWidget *parent = nullptr);
    ~TfrmManageSchedule() override;

    void ClearMarks();
    void MarkOverlaps(TVLMPayScheduleItem &generatedPeriod);
    // Deletes the marked existing periods (after the list is confirmed) and
    // stores the chosen new ones, in one transaction; closes with OK.
    void StorePeriods();
    void Translate() override;

    QWidget *pnResult;
    QWidget *pnDup;
    TfrmResultGenSchedule *frmGenerated;
    TfrmResultGenSchedule *frmExisting;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void UpdateOK();
    void ShowStoredPeriods();

    kronivo::Database &m_db;
    ExistingPeriods *m_existing;
    TVLMPayScheduleList *m_generated;
};

class TfrmGenSchedule : public TVLMForm {
    Q_OBJECT
public:
    TfrmGenSchedule(TdmScheduleDef *module, QWidget *parent = nullptr);
    ~TfrmGenSchedule() override;

    static void FillNumberItems(QComboBox *box, int first, int last);
    bool LocateScheduleType(int typeId);
    void RefreshPeriodRange();
    bool CanGenerate() const;
    // Generates the periods and shows them for review; true when stored.
    bool Generate();
    void Translate() override;

    const TVLMScheduleTypeItem &TypeItem() const { return m_type; }
    TVLMPayScheduleList &Generated() { return m_generated; }
    TVLMPayScheduleList &Existing() { return m_existing.list; }

    QLabel *lblYear;
    QComboBox *cbYear;
    QCheckBox *cbSchedule;
    TVLMTriggerFrame *tfSchedule;
    QComboBox *cbBegin;
    QComboBox *cbEnd;
    QLabel *capChoose;
    QTableView *grdTypes;
    kronivo::FieldGridModel *mdlTypes;
    QPushButton *btnGenerate;
    QPushButton *btnCancel;

private:
    void TypeChanged();
    void RangeChanged();
    void UpdateActions();

    TdmScheduleDef *m_module;
    TVLMScheduleTypeItem m_type;
    bool m_hasType = false;
    TVLMPayScheduleList m_generated;
    ExistingPeriods m_existing;
};
