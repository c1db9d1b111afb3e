/*
 * Runs a search dialog. The user builds condition rows, and a search turns the active rows into
 * WHERE items on a condition object that the searched dataset points at, reopens the dataset, and
 * copies the rows found into an in-memory results dataset shown in the grid. Setup attaches the
 * condition object to the dataset and detaches it from any previous one, which the destructor also
 * does. The results carry an extra integer selection column that serves as marks in multi-select
 * mode, where OK returns every marked row; in single-select mode, OK returns the current row.
 */
#include "ui/search/generalsearch.h"
#include "ui/forms/datasetgridmodel.h"
#include "ui/forms/gridhelpers.h"
#include "ui/prompts/promptservice.h"
#include "ui/search/expressionrow.h"
#include "ui/uiparameters.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {
// The spin box also allows 0, which LoadResults treats as no limit.
constexpr int kMaxRecordsCeiling = 10'000'000;
constexpr int kDefaultMaxRecords = 1000;
constexpr int kCheckColumnWidthPx = 24;

// Midnight of the following day, e.g. 5 March 14:30 gives 6 March 00:00; it serves as the
// exclusive end of a whole-day range.
QVariant nextDay(const QVariant &day)
{
    return QDateTime(day.toDateTime().date().addDays(1), QTime(0, 0));
}
} // namespace

TfrmGeneralSearch2::TfrmGeneralSearch2(QWidget *parent)
    : TVLMBasicForm(parent)
    , btnAddCondition(new QPushButton(this))
    , btnDeleteAllCond(new QPushButton(this))
    , btnStartSearch(new QPushButton(this))
    , edtLogicType(new QComboBox(this))
    , chkLimitRecords(new QCheckBox(this))
    , edtMaxRecs(new QSpinBox(this))
    , btnOK(new QPushButton(this))
    , btnCancel(new QPushButton(this))
    , panSelectionHelper(new QWidget(this))
    , btnMarkSelection(new QPushButton(panSelectionHelper))
    , btnUnmarkSelection(new QPushButton(panSelectionHelper))
    , grdResult(new QTableView(this))
    , mdsSearch(nullptr)
    , srcSearch(nullptr)
    , m_results(std::make_unique<TVLMMemoryData>())
    , m_lblLogic(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    auto *conditions = new QWidget;
    panConditions = new QVBoxLayout(conditions);
    panConditions->setContentsMargins(0, 0, 0, 0);
    // The stretch always stays last; AddCondition inserts rows before it so they pack at the top.
    panConditions->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(conditions);
    scroll->setWidgetResizable(true);
    scroll->setMaximumHeight(150);
    layout->addWidget(scroll);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_lblLogic);
    bar->addWidget(edtLogicType);
    bar->addWidget(btnAddCondition);
    bar->addWidget(btnDeleteAllCond);
    bar->addWidget(chkLimitRecords);
    bar->addWidget(edtMaxRecs);
    bar->addStretch();
    bar->addWidget(btnStartSearch);
    layout->addLayout(bar);

    auto *helper = new QHBoxLayout(panSelectionHelper);
    helper->setContentsMargins(0, 0, 0, 0);
    helper->addWidget(btnMarkSelection);
    helper->addWidget(btnUnmarkSelection);
    helper->addStretch();
    layout->addWidget(panSelectionHelper);
    layout->addWidget(grdResult, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // mdsSearch is a non-owning pointer to the results held by m_results, and the grid model reads
    // from it.
    mdsSearch = m_results.get();
    srcSearch = new kronivo::DataSetGridModel(mdsSearch, this);
    // LoadResults appends a column with this same name to every result set, and the model is told
    // that column holds the marks.
    srcSearch->setCheckField(QString::fromLatin1(kronivo::kSelectionColumn));

    // Item data 1 means OR; actSearch reads this data, not the text.
    edtLogicType->addItem(QStringLiteral("AND"), 0);
    edtLogicType->addItem(QStringLiteral("OR"), 1);
    edtMaxRecs->setRange(0, kMaxRecordsCeiling);
    edtMaxRecs->setValue(kDefaultMaxRecords);
    grdResult->setModel(srcSearch);
    grdResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The filter lets Space toggle marks in multi-select mode; see eventFilter.
    grdResult->installEventFilter(this);
    resize(kronivo::ui::kSearchDialogWidthPx, 460);

    connect(btnAddCondition, &QPushButton::clicked, this, [this] { AddCondition(); });
    connect(btnDeleteAllCond, &QPushButton::clicked, this, &TfrmGeneralSearch2::ClearConditions);
    connect(btnStartSearch, &QPushButton::clicked, this, &TfrmGeneralSearch2::actSearch);
    connect(btnMarkSelection, &QPushButton::clicked, this, [this] { MarkSelection(kronivo::mmMark); });
    connect(btnUnmarkSelection, &QPushButton::clicked, this, [this] { MarkSelection(kronivo::mmUnmark); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmGeneralSearch2::actOK);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmGeneralSearch2::actCancel);
    connect(chkLimitRecords, &QCheckBox::toggled, edtMaxRecs, &QWidget::setEnabled);
    // In multi-select mode a double click does nothing here, so rows are chosen through the marks.
    connect(grdResult, &QTableView::doubleClicked, this, [this] {
        if (!m_multiSelect)
            actOK();
    });
    SetLimitRecords(true);
    ApplySelectionMode();
    actOKUpdate();
}

TfrmGeneralSearch2::~TfrmGeneralSearch2()
{
    // The dataset must not keep pointing at this dialog's conditions after the dialog is gone; the
    // pointer is cleared only if it still points at them.
    if (m_dataset && m_dataset->Conditions == &m_conditions)
        m_dataset->Conditions = nullptr;
    // The model leaves the results dataset before that goes.
    grdResult->setModel(nullptr);
    // QObject children are deleted only by the base destructor, which runs after m_results is
    // destroyed, so the model is deleted here while the results it reads still exist.
    delete srcSearch;
}

void TfrmGeneralSearch2::Translate()
{
    setWindowTitle(tr("ค้นหา"));
    m_lblLogic->setText(tr("เลือกที่"));
    btnAddCondition->setText(tr("เพิ่มเงื่อนไข"));
    btnDeleteAllCond->setText(tr("ลบเงื่อนไขหมด"));
    btnStartSearch->setText(tr("เริ่มค้นหา"));
    chkLimitRecords->setText(tr("จำกัดแถวข้อมูลที่"));
    btnOK->setText(tr("ตกลง"));
    btnCancel->setText(tr("ยกเลิก"));
    btnMarkSelection->setText(tr("เลือกที่ Highlight"));
    btnUnmarkSelection->setText(tr("เอาออก"));
    for (TfmeExpression *row : m_rows)
        row->Retranslate();
    ShowColumnCaptions();
    // Column widths are refit only when results are shown, since the translated captions may
    // change them.
    if (mdsSearch && mdsSearch->active())
        grdResult->resizeColumnsToContents();
}

void TfrmGeneralSearch2::Setup(const TVLMSearchDef &searchDef)
{
    // Missing field definitions become an empty set, and the grid view's columns are copied into a
    // list.
    Setup(searchDef.SearchDS, searchDef.FieldDefs ? *searchDef.FieldDefs : TVLMFieldDefs(),
          QList<Column>(searchDef.GridView.begin(), searchDef.GridView.end()));
}

void TfrmGeneralSearch2::Setup(TVLMADODataset *dataset, const TVLMFieldDefs &fields, const QList<Column> &columns)
{
    // The previous dataset is detached first, and only if it still points at these conditions.
    if (m_dataset && m_dataset->Conditions == &m_conditions)
        m_dataset->Conditions = nullptr;
    m_dataset = dataset;
    // From here on, the dataset's condition object is m_conditions, which actSearch refills before
    // each open.
    if (m_dataset)
        m_dataset->Conditions = &m_conditions;
    m_fields = fields;
    m_columns = columns;
    // Rows keep their chosen field across the switch; a row whose field the new definitions lack
    // shows no field until the field returns.
    for (TfmeExpression *row : m_rows)
        row->SetFieldDefs(&m_fields);
    // The previous dataset's results are closed, and OK is updated to match.
    mdsSearch->close();
    actOKUpdate();
}

TfmeExpression *TfrmGeneralSearch2::AddCondition(const QString &fieldName)
{
    auto *row = new TfmeExpression;
    row->SetFieldDefs(&m_fields);
    QString name = fieldName;
    // Without a name, the row starts on the first defined field; with no definitions it has no
    // field, and actSearch switches it off.
    if (name.isEmpty() && !m_fields.FieldItems.empty())
        name = m_fields.FieldItems.front().FieldName;
    row->SetFieldName(name);
    row->SetActive(true);
    connect(row, &TfmeExpression::deleteRequested, this, &TfrmGeneralSearch2::RemoveCondition);
    // Inserted just before the trailing stretch.
    panConditions->insertWidget(panConditions->count() - 1, row);
    m_rows.append(row);
    return row;
}

void TfrmGeneralSearch2::RemoveCondition(TfmeExpression *row)
{
    m_rows.removeAll(row);
    // Hidden at once but deleted later, because the request arrives from a signal of the row's own
    // delete button.
    row->hide();
    row->deleteLater();
}

void TfrmGeneralSearch2::ClearConditions()
{
    // Iterates a copy because RemoveCondition removes rows from m_rows.
    for (TfmeExpression *row : QList<TfmeExpression *>(m_rows))
        RemoveCondition(row);
}

void TfrmGeneralSearch2::SetLimitRecords(bool value)
{
    chkLimitRecords->setChecked(value);
    edtMaxRecs->setEnabled(value);
}

void TfrmGeneralSearch2::SetMaxRecords(int value)
{
    edtMaxRecs->setValue(value);
}

void TfrmGeneralSearch2::SetLogicOr(bool value)
{
    edtLogicType->setCurrentIndex(value ? 1 : 0);
}

void TfrmGeneralSearch2::SetMultiSelect(bool value)
{
    m_multiSelect = value;
    ApplySelectionMode();
}

void TfrmGeneralSearch2::ApplySelectionMode()
{
    grdResult->setSelectionMode(m_multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    panSelectionHelper->setVisible(m_multiSelect);
    const int check = srcSearch->checkColumn();
    if (check >= 0) {
        // The selection column shows only in multi-select mode; LoadResults calls this again once
        // a result set provides that column.
        grdResult->setColumnHidden(check, !m_multiSelect);
        grdResult->setColumnWidth(check, kCheckColumnWidthPx);
    }
}

// A row adds one WHERE item, or two for a whole day of a date field.
void TfrmGeneralSearch2::AddRowItems(TfmeExpression *row)
{
    TWHEREItems &items = m_conditions.WHEREItems;
    const QString field = row->GetFieldName();
    const QVariant value = row->Value();
    const TVLMCompareType type = row->CompareType();
    // Names count the items already added, e.g. Search0, Search1; the second item of a whole-day
    // range adds _end to the same name.
    const QString name = QStringLiteral("Search%1").arg(items.Count());
    if (row->Kind() != TfmeExpression::vkDateTime) {
        items.AddItem(name, value, type).SetFieldName(field);
        return;
    }
    // Date values are midnights, so for 5 March: Equal gives >= 5 March and < 6 March,
    // LessThanAndEqual gives < 6 March, MoreThan gives >= 6 March, and other types such as
    // LessThan stay as they are.
    switch (type) {
    case ctEqual:
        items.AddItem(name, value, ctMoreThanAndEqual).SetFieldName(field);
        items.AddItem(name + QStringLiteral("_end"), nextDay(value), ctLessThan).SetFieldName(field);
        break;
    case ctLessThanAndEqual: items.AddItem(name, nextDay(value), ctLessThan).SetFieldName(field); break;
    case ctMoreThan: items.AddItem(name, nextDay(value), ctMoreThanAndEqual).SetFieldName(field); break;
    default: items.AddItem(name, value, type).SetFieldName(field); break;
    }
}

bool TfrmGeneralSearch2::actSearch()
{
    if (!m_dataset)
        return false;
    // The dataset is closed before its conditions change, and it stays closed if the confirmation
    // is refused.
    m_dataset->close();
    m_conditions.WHEREItems.SetLogicType(edtLogicType->currentData().toInt() == 1 ? lgtOr : lgtAnd);
    // When the limit settings call for confirmation, refusing returns false before any items
    // change, and the previous results stay in the grid.
    if (kronivo::SearchNeedsConfirmation(chkLimitRecords->isChecked(), edtMaxRecs->value())
        && !kronivo::confirmOkCancel(tr("ข้อมูลจะแสดงทั้งหมด ซึ่งอาจใช้เวลานาน") + QLatin1Char('\n')
                                     + tr("กรุณากด OK เพื่อยืนยัน หรือกด Cancel และกลับไปเลือกเงื่อนไข")))
        return false;
    // Items are rebuilt from the rows on every search.
    m_conditions.WHEREItems.Clear();
    for (TfmeExpression *row : m_rows) {
        // A row with no field is switched off, visibly, so it adds no item.
        if (row->GetFieldName().isEmpty())
            row->SetActive(false);
        if (row->IsActive())
            AddRowItems(row);
    }
    m_dataset->open();
    LoadResults();
    return true;
}

// The result columns' captions in the language of the moment: the grid
// view's caption, else the searchable field's label, else the dataset's.
void TfrmGeneralSearch2::ShowColumnCaptions()
{
    if (!m_dataset || !mdsSearch || !mdsSearch->active())
        return;
    // Only columns present in both datasets get captions; the extra selection column keeps its own
    // name.
    const int fields = std::min(m_dataset->fieldCount(), mdsSearch->fieldCount());
    for (int f = 0; f < fields; ++f) {
        const TField *source = m_dataset->field(f);
        QString caption = source->displayName();
        // The field's label replaces the display name only when the field has a label source or a
        // non-empty display label.
        if (const TFieldInfo *info = m_fields.FindFieldInfo(source->fieldName());
            info && (info->LabelSource || !info->DisplayLabel.isEmpty()))
            caption = info->Label();
        // A matching grid column with a non-empty label wins; if several columns match, the last
        // one does.
        for (const Column &column : m_columns) {
            if (column.FieldName.compare(source->fieldName(), Qt::CaseInsensitive) == 0 && !column.Label().isEmpty())
                caption = column.Label();
        }
        mdsSearch->field(f)->setDisplayLabel(caption);
    }
    // The labels were set on the dataset behind the model, so the grid is told that every header
    // caption changed.
    if (srcSearch->columnCount() > 0)
        emit srcSearch->headerDataChanged(Qt::Horizontal, 0, srcSearch->columnCount() - 1);
}

// The results are a copy of the rows found, so the searched dataset can be
// searched again (or freed with its module) while the choice is being made.
void TfrmGeneralSearch2::LoadResults()
{
    // 0 means no limit, either because the box is unchecked or because its value is 0.
    const int limit = chkLimitRecords->isChecked() ? edtMaxRecs->value() : 0;
    const int fields = m_dataset->fieldCount();
    mdsSearch->disableControls();
    mdsSearch->close();
    mdsSearch->FieldDefs.clear();
    for (int f = 0; f < fields; ++f) {
        TFieldDef def = m_dataset->field(f)->def();
        // The copy only holds found values, so auto-increment, read-only, required and default
        // settings are cleared so that appending and posting each value is not held back by them.
        def.autoIncrement = false;
        def.readOnly = false;
        def.required = false;
        def.defaultExpression = QVariant();
        mdsSearch->FieldDefs.push_back(def);
    }
    TFieldDef check(QString::fromLatin1(kronivo::kSelectionColumn), TFieldType::ftInteger);
    // Each copied row starts unmarked (0); GetSelectedRecords takes the rows marked 1.
    check.defaultExpression = 0;
    mdsSearch->FieldDefs.push_back(check);
    mdsSearch->open();

    ShowColumnCaptions();
    int loaded = 0;
    // Stops at the end or after limit rows; e.g. with limit 1000, a 5000-row result copies only
    // the first 1000.
    for (m_dataset->first(); !m_dataset->eof() && (limit <= 0 || loaded < limit); m_dataset->next(), ++loaded) {
        mdsSearch->append();
        for (int f = 0; f < fields; ++f)
            mdsSearch->field(f)->setValue(m_dataset->field(f)->value());
        mdsSearch->post();
    }
    mdsSearch->first();
    mdsSearch->enableControls();

    // The grid view's columns, in its order; the dataset's others hidden.
    QHeaderView *header = grdResult->horizontalHeader();
    for (int f = 0; f < fields; ++f) {
        // With no grid view, every field is shown; otherwise only the fields it names are shown,
        // matched without regard to case.
        bool shown = m_columns.isEmpty();
        for (const Column &column : m_columns)
            shown = shown || column.FieldName.compare(m_dataset->field(f)->fieldName(), Qt::CaseInsensitive) == 0;
        grdResult->setColumnHidden(f, !shown);
    }
    // Each grid column is moved to its place in turn, so the shown columns follow the grid view's
    // order; names not found in the results are skipped.
    for (int place = 0; place < m_columns.size(); ++place) {
        if (const TField *field = mdsSearch->findField(m_columns[place].FieldName))
            header->moveSection(header->visualIndex(field->index()), place);
    }
    // Rerun now that the results have the selection column.
    ApplySelectionMode();
    grdResult->resizeColumnsToContents();
    // The first row becomes current, so in single-select mode OK can return it at once.
    if (ResultCount() > 0)
        grdResult->setCurrentIndex(srcSearch->index(0, 0));
    actOKUpdate();
}

int TfrmGeneralSearch2::ResultCount() const
{
    // Any negative count is taken as 0.
    return std::max(0, mdsSearch->recordCount());
}

void TfrmGeneralSearch2::MarkSelection(int mode)
{
    MarkSelectedRows(grdResult, kronivo::MarkMode(mode));
}

kronivo::SearchRows TfrmGeneralSearch2::GetSelectedRecords() const
{
    kronivo::SearchRows selection;
    if (ResultCount() == 0)
        return selection;
    const int check = srcSearch->checkColumn();
    // The names leave out the selection column, so each returned row lines up with them.
    for (int c = 0; c < mdsSearch->fieldCount(); ++c) {
        if (c != check)
            selection.fields.append(mdsSearch->field(c)->fieldName());
    }
    auto takeRow = [&](int row) {
        QVariantList values;
        for (int c = 0; c < mdsSearch->fieldCount(); ++c) {
            if (c != check)
                values.append(mdsSearch->valueAt(row, c));
        }
        selection.rows.append(values);
    };
    if (m_multiSelect) {
        for (int row = 0; row < ResultCount(); ++row) {
            // Multi-select returns the rows marked 1, in result order, whatever rows the grid
            // highlights.
            if (mdsSearch->valueAt(row, check).toInt() == 1)
                takeRow(row);
        }
    } else if (grdResult->currentIndex().isValid()) {
        // Single-select returns only the current row; with no current row, the selection is empty.
        takeRow(grdResult->currentIndex().row());
    }
    return selection;
}

void TfrmGeneralSearch2::actOKUpdate()
{
    btnOK->setEnabled(ResultCount() > 0);
}

void TfrmGeneralSearch2::actOK()
{
    if (ResultCount() == 0)
        return;
    // The dialog closes with accept when it is modal, hidden or has no OK handler; otherwise OnOK
    // handles the choice and the dialog stays open.
    if (!isVisible() || testAttribute(Qt::WA_ShowModal) || !OnOK)
        accept();
    else
        OnOK();
}

void TfrmGeneralSearch2::actCancel()
{
    // Unlike OK, this does not check visibility: a non-modal dialog with an OnCancel handler
    // always calls the handler.
    if (testAttribute(Qt::WA_ShowModal) || !OnCancel)
        reject();
    else
        OnCancel();
}

bool TfrmGeneralSearch2::eventFilter(QObject *watched, QEvent *event)
{
    // In multi-select mode, Space toggles the marks of the highlighted rows and is consumed, so
    // the view does not handle it too.
    if (watched == grdResult && event->type() == QEvent::KeyPress && m_multiSelect
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        MarkSelection(kronivo::mmToggle);
        return true;
    }
    return TVLMBasicForm::eventFilter(watched, event);
}
