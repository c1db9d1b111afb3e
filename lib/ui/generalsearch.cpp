/*
 * Builds a search over a TVLMADODataset from a list of condition rows and shows the hits in a
 * grid. Setup binds the dataset, links its Conditions pointer to this window's m_conditions and
 * copies the field and column lists; actSearch turns the active rows into WHERE items joined by
 * AND or OR, reopens the dataset, and LoadResults copies up to the record limit into the item
 * model. Column 0 of the model is a check column used only in multi-select mode.
 * GetSelectedRecords then returns the checked rows, or the current row in single-select mode.
 */
#include "ui/generalsearch.h"
#include "ui/expressionrow.h"
#include "ui/gridhelpers.h"
#include "ui/promptservice.h"
#include "ui/uiparameters.h"

#include "dataset/vlmadodataset.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QStandardItemModel>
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

namespace {
// Upper bound of the record limit spin box.
constexpr int kMaxRecordsCeiling = 10'000'000;
constexpr int kDefaultMaxRecords = 1000;
constexpr int kCheckColumnWidthPx = 24;

// Midnight at the start of the following day; the time part of the input is dropped.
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
    , mdsSearch(new QStandardItemModel(this))
    , m_lblLogic(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    auto *conditions = new QWidget;
    panConditions = new QVBoxLayout(conditions);
    panConditions->setContentsMargins(0, 0, 0, 0);
    // The trailing stretch keeps condition rows at the top; AddCondition inserts each new row just
    // before it.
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

    // The item data is read in actSearch: 1 selects OR, anything else AND.
    edtLogicType->addItem(QStringLiteral("AND"), 0);
    edtLogicType->addItem(QStringLiteral("OR"), 1);
    // A value of 0 with the limit on is treated as no limit by LoadResults.
    edtMaxRecs->setRange(0, kMaxRecordsCeiling);
    edtMaxRecs->setValue(kDefaultMaxRecords);
    grdResult->setModel(mdsSearch);
    grdResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Lets eventFilter turn Space on the grid into a mark toggle.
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
    // In multi-select mode a double-click does not accept, as the result there is the checked
    // rows.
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
    // The dataset must not keep pointing at m_conditions once this window is gone; a Conditions
    // pointer set elsewhere is left alone.
    if (m_dataset && m_dataset->Conditions == &m_conditions)
        m_dataset->Conditions = nullptr;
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
}

void TfrmGeneralSearch2::Setup(TVLMADODataset *dataset, const kronivo::SearchFields &fields, const QList<Column> &columns)
{
    // The link moves from the old dataset to the new one under the same rule as in the destructor.
    if (m_dataset && m_dataset->Conditions == &m_conditions)
        m_dataset->Conditions = nullptr;
    m_dataset = dataset;
    if (m_dataset)
        m_dataset->Conditions = &m_conditions;
    m_fields = fields;
    m_columns = columns;
    // Existing rows are pointed at the new copy of the field list; the old results are cleared,
    // which also disables OK.
    for (TfmeExpression *row : m_rows)
        row->SetFieldDefs(&m_fields);
    mdsSearch->clear();
    actOKUpdate();
}

TfmeExpression *TfrmGeneralSearch2::AddCondition(const QString &fieldName)
{
    auto *row = new TfmeExpression;
    row->SetFieldDefs(&m_fields);
    QString name = fieldName;
    // Without a name the row starts on the first search field; with no fields it stays empty, and
    // actSearch later switches it off.
    if (name.isEmpty() && !m_fields.items.isEmpty())
        name = m_fields.items.first().fieldName;
    row->SetFieldName(name);
    row->SetActive(true);
    connect(row, &TfmeExpression::deleteRequested, this, &TfrmGeneralSearch2::RemoveCondition);
    panConditions->insertWidget(panConditions->count() - 1, row);
    m_rows.append(row);
    return row;
}

void TfrmGeneralSearch2::RemoveCondition(TfmeExpression *row)
{
    m_rows.removeAll(row);
    row->hide();
    // Deleted later because the request can come from the row's own signal, still running inside
    // it.
    row->deleteLater();
}

void TfrmGeneralSearch2::ClearConditions()
{
    // Iterates a copy, since RemoveCondition removes from m_rows.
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
    grdResult->setSelectionMode(m_multiSelect ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    panSelectionHelper->setVisible(m_multiSelect);
    const int check = FindGridColumnByFieldName(mdsSearch, QString::fromLatin1(kronivo::kSelectionColumn));
    if (check >= 0) {
        grdResult->setColumnHidden(check, !m_multiSelect);
        grdResult->setColumnWidth(check, kCheckColumnWidthPx);
    }
}

// A row adds one WHERE item, or two for a whole day of a date field.
void TfrmGeneralSearch2::AddRowItems(TfmeExpression *row)
{
    // Item names are Search plus the current item count, e.g. Search2 when two items exist, so
    // they stay distinct within one search.
    TWHEREItems &items = m_conditions.WHEREItems;
    const QString field = row->GetFieldName();
    const QVariant value = row->Value();
    const TVLMCompareType type = row->CompareType();
    const QString name = QStringLiteral("Search%1").arg(items.Count());
    // Non-date rows are copied through with their own comparison.
    if (row->Kind() != TfmeExpression::vkDateTime) {
        items.AddItem(name, value, type).SetFieldName(field);
        return;
    }
    switch (type) {
    // Equal to day D becomes the range from the entered value up to, but not including, midnight
    // after D.
    case ctEqual:
        items.AddItem(name, value, ctMoreThanAndEqual).SetFieldName(field);
        items.AddItem(name + QStringLiteral("_end"), nextDay(value), ctLessThan).SetFieldName(field);
        break;
    // At most D becomes before midnight after D, so every time on D matches.
    case ctLessThanAndEqual:
        items.AddItem(name, nextDay(value), ctLessThan).SetFieldName(field);
        break;
    // After D becomes from midnight after D on, so no time on D matches.
    case ctMoreThan:
        items.AddItem(name, nextDay(value), ctMoreThanAndEqual).SetFieldName(field);
        break;
    default:
        items.AddItem(name, value, type).SetFieldName(field);
        break;
    }
}

bool TfrmGeneralSearch2::actSearch()
{
    if (!m_dataset)
        return false;
    // Closed first so the new logic and items take effect on the next open.
    m_dataset->close();
    m_conditions.WHEREItems.SetLogicType(edtLogicType->currentData().toInt() == 1 ? lgtOr : lgtAnd);
    // Asks only when SearchNeedsConfirmation says the limit settings call for it; Cancel returns
    // false with the old items left in place.
    if (kronivo::SearchNeedsConfirmation(chkLimitRecords->isChecked(), edtMaxRecs->value())
        && !kronivo::confirmOkCancel(tr("ข้อมูลจะแสดงทั้งหมด ซึ่งอาจใช้เวลานาน") + QLatin1Char('\n')
                                     + tr("กรุณากด OK เพื่อยืนยัน หรือกด Cancel และกลับไปเลือกเงื่อนไข")))
        return false;
    // The items are rebuilt from scratch on every search.
    m_conditions.WHEREItems.Clear();
    for (TfmeExpression *row : m_rows) {
        // A row with no field is switched off for good, not just skipped this time.
        if (row->GetFieldName().isEmpty())
            row->SetActive(false);
        if (row->IsActive())
            AddRowItems(row);
    }
    m_dataset->open();
    LoadResults();
    return true;
}

void TfrmGeneralSearch2::LoadResults()
{
    // 0 means unlimited, both when the box is unchecked and when it holds 0.
    const int limit = chkLimitRecords->isChecked() ? edtMaxRecs->value() : 0;
    mdsSearch->clear();
    const int fields = m_dataset->fieldCount();
    // Column 0 is the check column, so dataset field f sits in model column f + 1.
    mdsSearch->setColumnCount(fields + 1);
    mdsSearch->setHeaderData(0, Qt::Horizontal, QString(QChar(0x2713)));
    // The FieldNameRole tag is what FindGridColumnByFieldName looks for, while the displayed
    // header is a check mark.
    mdsSearch->setHeaderData(0, Qt::Horizontal, QString::fromLatin1(kronivo::kSelectionColumn), kronivo::FieldNameRole);
    for (int f = 0; f < fields; ++f) {
        const QString name = m_dataset->field(f)->fieldName();
        QString caption = name;
        // Caption order: the field name, then the search field's label, then the last matching
        // column caption, compared without case.
        if (const kronivo::SearchField *info = m_fields.find(name); info && !info->displayLabel.isEmpty())
            caption = info->displayLabel;
        for (const Column &column : m_columns) {
            if (column.fieldName.compare(name, Qt::CaseInsensitive) == 0 && !column.caption.isEmpty())
                caption = column.caption;
        }
        mdsSearch->setHeaderData(f + 1, Qt::Horizontal, caption);
        mdsSearch->setHeaderData(f + 1, Qt::Horizontal, name, kronivo::FieldNameRole);
    }
    int loaded = 0;
    // Example: with the limit at 1000 and 5000 matching records, the loop stops once loaded
    // reaches 1000.
    for (m_dataset->first(); !m_dataset->eof() && (limit <= 0 || loaded < limit); m_dataset->next(), ++loaded) {
        QList<QStandardItem *> cells;
        auto *check = new QStandardItem;
        check->setCheckable(true);
        cells.append(check);
        for (int f = 0; f < fields; ++f) {
            auto *cell = new QStandardItem;
            cell->setData(m_dataset->field(f)->value(), Qt::DisplayRole);
            cells.append(cell);
        }
        mdsSearch->appendRow(cells);
    }
    for (int f = 0; f < fields; ++f) {
        // With no columns given, every field is shown; otherwise only fields named in m_columns.
        bool shown = m_columns.isEmpty();
        for (const Column &column : m_columns)
            shown = shown || column.fieldName.compare(m_dataset->field(f)->fieldName(), Qt::CaseInsensitive) == 0;
        grdResult->setColumnHidden(f + 1, !shown);
    }
    // clear() dropped the old columns, so the check column's visibility and width are set again.
    ApplySelectionMode();
    // Column 1 is the first data column, giving single-select mode a current row for OK and
    // double-click.
    if (mdsSearch->rowCount() > 0)
        grdResult->setCurrentIndex(mdsSearch->index(0, 1));
    actOKUpdate();
}

int TfrmGeneralSearch2::ResultCount() const
{
    return mdsSearch->rowCount();
}

void TfrmGeneralSearch2::MarkSelection(int mode)
{
    MarkSelectedRows(grdResult, kronivo::MarkMode(mode));
}

kronivo::SearchRows TfrmGeneralSearch2::GetSelectedRecords() const
{
    kronivo::SearchRows selection;
    // Field names come from the headers' FieldNameRole, skipping the check column, so each row
    // lists its values in this order.
    for (int c = 1; c < mdsSearch->columnCount(); ++c)
        selection.fields.append(mdsSearch->headerData(c, Qt::Horizontal, kronivo::FieldNameRole).toString());
    auto takeRow = [&](int row) {
        QVariantList values;
        for (int c = 1; c < mdsSearch->columnCount(); ++c)
            values.append(mdsSearch->item(row, c)->data(Qt::DisplayRole));
        selection.rows.append(values);
    };
    // Multi-select takes the checked rows and single-select only the current row; either may
    // return no rows.
    if (m_multiSelect) {
        for (int row = 0; row < mdsSearch->rowCount(); ++row) {
            if (mdsSearch->item(row, 0)->checkState() == Qt::Checked)
                takeRow(row);
        }
    } else if (grdResult->currentIndex().isValid()) {
        takeRow(grdResult->currentIndex().row());
    }
    return selection;
}

void TfrmGeneralSearch2::actOKUpdate()
{
    btnOK->setEnabled(mdsSearch->rowCount() > 0);
}

void TfrmGeneralSearch2::actOK()
{
    // With nothing to pick, OK does nothing, matching its disabled state.
    if (mdsSearch->rowCount() == 0)
        return;
    // Modal or hidden, or with no OnOK callback, the dialog closes with accept; otherwise, shown
    // non-modally, the callback decides.
    if (!isVisible() || testAttribute(Qt::WA_ShowModal) || !OnOK)
        accept();
    else
        OnOK();
}

void TfrmGeneralSearch2::actCancel()
{
    // Cancel follows the same split as OK, except that visibility is not checked.
    if (testAttribute(Qt::WA_ShowModal) || !OnCancel)
        reject();
    else
        OnCancel();
}

bool TfrmGeneralSearch2::eventFilter(QObject *watched, QEvent *event)
{
    // In multi-select mode, Space on the grid toggles the marks of the selected rows and is
    // consumed; everything else goes on to the base filter.
    if (watched == grdResult && event->type() == QEvent::KeyPress && m_multiSelect
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        MarkSelection(kronivo::mmToggle);
        return true;
    }
    return TVLMBasicForm::eventFilter(watched, event);
}
