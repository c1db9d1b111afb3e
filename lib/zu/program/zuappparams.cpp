/*
 * Splits "/name=value" arguments and keeps them as TZuAppParam items in a TZuAppParams list.
 * Loading appends one item per argument. Lookups compare names without regard to case and return
 * the first match.
 */
#include "zu/program/zuappparams.h"

#include "zu/objects/zuclassbuilder.h"

#include <QtCore/QCoreApplication>

namespace zu {

AppParamParts SplitAppParam(const QString &argument)
{
    // Only the first "=" splits. "/db=a=b" gives name "/db" and value "a=b", while "/quiet" gives
    // name "/quiet" and an empty value.
    const qsizetype equals = argument.indexOf(u'=');
    if (equals < 0)
        return {argument, {}};
    return {argument.left(equals), argument.mid(equals + 1)};
}

QStringList CommandLineArguments()
{
    // Argument 0 is the program itself. It is removed only when present, so an empty list stays
    // empty.
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments;
}

} // namespace zu

const ClassInfo &TZuAppParam::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TZuAppParam>(QStringLiteral("TZuAppParam"), TZuPersistent::staticClass())
                                     .property(QStringLiteral("Name"), &TZuAppParam::Name)
                                     .property(QStringLiteral("Value"), &TZuAppParam::Value)
                                     .build();
    return cls;
}

void TZuAppParam::Parse(const QString &argument)
{
    auto [name, value] = zu::SplitAppParam(argument);
    Name = std::move(name);
    Value = std::move(value);
}

void TZuAppParam::Assign(TZuPersistent *source)
{
    // Another TZuAppParam copies both fields directly. The inherited property copy would skip
    // Name, since it never copies a string property called "Name".
    if (auto *other = dynamic_cast<TZuAppParam *>(source)) {
        Name = other->Name;
        Value = other->Value;
        return;
    }
    TZuPersistent::Assign(source);
}

TZuAppParams::TZuAppParams()
    : TZuBasicList(TZuAppParam::staticClass(), nullptr)
{}

const ClassInfo &TZuAppParams::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TZuAppParams>(QStringLiteral("TZuAppParams"), TZuBasicList::staticClass()).build();
    return cls;
}

void TZuAppParams::LoadFromArguments(const QStringList &arguments)
{
    for (const QString &argument : arguments)
        AddParam()->Parse(argument);
}

TZuAppParam *TZuAppParams::FindParam(const QString &name) const
{
    // A linear scan. With duplicate names the earliest parameter wins, so a later "/X=2" never
    // hides an earlier "/x=1".
    for (int i = 0; i < GetCount(); ++i) {
        TZuAppParam *param = GetParam(i);
        if (param && param->Name.compare(name, Qt::CaseInsensitive) == 0)
            return param;
    }
    return nullptr;
}

QString TZuAppParams::GetValue(const QString &name) const
{
    const TZuAppParam *param = FindParam(name);
    return param ? param->Value : QString();
}
