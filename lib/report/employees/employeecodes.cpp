/*
 * Finds the first employee code, either over all employees or within one pay type or shift, and
 * turns a typed code list into SQL-quoted text or into values to bind. The first-code helpers each
 * open the ordered employee-codes query on the report database with at most one condition. Both
 * code-list readers split through codeListParts, so commas and line breaks, including the Unicode
 * line and paragraph separators, divide codes alike.
 */
#include "report/employees/employeecodes.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/reportdatabase.h"
#include "timeobject/stores/employeestore.h"

#include <QtCore/QRegularExpression>

namespace {

QString firstEmpCode(const QString &column, const QVariant &value)
{
    TVLMADODataset query(kronivo::report::reportDatabase());
    // Ordered, so "the first" is the same on every database.
    query.setCommandText(kronivo::EmployeeCodesQuery());
    // An empty column adds no condition, so the first row of the whole query is taken.
    if (!column.isEmpty())
        query.WHEREItems().AddItem(column, value);
    query.open();
    return query.isEmpty() ? QString() : query.fieldByName(QStringLiteral("EmpCode"))->asString();
}

// A code list's parts: codes are separated by commas or line breaks (typed
// one per line), whichever the box holds.
QStringList codeListParts(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,\\r\\n\\x{2028}\\x{2029}]"));
    return text.split(separators);
}

} // namespace

QString GetFirstEmpCode()
{
    return firstEmpCode(QString(), QVariant());
}

QString GetFirstEmpCodeOfPayType(const QVariant &payTypeId)
{
    return firstEmpCode(QStringLiteral("PaymentTypeID"), payTypeId);
}

QString GetFirstEmpCodeOfShift(const QVariant &shiftId)
{
    return firstEmpCode(QStringLiteral("ShiftID"), shiftId);
}

QString MakeQuotedList(const QString &text, bool upperCase)
{
    QStringList items;
    for (const QString &part : codeListParts(text)) {
        // Example: "e1, o'k ,\n" splits into "e1", " o'k ", "" and "". The blanks are dropped, and
        // with upper-casing the result is 'E1',' O''K ', with the inner spaces kept.
        if (part.trimmed().isEmpty())
            continue;
        QString item = upperCase ? part.toUpper() : part;
        items.append(u'\'' + item.replace(u'\'', QStringLiteral("''")) + u'\'');
    }
    return items.join(u',');
}

QStringList SplitCodeList(const QString &text, bool upperCase)
{
    QStringList codes;
    for (const QString &part : codeListParts(text)) {
        const QString code = part.trimmed();
        if (!code.isEmpty())
            codes.append(upperCase ? code.toUpper() : code);
    }
    return codes;
}

void SetCodeListItem(TWHEREItem &item, const QString &typedCodes)
{
    static const QString upper = QStringLiteral("UPPER(");
    // The prefix test keeps a second call on the same item from wrapping the field twice.
    if (!item.FieldName().startsWith(upper, Qt::CaseInsensitive))
        item.SetFieldName(upper + item.FieldName() + u')');
    item.SetCompareType(ctIn);
    item.SetActiveValue(SplitCodeList(typedCodes, true));
}
