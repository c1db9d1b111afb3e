/*
 * Registers the parameter classes with the class builder and fills a list from the process
 * arguments, one parameter per argument. Splitting arguments and finding names are delegated to
 * the base library. GetAppParams keeps one such list for the whole process.
 */
#include "framework/vlmappparams.h"

#include "zu/zuclassbuilder.h"

const TZuClass &TVLMAppParam::staticClass()
{
    // Exposes Name and Value as properties under the parent class's description; the description
    // is built once.
    static const TZuClass cls = TZuClassBuilder<TVLMAppParam>(QStringLiteral("TVLMAppParam"), TVLMPersistent::staticClass())
                                    .property(QStringLiteral("Name"), &TVLMAppParam::Name)
                                    .property(QStringLiteral("Value"), &TVLMAppParam::Value)
                                    .build();
    return cls;
}

void TVLMAppParam::Parse(const QString &argument)
{
    zu::ParseAppParam(*this, argument);
}

void TVLMAppParam::Assign(TZuPersistent *source)
{
    if (auto *other = dynamic_cast<TVLMAppParam *>(source)) {
        Name = other->Name;
        Value = other->Value;
        return;
    }
    TVLMPersistent::Assign(source);
}

const TZuClass &TVLMAppParams::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TVLMAppParams>(QStringLiteral("TVLMAppParams"), TVLMBasicList::staticClass()).build();
    return cls;
}

void TVLMAppParams::LoadFromArguments(const QStringList &arguments)
{
    for (const QString &argument : arguments)
        AddParam()->Parse(argument);
}

TVLMAppParam *TVLMAppParams::FindParam(const QString &name) const
{
    return zu::FindAppParam(*this, name);
}

QString TVLMAppParams::GetValue(const QString &name) const
{
    const TVLMAppParam *param = FindParam(name);
    // A missing parameter and a parameter with an empty value both give an empty string.
    return param ? param->Value : QString();
}

TVLMAppParams &GetAppParams()
{
    // Initialized once, thread-safely, on the first call; the arguments are read then and never
    // again.
    static const std::unique_ptr<TVLMAppParams> params = [] {
        auto list = std::make_unique<TVLMAppParams>();
        list->LoadFromCommandLine();
        return list;
    }();
    return *params;
}

QString GetRegistryKeyParam()
{
    return GetAppParams().GetValue(QStringLiteral("/registrykey"));
}
