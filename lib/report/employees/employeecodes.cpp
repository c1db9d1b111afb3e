#include "report/employees/employeecodes.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/reportdatabase.h"
#include "timeobject/stores/employeestore.h"

namespace {

QString firstEmpCode(const QString &column, const QVariant &value)
{
    TVLMADODataset query(kronivo::report::reportDatabase());
    // Ordered, so "the first" is the same on every database.
    query.setCommandText(kronivo::EmployeeCodesQuery());
    if (!column.isEmpty())
        query.WHEREItems().AddItem(column, value);
    query.open();
    return query.isEmpty() ? QString() : query.fieldByName(QStringLiteral("EmpCode"))->asString();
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
    for (const QString &part : text.split(u',')) {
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
    for (const QString &part : text.split(u',')) {
        const QString code = part.trimmed();
        if (!code.isEmpty())
            codes.append(upperCase ? code.toUpper() : code);
    }
    return codes;
}

void SetCodeListItem(TWHEREItem &item, const QString &typedCodes)
{
    static const QString upper = QStringLiteral("UPPER(");
    if (!item.FieldName().startsWith(upper, Qt::CaseInsensitive))
        item.SetFieldName(upper + item.FieldName() + u')');
    item.SetCompareType(ctIn);
    item.SetActiveValue(SplitCodeList(typedCodes, true));
}
