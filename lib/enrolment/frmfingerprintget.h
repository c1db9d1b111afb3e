#pragma once
// The one-touch dialog: captures a single template, to test an enrolled
// finger or to search by fingerprint.
#include "biometrics/matching/vffeatures.h"
#include "ui/forms/vlmbasicform.h"

class QLabel;
class QPushButton;
class TfrmFingerSelection;
class TVLMGrayBitmap;
class TVLMImageSensor;
class TVLMVeriFinger;

class TfrmFingerprintGet : public TVLMBasicForm {
    Q_OBJECT
public:
    TfrmFingerprintGet(TVLMImageSensor *sensor, TVLMVeriFinger *kit, int finger, QWidget *parent = nullptr);
    ~TfrmFingerprintGet() override;

    void Translate() override;
    // A touch as the reader delivers it; a readable one closes with OK.
    void ImageAcquired(const TVLMGrayBitmap &image);
    const TVLMVFFeatures &Features() const { return m_features; }

private:
    TVLMImageSensor *m_sensor;
    TVLMVeriFinger *m_kit;
    TVLMVFFeatures m_features;
    TfrmFingerSelection *m_hands;
    QLabel *m_prompt;
    QPushButton *m_cancel;
};

// True with the template in `holder` when a touch was captured; false when
// cancelled. Raises EVLMException "Fingerprint library not found" when a
// touch arrives without a kit.
bool CaptureFingerprint(TVLMVFFeatures &holder, TVLMImageSensor *sensor, TVLMVeriFinger *kit, int finger);
