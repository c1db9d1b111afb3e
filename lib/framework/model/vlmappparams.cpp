/*
 * Builds the process's parameter list once, on first use, from the command line; C++ makes that
 * one-time initialisation thread-safe.
 */
#include "framework/model/vlmappparams.h"

#include <memory>

TVLMAppParams &GetAppParams()
{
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
