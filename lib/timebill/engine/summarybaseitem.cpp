/*
 * Registers the three amounts as properties through their virtual getters and setters. Every bulk
 * read, write and addition goes through those same single-value virtuals, so a subclass that
 * overrides one accessor changes persistence and summing alike. Datasets map to the fields
 * AmountTime, AmountHour and AmountDay.
 */
#include "timebill/engine/summarybaseitem.h"

#include "dataset/objects/dbutils.h"
#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMSummaryBaseItem::staticClass()
{
    using Item = TVLMSummaryBaseItem;
    static const ClassInfo cls = ClassBuilder<Item>(QStringLiteral("TVLMSummaryBaseItem"), TVLMDBPersistent::staticClass())
                                     .property(QStringLiteral("AmountHour"), &Item::GetAmountHour, &Item::SetAmountHour)
                                     .property(QStringLiteral("AmountDay"), &Item::GetAmountDay, &Item::SetAmountDay)
                                     .property(QStringLiteral("AmountTime"), &Item::GetAmountTime, &Item::SetAmountTime)
                                     .build();
    return cls;
}

void TVLMSummaryBaseItem::GetAmounts(double &time, double &hour, double &day) const
{
    time = GetAmountTime();
    hour = GetAmountHour();
    day = GetAmountDay();
}

void TVLMSummaryBaseItem::SetAmounts(double time, double hour, double day)
{
    SetAmountTime(time);
    SetAmountHour(hour);
    SetAmountDay(day);
}

void TVLMSummaryBaseItem::AddAmounts(double time, double hour, double day)
{
    // Reads and then writes through the virtuals: adding (1, 2.5, 1) to (3, 6, 3) gives (4, 8.5,
    // 4).
    SetAmounts(GetAmountTime() + time, GetAmountHour() + hour, GetAmountDay() + day);
}

void TVLMSummaryBaseItem::LoadFromDataset(TDataSet &dataSet)
{
    SetAmounts(GetFieldAsFloat(FindField(dataSet, QStringLiteral("AmountTime"))),
               GetFieldAsFloat(FindField(dataSet, QStringLiteral("AmountHour"))),
               GetFieldAsFloat(FindField(dataSet, QStringLiteral("AmountDay"))));
}

void TVLMSummaryBaseItem::SaveToDataset(TDataSet &dataSet)
{
    const auto write = [&](const QString &name, double value) {
        // A dataset without one of the fields leaves that amount unwritten instead of failing the
        // save.
        if (TField *field = FindField(dataSet, name))
            field->setAsFloat(value);
    };
    write(QStringLiteral("AmountTime"), GetAmountTime());
    write(QStringLiteral("AmountHour"), GetAmountHour());
    write(QStringLiteral("AmountDay"), GetAmountDay());
}
