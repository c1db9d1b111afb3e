/*
 * Builds the message from a replaceable text maker kept in a function-local static, falling back
 * to built-in English. The message is fixed when the error is constructed, so setText affects only
 * errors raised afterwards.
 */
#include "dataset/rows/changedmeanwhile.h"

namespace {

EChangedMeanwhile::Text &text()
{
    static EChangedMeanwhile::Text maker;
    return maker;
}

QString messageOf(const QString &record)
{
    if (text())
        return text()(record);
    return QStringLiteral("Another operator changed this record meanwhile (%1).\nYour changes were not saved; "
                          "the window now shows what is stored.")
        .arg(record);
}

} // namespace

EChangedMeanwhile::EChangedMeanwhile(const QString &table, const QString &record)
    : EDatabaseError(messageOf(record))
    , m_table(table)
    , m_record(record)
{}

void EChangedMeanwhile::setText(Text maker)
{
    text() = std::move(maker);
}
