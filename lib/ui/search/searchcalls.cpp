/*
 * Supports handing search results back to callers. SearchRows looks values up by row index and
 * case-insensitive column name, and ApplyChosenValues and CopyFieldsByName read chosen rows
 * through that lookup into WHERE items or into a dataset's fields. SearchNeedsConfirmation decides
 * whether a search must be confirmed first, and GetThaiMonthName maps 1..12 onto two translatable
 * name tables. Nothing here keeps state between calls; the month tables are constant and are
 * translated only when read.
 */
#include "ui/search/searchcalls.h"
#include "ui/language/langman.h"
#include "ui/uiparameters.h"

#include "dataset/filtering/whereitems.h"
#include "dataset/rows/dataset.h"

#include <QtCore/QCoreApplication>

namespace kronivo {

// Linear scan where the first case-insensitive match wins, so with columns "Code" and "CODE" only
// the first is ever found; -1 when absent.
int SearchRows::columnOf(const QString &field) const
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// An unknown column or a row outside 0..rows.size()-1 yields an invalid QVariant rather than
// failing; a row shorter than the column index also gives the default through QList::value.
QVariant SearchRows::value(int row, const QString &field) const
{
    const int column = columnOf(field);
    if (column < 0 || row < 0 || row >= rows.size())
        return {};
    return rows[row].value(column);
}

bool SearchNeedsConfirmation(bool limitOn, int limit)
{
    // Turning the limit off counts as no limit: (false, 50) gives 0 and so a confirmation, and
    // (true, 0) or a negative limit also confirms. (true, n) asks only when n exceeds
    // ui::kSearchRowsWithoutWarning.
    const int effective = limitOn ? limit : 0;
    return effective <= 0 || effective > ui::kSearchRowsWithoutWarning;
}

void ApplyChosenValues(TWHEREItems &items, const QStringList &itemNames, const QStringList &sourceFields,
                       const SearchRows &chosen)
{
    // Extra names on the longer list are ignored; 3 item names and 2 source fields give 2 pairs.
    const int pairs = int(std::min(itemNames.size(), sourceFields.size()));
    QList<TWHEREItem *> targets;
    // Every named item is looked up before any value is set, so a missing name throws with no item
    // changed.
    for (int i = 0; i < pairs; ++i) {
        TWHEREItem *item = items.FindItem(itemNames[i]);
        if (!item)
            throw TSearchException(QCoreApplication::translate("TfrmGeneralSearch2", "หา Item ไม่พบ"));
        targets.append(item);
    }
    // The IN form needs exactly one pair. With two pairs and three rows the loop below runs
    // instead, and each item ends with the third row's value.
    if (chosen.rows.size() >= 2 && pairs == 1) {
        // The values travel as bound parameters, so any text (apostrophes
        // included) is matched as it stands.
        QVariantList values;
        for (int row = 0; row < chosen.rows.size(); ++row)
            values.append(chosen.value(row, sourceFields[0]));
        targets[0]->SetCompareType(ctIn);
        targets[0]->SetValue(values);
        return;
    }
    // Each row overwrites the previous one, so only the last chosen row's values remain; no chosen
    // rows leave the items untouched.
    for (int row = 0; row < chosen.rows.size(); ++row) {
        for (int i = 0; i < pairs; ++i)
            targets[i]->SetValue(chosen.value(row, sourceFields[i]));
    }
}

void CopyFieldsByName(const SearchRows &source, int row, const QStringList &sourceNames, const QStringList &targetNames,
                      TDataSet &target)
{
    const int pairs = int(std::min(sourceNames.size(), targetNames.size()));
    // The result of fieldByName is used directly, so each target name must name a field of the
    // target dataset.
    for (int i = 0; i < pairs; ++i)
        target.fieldByName(targetNames[i])->setValue(source.value(row, sourceNames[i]));
}

int VarToIntDefZero(const QVariant &value)
{
    // A non-numeric value also ends as 0 through QVariant::toInt.
    return value.isNull() || !value.isValid() ? 0 : value.toInt();
}

namespace {

const char *const kFullThaiMonths[] = {QT_TRANSLATE_NOOP("ThaiMonths", "มกราคม"),   QT_TRANSLATE_NOOP("ThaiMonths", "กุมภาพันธ์"),
                                       QT_TRANSLATE_NOOP("ThaiMonths", "มีนาคม"),    QT_TRANSLATE_NOOP("ThaiMonths", "เมษายน"),
                                       QT_TRANSLATE_NOOP("ThaiMonths", "พฤษภาคม"),  QT_TRANSLATE_NOOP("ThaiMonths", "มิถุนายน"),
                                       QT_TRANSLATE_NOOP("ThaiMonths", "กรกฏาคม"),  QT_TRANSLATE_NOOP("ThaiMonths", "สิงหาคม"),
                                       QT_TRANSLATE_NOOP("ThaiMonths", "กันยายน"),   QT_TRANSLATE_NOOP("ThaiMonths", "ตุลาคม"),
                                       QT_TRANSLATE_NOOP("ThaiMonths", "พฤศจิกายน"), QT_TRANSLATE_NOOP("ThaiMonths", "ธันวาคม")};
const char *const kShortThaiMonths[] = {
    QT_TRANSLATE_NOOP("ThaiMonths", "ม.ค."),  QT_TRANSLATE_NOOP("ThaiMonths", "ก.พ."), QT_TRANSLATE_NOOP("ThaiMonths", "มี.ค."),
    QT_TRANSLATE_NOOP("ThaiMonths", "เม.ย."), QT_TRANSLATE_NOOP("ThaiMonths", "พ.ค."), QT_TRANSLATE_NOOP("ThaiMonths", "มิ.ย."),
    QT_TRANSLATE_NOOP("ThaiMonths", "ก.ค."),  QT_TRANSLATE_NOOP("ThaiMonths", "ส.ค."), QT_TRANSLATE_NOOP("ThaiMonths", "ก.ย."),
    QT_TRANSLATE_NOOP("ThaiMonths", "ต.ค."),  QT_TRANSLATE_NOOP("ThaiMonths", "พ.ย."), QT_TRANSLATE_NOOP("ThaiMonths", "ธ.ค.")};

} // namespace

QString GetThaiMonthName(int month, bool abbreviated)
{
    // Bounds check before indexing the 12-entry tables with month - 1.
    if (month < 1 || month > 12)
        return QStringLiteral("(invalid)");
    return QCoreApplication::translate("ThaiMonths", (abbreviated ? kShortThaiMonths : kFullThaiMonths)[month - 1]);
}

QString GetThaiMonthName(int month, bool abbreviated, int languageId)
{
    if (month < 1 || month > 12)
        return QStringLiteral("(invalid)");
    // Same lookup, but translated into the language given by languageId instead of the
    // application's current translation.
    return TranslateInto(languageId, "ThaiMonths", (abbreviated ? kShortThaiMonths : kFullThaiMonths)[month - 1]);
}

} // namespace kronivo
