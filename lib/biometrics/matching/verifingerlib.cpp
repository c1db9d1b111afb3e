/*
 * Keeps the process-wide kit wrapper in one function-local static. Create builds it once with a
 * new kit, the getter reads it without creating it, and free destroys it so that a later create
 * builds a new one.
 */
#include "biometrics/matching/verifingerlib.h"

TdmVeriFingerLib::TdmVeriFingerLib(std::unique_ptr<kronivo::FingerprintKit> kit, bool compatibleMode, bool applyKitSwitches)
    : m_veriFinger(std::move(kit), applyKitSwitches)
{
    if (compatibleMode)
        m_veriFinger.SetResolutionFactor(kronivo::kCompatibleResolutionFactor);
}

namespace {
std::unique_ptr<TdmVeriFingerLib> &instance()
{
    static std::unique_ptr<TdmVeriFingerLib> lib;
    return lib;
}
} // namespace

TdmVeriFingerLib *dmVeriFingerLib()
{
    return instance().get();
}

TdmVeriFingerLib &CreateVeriFingerLib(bool compatibleMode, bool applyKitSwitches)
{
    // Later calls keep the flags given by the first call.
    if (!instance())
        instance() = std::make_unique<TdmVeriFingerLib>(kronivo::CreateFingerprintKit(), compatibleMode, applyKitSwitches);
    return *instance();
}

void FreeVeriFingerLib()
{
    instance().reset();
}
