#pragma once
// Names of hands and fingers as the enrolment windows show them. Fingers are
// numbered as enrolled: 1 left little .. 5 left thumb, 6 right thumb .. 10
// right little.
#include <QtCore/QString>

QString GetHandName(int hand);               // 1 left, 2 right
QString GetFingerPositionName(int position); // 1 little .. 5 thumb
int GetHandOfFinger(int finger);
int GetFingerPosition(int finger);
// "<position> <hand>"; empty outside 1..10.
QString GetFingerName(int finger);
bool IsValidFingerIndex(int finger);
// The fingerprint table's column of the finger number.
inline const QString kFingerIndex = QStringLiteral("FingerIndex");

// The texts of the capture dialog, by id.
class TVLMEnrolmentTextSource {
public:
    virtual ~TVLMEnrolmentTextSource() = default;
    virtual QString GetText(int id) const;
    virtual QString GetFingerName(int finger) const;
};

class TVLMEnrolmentDefaultTextSource_TH : public TVLMEnrolmentTextSource {
public:
    enum TextId {
        tiCaption = 0,
        tiDiscardQuestion = 1,
        tiWaitingForTouch = 2,
        tiUnclear = 3,
        tiRestartTouches = 4,
        tiVerificationFailed = 5,
        tiLastTouch = 6,
        tiDone = 7,
        tiDuplicate = 8,
        tiLowQuality = 9,
        tiLowQualityQuestion = 10,
        tiAttention = 11,
        tiNote = 12,
        tiOk = 13,
        tiCancel = 14,
        tiRestart = 15,
    };
    QString GetText(int id) const override;
    QString GetFingerName(int finger) const override { return ::GetFingerName(finger); }

    // The captions behind ids 0 and 11..15 follow the dialog's translated
    // controls; the dialog hands them over when it is created.
    static void SetControlCaptions(const QString &caption, const QString &attention, const QString &note, const QString &ok,
                                   const QString &cancel, const QString &restart);
};
