/*
 * The combo lists every layout as "ViewName (StoredName)", with its index in the view list as item
 * data. Choosing one shows its columns in the grid and calls the select handler. New and edit both
 * go through EditDataView, after which the change handler decides whether the result is kept.
 * While FillViews rebuilds the combo, m_filling makes the combo's index signal do nothing, and
 * FillViews updates the grid itself without calling the select handler.
 */
#include "ledgerdesk/export/columnviewlist.h"

#include "ledgerdesk/export/columndesigner.h"
#include "ledgerdesk/export/columnlistform.h"
#include "ledgerdesk/export/dataview.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

TfrmColumnViewList::TfrmColumnViewList(QWidget *parent)
    : TVLMBasicForm(parent)
    , cbViews(new QComboBox)
    , actNewDataView(new QAction(this))
    , actEditDataView(new QAction(this))
    , frmColumns(makeForm<TfrmColumnList>())
    , lblViews(new QLabel)
    , btnNew(new QToolButton)
    , btnEdit(new QToolButton)
    , grpColumns(new QGroupBox)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(lblViews);
    top->addWidget(cbViews, 1);
    layout->addLayout(top);
    auto *buttons = new QHBoxLayout;
    btnNew->setDefaultAction(actNewDataView);
    btnEdit->setDefaultAction(actEditDataView);
    // Both buttons show text only and take their caption and enabled state from their actions.
    for (QToolButton *b : {btnNew, btnEdit}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    auto *columns = new QVBoxLayout(grpColumns);
    columns->setContentsMargins(2, 2, 2, 2);
    frmColumns->setParent(grpColumns, Qt::Widget);
    columns->addWidget(frmColumns);
    layout->addWidget(grpColumns, 1);

    // Index changes during a refill are ignored; FillViews sets the grid itself afterwards.
    connect(cbViews, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            viewChosen();
    });
    connect(actNewDataView, &QAction::triggered, this, &TfrmColumnViewList::NewDataView);
    connect(actEditDataView, &QAction::triggered, this, &TfrmColumnViewList::EditSelectedView);
}

void TfrmColumnViewList::Translate()
{
    lblViews->setText(tr("รูปแบบ"));
    actNewDataView->setText(tr("สร้างรูปแบบใหม่"));
    actEditDataView->setText(tr("แก้ไขรูปแบบ"));
    grpColumns->setTitle(tr("คอลัมน์"));
}

void TfrmColumnViewList::SetViewList(TVLMDataViewList *list)
{
    m_views = list;
    FillViews();
}

void TfrmColumnViewList::FillViews()
{
    const int previous = cbViews->currentIndex();
    m_filling = true;
    cbViews->clear();
    const int count = m_views ? m_views->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const TVLMDataView *view = m_views->GetItem(i);
        cbViews->addItem(QStringLiteral("%1 (%2)").arg(view->ViewName(), view->StoredName()), i);
    }
    // The old choice stays while it is still in range, else the first layout, or none for an empty
    // list: a previous index of 4 with 3 layouts gives 0.
    cbViews->setCurrentIndex(previous >= 0 && previous < count ? previous : (count > 0 ? 0 : -1));
    m_filling = false;
    // The grid is updated without calling the select handler; SelectView is the way to report it.
    frmColumns->SetList(GetSelectedView() ? GetSelectedView()->Columns() : nullptr);
    actEditDataView->setEnabled(GetSelectedView() != nullptr);
}

TVLMDataView *TfrmColumnViewList::GetSelectedView() const
{
    // The item data, not the combo position, is the list index; with nothing chosen it is -1,
    // which IsValidIndex rejects.
    const int index = cbViews->currentIndex() >= 0 ? cbViews->currentData().toInt() : -1;
    return m_views && m_views->IsValidIndex(index) ? m_views->GetItem(index) : nullptr;
}

void TfrmColumnViewList::SelectView(int index)
{
    // The first layout of a list is chosen as the list is filled, without a
    // word to whoever follows the choice: they hear of it here.
    if (cbViews->currentIndex() == index)
        viewChosen();
    else
        cbViews->setCurrentIndex(index);
}

void TfrmColumnViewList::viewChosen()
{
    TVLMDataView *view = GetSelectedView();
    frmColumns->SetList(view ? view->Columns() : nullptr);
    actEditDataView->setEnabled(view != nullptr);
    if (m_onSelect)
        m_onSelect(view);
}

void TfrmColumnViewList::NewDataView()
{
    if (!m_views)
        return;
    // The new layout stays owned here until the list takes it, so a cancel, a refusal or a failed
    // Add destroys it.
    auto view = std::make_unique<TVLMDataView>();
    if (!EditDataView(view.get(), m_sourceColumns, m_previewData, this))
        return;
    // The handler sees the new layout before it is in the list; a refusal leaves the list
    // unchanged.
    if (m_onChange && !m_onChange(view.get()))
        return;
    TVLMDataView *added = view.get();
    if (m_views->Add(added, true) < 0)
        return;
    // Ownership passes to the list only after Add succeeded.
    view.release();
    FillViews();
    // SelectView reports the new choice even when the combo index did not move.
    SelectView(m_views->IndexOf(added));
}

void TfrmColumnViewList::EditSelectedView()
{
    TVLMDataView *view = GetSelectedView();
    if (!view)
        return;
    // The designer changes the view itself on OK, so its content is copied first to be put back if
    // the handler refuses.
    TVLMDataView stored;
    stored.Assign(view);
    if (!EditDataView(view, m_sourceColumns, m_previewData, this))
        return;
    // With no handler every edit is kept.
    const bool kept = !m_onChange || m_onChange(view);
    if (!kept) {
        // The view's current dataset is taken before the restore and set again after it, so the
        // restored layout stays bound to the same dataset.
        TDataSet *dataSet = view->DataSet();
        view->Assign(&stored);
        view->SetDataSet(dataSet);
    }
    // The names may have changed, so the combo is filled again, and the grid is refreshed for
    // column changes.
    FillViews();
    frmColumns->RefreshList();
    // The select handler is called only after a restore, when the layout shown went back to its
    // stored content.
    if (!kept && m_onSelect)
        m_onSelect(view);
}
