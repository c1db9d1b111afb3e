/*
 * Construction must finish before Load or Save. It registers the tree's classes, names the tree,
 * and binds the tree to its own registry object, rooted at the same path as the calling thread's
 * registry.
 */
#include "doorpost/configuration/dmgatelogconfig.h"

namespace {
constexpr int kMaxSuffixLength = 64;
}

TdmGatelogConfig::TdmGatelogConfig()
    : m_config(zu::create<TVLMGatelogConfig>())
{
    RegisterGatelogConfigClasses();
    m_config->SetNamed(true);
    m_config->SetName(TVLMGatelogConfig::DefaultName());
    m_config->SetRegistry(&m_registry);
    const TVLMRegistry &thread = GetVLMRegistry();
    m_registry.SetRootPath(thread.RootPath());
}

TdmGatelogConfig::~TdmGatelogConfig() = default;

bool TdmGatelogConfig::SetConfigSuffix(const QString &suffix, QString *problem)
{
    if (suffix.isEmpty())
        return true;
    // isMark lets combining marks through between letters; the length limit counts QString UTF-16
    // units, not visible characters.
    const bool plain = suffix.size() <= kMaxSuffixLength && std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
                           return c.isLetter() || c.isMark() || c.isDigit() || c == u'_' || c == u'-';
                       });
    if (!plain) {
        // The problem text names the current config name, which stays unchanged on refusal.
        if (problem)
            *problem = QStringLiteral("The settings name \"%1\" may hold only letters, digits, \"_\" and \"-\" "
                                      "(at most %2). The settings \"%3\" are used.")
                           .arg(suffix)
                           .arg(kMaxSuffixLength)
                           .arg(GetConfigName());
        return false;
    }
    // The name is rebuilt from the default each time, so calling with "b" after "a" gives
    // "Gatelog-b", not "Gatelog-a-b".
    SetConfigName(TVLMGatelogConfig::DefaultName() + u'-' + suffix);
    return true;
}

bool TdmGatelogConfig::Load()
{
    // Reads and writes go through this object's own registry, not the thread's, so its root path
    // decides where the tree lives.
    return m_config->LoadFromRegistry(&m_registry);
}

bool TdmGatelogConfig::Save()
{
    return m_config->SaveToRegistry(&m_registry);
}
