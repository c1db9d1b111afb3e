/*
 * Looks up field descriptions by name and works out the labels of fields and search columns,
 * translating texts of the program on each call so that they follow the current language.
 */
#include "dataset/binding/fielddefs.h"

#include "framework/model/vlmexception.h"

#include <QtCore/QCoreApplication>

TFieldInfo *TVLMFieldDefs::FindFieldInfo(const QString &name)
{
    // The match ignores case and the first one wins: with both 'Name' and 'NAME' present, the
    // earlier entry is returned.
    for (TFieldInfo &info : FieldItems)
        if (info.FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}

TFieldInfo &TVLMFieldDefs::FieldInfoByName(const QString &name)
{
    if (TFieldInfo *info = FindFieldInfo(name))
        return *info;
    throw EVLMException(QStringLiteral("TFieldInfo %1 not found in TFieldInfoItems").arg(name));
}

QString TFieldInfo::Label() const
{
    if (LabelSource)
        return QCoreApplication::translate(LabelContext, LabelSource);
    return DisplayLabel.isEmpty() ? FieldName : DisplayLabel;
}

QString TVLMSearchColumn::Label() const
{
    return CaptionSource ? QCoreApplication::translate(CaptionContext, CaptionSource) : Caption;
}
