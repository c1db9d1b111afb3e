#pragma once
// A grid over chosen fields of a dataset, each column shown as the window
// wants it: text, a whole number, a time of day, a date, a check box over
// two values, or a choice among named values. A row being inserted shows at
// once and takes typing like any other. Edits move the dataset to the row
// and write the field in edit state (posting is left to the window), so
// the data manager's actions see them; a view bound with bindView keeps its
// current row and the dataset's cursor together.
#include "dataset/binding/datamanager.h"
#include "dataset/rows/dataset.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>

class QAbstractItemView;
class QTableView;

namespace kronivo {

struct GridColumn {
    enum Kind { Text, Number, Time, Date, Check, Choice };
    GridColumn(QString field = {}, QString caption = {}, Kind kind = Text, bool readOnly = false)
        : field(std::move(field))
        , caption(std::move(caption))
        , kind(kind)
        , readOnly(readOnly)
    {}
    QString field;
    QString caption;
    Kind kind = Text;
    bool readOnly = false;
    QString format;                          // Time "HH:mm", Date "dd.MM.yy" unless given
    TDateTime referenceDate = 0;             // Time: the date written with the time of day
    QVariant checked = 1, unchecked = 0;     // Check
    QList<QPair<QVariant, QString>> choices; // Choice: value and text
    int width = 0;                           // pixels; 0 leaves the view's default
};

class FieldGridModel : public QAbstractTableModel, public TDataLink {
    Q_OBJECT
public:
    explicit FieldGridModel(QObject *parent = nullptr);
    ~FieldGridModel() override;

    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    void setDataManager(TVLMDataManager *manager) { m_manager = manager; }
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    int columnOf(const QString &field) const;
    void setReadOnly(bool value) { m_readOnly = value; }
    bool readOnly() const { return m_readOnly; }

    // The view's current row follows the dataset's cursor and the other
    // way round; column widths and the delegate are set on the view.
    void bindView(QAbstractItemView *view);
    // Asked before the view's cursor takes the dataset to another row;
    // false keeps the row. A window that stores one row at a time asks
    // here about that row's changes.
    void setBeforeRowChange(std::function<bool()> ask) { m_beforeRowChange = std::move(ask); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void dataSetEvent(const DataChange &change) override;
    // The text a cell shows.
    QString cellText(int row, int column) const;

private:
    QVariant cell(int row, int column) const;
    void followCursor();

    TDataSet *m_dataSet = nullptr;
    QPointer<TVLMDataManager> m_manager;
    QList<GridColumn> m_columns;
    QPointer<QAbstractItemView> m_view;
    int m_rows = 0;
    bool m_readOnly = false;
    bool m_moving = false;
    std::function<bool()> m_beforeRowChange;
};

// A list grid as the windows show one: no row numbers, the last column
// taking the rest of the width, whole rows selected one at a time.
void setListGridStyle(QTableView *view);

// Editors of the grid's columns: a time editor "HH:mm" and a choice list.
class FieldGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit FieldGridDelegate(const FieldGridModel *model, QObject *parent = nullptr);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    const FieldGridModel *m_model;
};

} // namespace kronivo
