#pragma once
// The search call interface without widgets: the rows a search returned, the
// row-limit rule, putting chosen values into WHERE items (several chosen rows
// become one IN list of bound values), copying fields, Thai month names.
#include "dataset/filtering/whereitem.h"
#include "dataset/rows/fieldtype.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <stdexcept>

class TDataSet;
class TWHEREItems;

class TSearchException : public std::runtime_error {
public:
    explicit TSearchException(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

namespace kronivo {

// Rows chosen in a search: column names and one value list per row.
struct SearchRows {
    QStringList fields;
    QList<QVariantList> rows;

    int columnOf(const QString &field) const;
    QVariant value(int row, const QString &field) const;
    bool isEmpty() const { return rows.isEmpty(); }
};

// Whether a search with this row limit must be confirmed first (no limit,
// or more rows than is quick to show).
bool SearchNeedsConfirmation(bool limitOn, int limit);

// Puts the chosen rows into the named WHERE items of `items`. With two or
// more rows and one pair, the item becomes an IN over the chosen values
// (each bound as a parameter); otherwise each item takes the value of the
// last chosen row. Raises TSearchException "หา Item ไม่พบ" for a missing item.
void ApplyChosenValues(TWHEREItems &items, const QStringList &itemNames, const QStringList &sourceFields,
                       const SearchRows &chosen);

// Copies, pairwise up to the shorter list, the chosen row's values into the
// target dataset's current row (which must be editing).
void CopyFieldsByName(const SearchRows &source, int row, const QStringList &sourceNames, const QStringList &targetNames,
                      TDataSet &target);

int VarToIntDefZero(const QVariant &value);
// "มกราคม" … "ธันวาคม" (or "ม.ค." … "ธ.ค."); "(invalid)" outside 1..12.
QString GetThaiMonthName(int month, bool abbreviated = false);
// The same in a language of the language manager's (30 Thai, 9 English), whichever the program speaks.
QString GetThaiMonthName(int month, bool abbreviated, int languageId);

} // namespace kronivo
