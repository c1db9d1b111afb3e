#pragma once
// A grid of the columns of one layout (or of the columns a designer
// offers): the display name and the width, whole rows selected.
#include "ledgerdesk/export/columnlist.h"

#include "ui/forms/vlmbasicform.h"
#include "ui/forms/vlmcxlistdatasource.h"

#include <functional>

class QTableView;

class TVLMcxdsColumns : public TVLMcxListDatasource {
    Q_OBJECT
public:
    enum ColumnId { ciCaption = 0, ciDisplayName = 1, ciFieldName = 2, ciWidth = 3, ciFormatType = 4 };
    using TVLMcxListDatasource::TVLMcxListDatasource;

    QVariant GetItemValue(TVLMPersistent *item, int columnId) const override;
    void SetItemValue(TVLMPersistent *item, int columnId, const QVariant &value) override;
};

class TfrmColumnList : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmColumnList(QWidget *parent = nullptr);
    void Translate() override;

    void SetList(TVLMColumnList *list);
    // Nil also once the list has gone.
    TVLMColumnList *List() const;
    // Nothing when no row is focused.
    TVLMColumn *GetFocusedColumn() const;
    int FocusedIndex() const;
    void FocusIndex(int index);
    void RefreshList();
    // Called with the previously focused record whenever the focus moves.
    void SetOnFocusChange(std::function<void(int previous)> handler) { m_onFocusChange = std::move(handler); }

    QTableView *grdColumns;
    TVLMcxdsColumns *dsColumns;

private:
    std::function<void(int)> m_onFocusChange;
};
