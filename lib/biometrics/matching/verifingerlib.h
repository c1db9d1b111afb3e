#pragma once
// TdmVeriFingerLib: owns the one fingerprint kit wrapper of a process.
//
// The desk programs create it on first need with CompatibleMode from the
// suite-wide settings, which sets the wrapper's resolution factor. The
// terminal scales the reader's resolution itself and therefore creates it
// with compatibleMode false, so the factor is never applied twice.

#include "biometrics/matching/verifinger.h"

class TdmVeriFingerLib {
public:
    explicit TdmVeriFingerLib(std::unique_ptr<kronivo::FingerprintKit> kit = kronivo::CreateFingerprintKit(),
                              bool compatibleMode = false, bool applyKitSwitches = true);
    TVLMVeriFinger &VeriFinger() { return m_veriFinger; }

private:
    TVLMVeriFinger m_veriFinger;
};

// The process-wide instance, or null before CreateVeriFingerLib.
TdmVeriFingerLib *dmVeriFingerLib();
// Creates the process-wide instance when there is none, else answers the
// existing one unchanged.
TdmVeriFingerLib &CreateVeriFingerLib(bool compatibleMode, bool applyKitSwitches = true);
void FreeVeriFingerLib();
