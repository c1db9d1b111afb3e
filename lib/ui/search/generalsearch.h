#pragma once
// The general search dialog: condition rows over the searchable fields of
// one dataset, joined by AND or OR, an optional row limit, and a result grid
// from which one row (or, with multi-select, the ticked rows) is chosen.
#include "ui/forms/vlmbasicform.h"
#include "ui/search/searchcalls.h"

#include "dataset/binding/fielddefs.h"
#include "dataset/filtering/datasetcomponents.h"

#include <QtCore/QList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QVBoxLayout;
class TfmeExpression;
class TVLMADODataset;
class TVLMMemoryData;

namespace kronivo {
class DataSetGridModel;
}

class TfrmGeneralSearch2 : public TVLMBasicForm {
    Q_OBJECT
public:
    // A result column: the field and its caption (the field's label when empty).
    using Column = TVLMSearchColumn;

    explicit TfrmGeneralSearch2(QWidget *parent = nullptr);
    ~TfrmGeneralSearch2() override;

    // The dataset searched, its searchable fields and the result columns
    // shown (every column of the dataset when none is given).
    void Setup(TVLMADODataset *dataset, const TVLMFieldDefs &fields, const QList<Column> &columns = {});
    // A search definition of a data module: its dataset, field definitions
    // and the columns of its grid view.
    void Setup(const TVLMSearchDef &searchDef);
    TVLMADODataset *Dataset() const { return m_dataset; }
    const TVLMFieldDefs &FieldDefs() const { return m_fields; }

    TfmeExpression *AddCondition(const QString &fieldName = {});
    void RemoveCondition(TfmeExpression *row);
    void ClearConditions();
    const QList<TfmeExpression *> &ConditionRows() const { return m_rows; }

    void SetLimitRecords(bool value);
    void SetMaxRecords(int value);
    void SetLogicOr(bool value);
    void SetMultiSelect(bool value);
    bool MultiSelect() const { return m_multiSelect; }

    // Runs the search; false when the user turned back at the warning.
    bool actSearch();
    int ResultCount() const;
    // Sets the marks of the rows selected in the grid (0, 1, or toggled).
    void MarkSelection(int mode);
    kronivo::SearchRows GetSelectedRecords() const;
    // The WHERE items of the last search.
    const TWHEREItems &SearchItems() const { return m_conditions.WHEREItems; }

    // Without a modal loop the dialog runs these instead of closing.
    std::function<void()> OnOK;
    std::function<void()> OnCancel;
    std::function<void()> OnFocusedRowChanged;

    void Translate() override;
    void actOK();
    void actCancel();

    QVBoxLayout *panConditions;
    QPushButton *btnAddCondition;
    QPushButton *btnDeleteAllCond;
    QPushButton *btnStartSearch;
    QComboBox *edtLogicType;
    QCheckBox *chkLimitRecords;
    QSpinBox *edtMaxRecs;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QWidget *panSelectionHelper;
    QPushButton *btnMarkSelection;
    QPushButton *btnUnmarkSelection;
    QTableView *grdResult;
    // The rows found (the searched dataset's columns plus "IsSelected"),
    // shown by srcSearch.
    TVLMMemoryData *mdsSearch;
    kronivo::DataSetGridModel *srcSearch;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplySelectionMode();
    void LoadResults();
    void ShowColumnCaptions();
    void AddRowItems(TfmeExpression *row);
    void actOKUpdate();

    TVLMADODataset *m_dataset = nullptr;
    TVLMFieldDefs m_fields;
    std::unique_ptr<TVLMMemoryData> m_results;
    QList<Column> m_columns;
    QList<TfmeExpression *> m_rows;
    bool m_multiSelect = false;
    TVLMConditions m_conditions;
    QLabel *m_lblLogic;
};
