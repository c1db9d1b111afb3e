#pragma once
// The export window: punches or time card rows of the chosen employees and
// days written to a text file through a chosen layout (or the default one),
// with the layouts of "ExportFormat/" to choose from, create and edit, and
// a preview of the chosen layout on a sample row.
#include "ui/forms/vlmbasicform.h"

#include "dataset/connection/database.h"
#include "zu/values/zudatetime.h"

#include <memory>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TdmTimeLogExport;
class TfrmColumnViewList;
class TfrmExportPreview;
class TfrmWIDate;
class TfrmWIEmp;
class TfrmWISchedule;
class TVLMControlWrapper;
class TVLMDataView;
class TVLMDataViewList;
class TVLMDockMan;
struct TimeLogExportCriteria;

class TfrmTimeLogExport : public TVLMBasicForm {
    Q_OBJECT
public:
    // sampleTime: the preview row's time (the moment of opening).
    TfrmTimeLogExport(kronivo::Database &db, TDateTime sampleTime, QWidget *parent = nullptr);
    ~TfrmTimeLogExport() override;
    void Translate() override;

    TdmTimeLogExport *Module() const { return m_module.get(); }
    TVLMDataViewList *Views() const { return m_views.get(); }
    // The problems met while loading the layouts (shown once, on opening).
    const QStringList &LoadProblems() const { return m_loadProblems; }

    // The criteria as the window's controls say.
    TimeLogExportCriteria Criteria();
    // Asks for the file, then exports ("จัดเก็บ").
    void Export();
    // Exports to the file without asking.
    void ExportTo(const QString &fileName);
    void RefreshPreview();
    // Stores the layout in the layout folder; false (said) when it cannot.
    bool SaveView(TVLMDataView *view);
    void ChoosePeriodKind(int kind);

    TfrmWIEmp *frmEmp;
    TfrmWISchedule *frmSchedule;
    TfrmWIDate *frmDate;
    QRadioButton *rbRawPunches, *rbTimeCards;
    QRadioButton *rbByPeriod, *rbByDates;
    TfrmColumnViewList *frmViews;
    TfrmExportPreview *frmPreview;
    QPushButton *btnExport, *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<TdmTimeLogExport> m_module;
    std::unique_ptr<TVLMDataViewList> m_views;
    TVLMControlWrapper *m_empWrapper, *m_scheduleWrapper, *m_dateWrapper;
    TVLMDockMan *m_empDock, *m_periodDock;
    QWidget *pnEmp, *pnPeriod;
    QGroupBox *grpSource, *grpPeriodKind, *grpViews, *grpPreview;
    QButtonGroup *m_sources, *m_periodKinds;
    QStringList m_loadProblems;
    bool m_problemsShown = false;
};
