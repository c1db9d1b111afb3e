/*
 * Maps finger indices 1 to 10 to hand and position names: 1..5 are hand 1 and keep their index as
 * position, while 6..10 are hand 2 with the position mirrored. The Thai default text source
 * answers the enrolment texts by id, some from translated literals and the rest from captions
 * copied from the capture dialog's controls.
 */
#include "enrolment/fingernames.h"

#include <QtCore/QCoreApplication>

#include <array>

namespace {

constexpr int kFingersPerHand = 5;

// Captions taken from the capture dialog's controls: ids 0, 11..15.
std::array<QString, 6> &controlCaptions()
{
    // Shared by every text source instance: SetControlCaptions fills it for the whole process, and
    // until then those ids answer empty strings.
    static std::array<QString, 6> captions;
    return captions;
}

} // namespace

QString GetHandName(int hand)
{
    switch (hand) {
    case 1: return QCoreApplication::translate("TVLMEnrolmentTextSource", "มือซ้าย");
    case 2: return QCoreApplication::translate("TVLMEnrolmentTextSource", "มือขวา");
    default: return QCoreApplication::translate("TVLMEnrolmentTextSource", "ไม่ระบุมือ");
    }
}

QString GetFingerPositionName(int position)
{
    switch (position) {
    case 1: return QCoreApplication::translate("TVLMEnrolmentTextSource", "นิ้วก้อย");
    case 2: return QCoreApplication::translate("TVLMEnrolmentTextSource", "นิ้วนาง");
    case 3: return QCoreApplication::translate("TVLMEnrolmentTextSource", "นิ้วกลาง");
    case 4: return QCoreApplication::translate("TVLMEnrolmentTextSource", "นิ้วชี้");
    case 5: return QCoreApplication::translate("TVLMEnrolmentTextSource", "นิ้วหัวแม่มือ");
    default: return QCoreApplication::translate("TVLMEnrolmentTextSource", "ไม่ระบุนิ้ว");
    }
}

int GetHandOfFinger(int finger)
{
    // Any index outside 1..5 counts as hand 2, even an invalid one such as 0 or 11.
    return finger >= 1 && finger <= kFingersPerHand ? 1 : 2;
}

int GetFingerPosition(int finger)
{
    // Mirrors the second hand: 6 gives 2*5+1-6 = 5 and 10 gives 1, so fingers 6 and 5 share a
    // position name.
    return finger <= kFingersPerHand ? finger : 2 * kFingersPerHand + 1 - finger;
}

bool IsValidFingerIndex(int finger)
{
    return finger >= 1 && finger <= 2 * kFingersPerHand;
}

QString GetFingerName(int finger)
{
    if (!IsValidFingerIndex(finger))
        return {};
    // For example, finger 7 gives position 4 on hand 2, and the two names are joined by a space.
    return GetFingerPositionName(GetFingerPosition(finger)) + QLatin1Char(' ') + GetHandName(GetHandOfFinger(finger));
}

QString TVLMEnrolmentTextSource::GetText(int) const
{
    // The base source answers a placeholder for every id; derived sources override the ids they
    // know.
    return QStringLiteral("#NULL");
}

QString TVLMEnrolmentTextSource::GetFingerName(int) const
{
    return QStringLiteral("#NULL");
}

void TVLMEnrolmentDefaultTextSource_TH::SetControlCaptions(const QString &caption, const QString &attention, const QString &note,
                                                           const QString &ok, const QString &cancel, const QString &restart)
{
    // The argument order fixes the slots GetText reads: 0 caption, 1 attention, 2 note, 3 ok, 4
    // cancel, 5 restart.
    controlCaptions() = {caption, attention, note, ok, cancel, restart};
}

QString TVLMEnrolmentDefaultTextSource_TH::GetText(int id) const
{
    switch (id) {
    case tiCaption: return controlCaptions()[0];
    case tiDiscardQuestion: return QCoreApplication::translate("TVLMEnrolmentTextSource", "มีข้อมูลลายนิ้วมือแล้ว ต้องการยกเลิกใช่หรือไม่?");
    case tiWaitingForTouch: return QCoreApplication::translate("TVLMEnrolmentTextSource", "กำลังรอแตะนิ้ว ครั้งที่");
    case tiUnclear: return QCoreApplication::translate("TVLMEnrolmentTextSource", "ลายนิ้วมือไม่ชัด กรุณาแตะใหม่");
    case tiRestartTouches: return QCoreApplication::translate("TVLMEnrolmentTextSource", "ข้อมูลไม่ถูกต้อง กรุณาเริ่มแตะนิ้วใหม่");
    case tiVerificationFailed:
        return QCoreApplication::translate("TVLMEnrolmentTextSource", "การตรวจสอบขั้นสุดท้ายไม่สำเร็จ กรุณาเริ่มใหม่");
    case tiLastTouch: return QCoreApplication::translate("TVLMEnrolmentTextSource", "กรุณาแตะนิ้วครั้งสุดท้าย");
    case tiDone: return QCoreApplication::translate("TVLMEnrolmentTextSource", "ประมวลผลข้อมูลลายนิ้วมือเสร็จสิ้น");
    case tiDuplicate: return QCoreApplication::translate("TVLMEnrolmentTextSource", "ลายนิ้วมือซ้ำกับที่มีอยู่ในระบบ");
    case tiLowQuality:
    // Both ids share the same two-line text, which the status line also shows when idle and
    // unverified.
    case tiLowQualityQuestion:
        return QCoreApplication::translate("TVLMEnrolmentTextSource", "ข้อมูลลายนิ้วมือมีคุณภาพต่ำกว่าปกติ") + QLatin1Char('\n')
               + QCoreApplication::translate("TVLMEnrolmentTextSource", "ต้องการใช้ข้อมูลลายนิ้วมือตามนั้นหรือไม่?");
    case tiAttention: return controlCaptions()[1];
    case tiNote: return controlCaptions()[2];
    case tiOk: return controlCaptions()[3];
    case tiCancel: return controlCaptions()[4];
    case tiRestart: return controlCaptions()[5];
    // Unknown ids fall back to the base placeholder.
    default: return TVLMEnrolmentTextSource::GetText(id);
    }
}
