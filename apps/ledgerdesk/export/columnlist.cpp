/*
 * Keeps the columns of one layout bound to a data row. m_row wraps the dataset given to
 * SetDataSet, and each column added to the list gets that row, or null when there is no dataset.
 * When the list is assigned, every column is bound again. BindRow points all columns at another
 * row, and a null row hands them back to m_row. The free functions build data-field columns and
 * fill the offered punch columns.
 */
#include "ledgerdesk/export/columnlist.h"

#include "timeobject/attendance/daystatus.h"
#include "zu/objects/zuclassbuilder.h"
#include <QtCore/QCoreApplication>

TVLMColumnList::TVLMColumnList(TZuPersistent *owner)
    : TypedList(owner)
{}

const ClassInfo &TVLMColumnList::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMColumnList>(QStringLiteral("TVLMColumnList"), TVLMBasicList::staticClass()).build();
    return cls;
}

void TVLMColumnList::bindColumns()
{
    // Columns get &m_row only while it holds a dataset; otherwise they are given null and so are
    // left unbound.
    bindColumns(m_row.dataSet() ? &m_row : nullptr);
}

void TVLMColumnList::BindRow(kronivo::DataRow *row)
{
    // A null row does not unbind: it binds the columns to the list's own dataset row again, or to
    // none when there is no dataset.
    if (row)
        bindColumns(row);
    else
        bindColumns();
}

QStringList TVLMColumnList::DataFieldNames() const
{
    QStringList names;
    // Only data-field columns count, so positions differ from the list's: [field A, fixed, field
    // B] gives [A, B].
    for (int i = 0; i < GetCount(); ++i)
        if (const auto *column = dynamic_cast<const TVLMDataFieldColumn *>(GetItem(i)))
            names << column->DataFieldName();
    return names;
}

void TVLMColumnList::bindColumns(kronivo::DataRow *row)
{
    // Null items are skipped.
    for (int i = 0; i < GetCount(); ++i)
        if (TVLMColumn *column = GetItem(i))
            column->SetDataSet(row);
}

void TVLMColumnList::SetDataSet(TDataSet *dataSet)
{
    // The same dataset again keeps m_row and binds nothing, so columns moved by BindRow stay where
    // they are.
    if (dataSet == m_row.dataSet())
        return;
    // A null dataset gives a row without a dataset, and every column is then given null.
    m_row = kronivo::DataSetRow(dataSet);
    bindColumns();
}

void TVLMColumnList::Notify(TZuObject *item, int index, int newIndex, DataListAction action)
{
    // The columns already in the list are bound: an added one is bound alone,
    // so that a layout of thousands of columns loads in linear time.
    if (action == DataListAction::Added) {
        // Only the new column is bound; an added item that is not a column makes the whole list
        // bind again.
        if (auto *column = dynamic_cast<TVLMColumn *>(item))
            column->SetDataSet(m_row.dataSet() ? &m_row : nullptr);
        else
            bindColumns();
    } else if (action == DataListAction::Assigned) {
        // After an assignment every column is new, so all are bound.
        bindColumns();
    }
    // The base is notified last, so its listeners see the new column already bound.
    TypedList::Notify(item, index, newIndex, action);
}

void TVLMColumnList::Assign(TZuPersistent *source)
{
    TypedList::Assign(source);
    // The dataset follows only when the source is a column list; SetDataSet then binds again only
    // if it differs from this list's.
    if (auto *other = dynamic_cast<TVLMColumnList *>(source))
        SetDataSet(other->DataSet());
}

void InitDataFieldColumn(TVLMDataFieldColumn *column, const QString &fieldName, const QString &displayName, int width,
                         TextAlignment alignment, TVLMDataFormatType formatType)
{
    column->DataFormatter()->SetFormatType(formatType);
    column->SetDataFieldName(fieldName);
    column->SetDisplayName(displayName);
    // A column that already has a caption keeps it; otherwise it takes the display name just set.
    if (column->Caption().isEmpty())
        column->SetCaption(column->GetDisplayName());
    column->DataFormatter()->Format()->SetFixedWidth(width);
    column->DataFormatter()->Format()->SetAlignment(alignment);
}

TVLMDataFieldColumn *AddDataFieldColumn(TVLMColumnList *list, const QString &fieldName, const QString &displayName, int width,
                                        TextAlignment alignment, TVLMDataFormatType formatType)
{
    // AddNew makes the column inside the list, and the cast relies on it being of the data-field
    // class asked for. Its Added notice binds it to the list's row before the fields are set.
    auto *column = static_cast<TVLMDataFieldColumn *>(list->AddNew(&TVLMDataFieldColumn::staticClass()));
    InitDataFieldColumn(column, fieldName, displayName, width, alignment, formatType);
    return column;
}

// The column is in no list and the caller owns it. Here the format type comes before the width and
// the alignment.
std::unique_ptr<TVLMDataFieldColumn> CreateDataFieldColumn(const QString &fieldName, const QString &displayName,
                                                           TVLMDataFormatType formatType, int width, TextAlignment alignment)
{
    auto column = std::make_unique<TVLMDataFieldColumn>();
    InitDataFieldColumn(column.get(), fieldName, displayName, width, alignment, formatType);
    return column;
}

void FillTimeLogSourceColumns(TVLMColumnList *list)
{
    using Type = TVLMDataFormatType;
    const auto left = TextAlignment::taLeftJustify;
    AddDataFieldColumn(list, QStringLiteral("PK_EMPTimeLogID"), QStringLiteral("ID"), 8, left, Type::dftNumber);
    AddDataFieldColumn(list, QStringLiteral("EmpDeviceCode"),
                       QCoreApplication::translate("TimeLogColumns", "รหัสพนักงานบนเครื่องอ่าน"), 10, left, Type::dftString);
    // The width is the pattern's length: "yyyymmdd hhnn" has 13 characters, so the column is 13
    // wide.
    const QString workTimeFormat = QStringLiteral("yyyymmdd hhnn");
    TVLMDataFieldColumn *workTime = AddDataFieldColumn(list, QStringLiteral("WorkTime"),
                                                       QCoreApplication::translate("TimeLogColumns", "เวลาเข้าออก"),
                                                       int(workTimeFormat.size()), left, Type::dftDateTime);
    workTime->DataFormatter()->Format()->SetDateFormat(workTimeFormat);
    TVLMDataFieldColumn *inOut = AddDataFieldColumn(
        list, QStringLiteral("InOutFlag"), QCoreApplication::translate("TimeLogColumns", "เข้า/ออก"), 1, left, Type::dftBoolean);
    // The yes text is the out letter and the no text the in letter, both taken from punchletters.
    inOut->DataFormatter()->Format()->SetTrueText(kronivo::punchletters::kOut);
    inOut->DataFormatter()->Format()->SetFalseText(kronivo::punchletters::kIn);
    // Width 1 holds exactly one yes/no text of one character; anything longer is cut by the
    // formatter's fitting.
    AddDataFieldColumn(list, QStringLiteral("Cancelled"), QCoreApplication::translate("TimeLogColumns", "ยกเลิก"), 1, left,
                       Type::dftBoolean);
    AddDataFieldColumn(list, QStringLiteral("Source"), QCoreApplication::translate("TimeLogColumns", "ชื่อเครื่อง"), 4, left,
                       Type::dftString);
}
