#pragma once
// The layout chooser of the export window: the known layouts in a combo,
// the chosen one's columns, and new and edit through the designer.
#include "ui/forms/vlmbasicform.h"

#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class TDataSet;
class TfrmColumnList;
class TVLMColumnList;
class TVLMDataView;
class TVLMDataViewList;

class TfrmColumnViewList : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmColumnViewList(QWidget *parent = nullptr);
    void Translate() override;

    void SetViewList(TVLMDataViewList *list);
    void SetPreviewData(TDataSet *dataSet) { m_previewData = dataSet; }
    void SetSourceColumns(TVLMColumnList *columns) { m_sourceColumns = columns; }
    // Nothing when no layout is chosen.
    TVLMDataView *GetSelectedView() const;
    void SelectView(int index);
    // After a layout was created or edited with OK; answers whether it was
    // stored. A new layout that was not is not listed, and an edited one
    // goes back to what its file holds: the list shows only stored layouts.
    void SetOnDataViewChange(std::function<bool(TVLMDataView *)> handler) { m_onChange = std::move(handler); }
    // After the chosen layout changed.
    void SetOnViewSelect(std::function<void(TVLMDataView *)> handler) { m_onSelect = std::move(handler); }

    void NewDataView();
    void EditSelectedView();
    // Lists the layouts again, keeping the choice when there was one.
    void FillViews();

    QComboBox *cbViews;
    QAction *actNewDataView;
    QAction *actEditDataView;
    TfrmColumnList *frmColumns;

private:
    void viewChosen();
    QLabel *lblViews;
    QToolButton *btnNew, *btnEdit;
    QGroupBox *grpColumns;
    TVLMDataViewList *m_views = nullptr;
    TVLMColumnList *m_sourceColumns = nullptr;
    TDataSet *m_previewData = nullptr;
    std::function<bool(TVLMDataView *)> m_onChange;
    std::function<void(TVLMDataView *)> m_onSelect;
    bool m_filling = false;
};
