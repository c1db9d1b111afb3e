#pragma once
// Helpers for grids (QTableView over item models) and editors: columns are
// found by the field name a model stores in its header under FieldNameRole.
#include <QtCore/QVariant>
#include <QtGui/QIcon>

class QAbstractItemModel;
class QAbstractItemView;
class QCalendarWidget;
class QComboBox;
class QHeaderView;

namespace kronivo {

// Header data role holding the field name a column shows.
inline constexpr int FieldNameRole = Qt::UserRole + 101;
// The column of the check marks of a multi-select grid.
inline constexpr const char *kSelectionColumn = "IsSelected";

enum MarkMode { mmUnmark = 0, mmMark = 1, mmToggle = 3 };

class DateBox;

} // namespace kronivo

// The column bound to the field (by FieldNameRole, else the header text);
// -1 when none.
int FindGridColumnByFieldName(const QAbstractItemModel *model, const QString &fieldName);
// Writes the "IsSelected" mark of every selected row: 0, 1, or toggled (a
// null or any value other than 1 becomes 1, 1 becomes 0). Answers the rows marked.
int MarkSelectedRows(QAbstractItemView *view, kronivo::MarkMode mode);
// Widens each column narrower than its caption needs, as after a change of
// language: widths set for the Thai captions cut longer English ones.
void WidenColumnsToCaptions(QHeaderView *header);
// Appends an item to an image combo box and answers its index.
int AddImageComboItem(QComboBox *combo, const QString &description, const QVariant &value, const QIcon &image = {});
QCalendarWidget *GetDateEditCalendar(kronivo::DateBox *editor);
// Chooses the first list entry when there is one.
bool SelectFirstLookupValue(QComboBox *combo);
