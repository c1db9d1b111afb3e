/*
 * Captures one fingerprint template in a modal dialog that shows the hand picture with the
 * requested finger marked. The constructor restarts the sensor with a callback that passes each
 * image to ImageAcquired. That method extracts features and accepts on the first readable touch;
 * failed extractions keep the dialog waiting. Cancel stops the sensor and rejects. The destructor
 * clears the callback and stops capture, so no image reaches a destroyed dialog.
 * CaptureFingerprint runs the dialog and hands back its features.
 */
#include "enrolment/frmfingerprintget.h"

#include "enrolment/frmfingerselection.h"

#include "biometrics/matching/verifinger.h"
#include "biometrics/readers/imagesensor.h"
#include "framework/model/vlmexception.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmFingerprintGet::TfrmFingerprintGet(TVLMImageSensor *sensor, TVLMVeriFinger *kit, int finger, QWidget *parent)
    : TVLMBasicForm(parent)
    , m_sensor(sensor)
    , m_kit(kit)
{
    setObjectName(QStringLiteral("frmFingerprintGet"));
    QFont tahoma = font();
    // Tahoma is preferred, with the inherited family as fallback.
    tahoma.setFamilies({QStringLiteral("Tahoma"), tahoma.family()});
    setFont(tahoma);
    auto *layout = new QVBoxLayout(this);
    m_hands = new TfrmFingerSelection(this);
    m_hands->SetReadOnly(true);
    m_hands->setFixedHeight(THandPaintObject::kPaintBoxSize.height() + 8);
    // An invalid index, as when searching, leaves no finger marked.
    if (TfrmFingerSelection::IsValidFingerIndex(finger))
        m_hands->SetFingerMarked(finger, true);
    layout->addWidget(m_hands);
    m_prompt = new QLabel(this);
    QFont big = m_prompt->font();
    big.setPointSize(16);
    big.setBold(true);
    m_prompt->setFont(big);
    m_prompt->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_prompt);
    m_cancel = new QPushButton(this);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_sensor)
            m_sensor->StopCapture();
        reject();
    });
    if (m_sensor) {
        // Stopping first makes the sensor start from a stopped state before this dialog's callback
        // is installed.
        m_sensor->StopCapture();
        m_sensor->SetOnImageAcquired([this](TVLMImageSensor *, const TVLMImageSensorBuffer &image) { ImageAcquired(image); });
        m_sensor->StartCapture();
    }
}

TfrmFingerprintGet::~TfrmFingerprintGet()
{
    if (m_sensor) {
        m_sensor->SetOnImageAcquired({});
        m_sensor->StopCapture();
    }
}

void TfrmFingerprintGet::Translate()
{
    setWindowTitle(tr("รับลายนิ้วมือ"));
    m_prompt->setText(tr("กรุณาแตะนิ้ว"));
    m_cancel->setText(tr("ยกเลิก"));
}

void TfrmFingerprintGet::ImageAcquired(const TVLMGrayBitmap &image)
{
    if (!m_kit)
        throw EVLMException(QStringLiteral("Fingerprint library not found"));
    TVLMVFFeatures features;
    // The image's own DPI is used, or 500 when it reports none. A failed extraction returns
    // without closing, awaiting the next touch.
    if (!m_kit->Extract(image.GetPixels().data(), image.Width(), image.Height(), features, image.DPI() > 0 ? image.DPI() : 500))
        return; // the next touch
    features.UpdateGValue(m_kit->Kit());
    m_features.Assign(&features);
    accept();
}

bool CaptureFingerprint(TVLMVFFeatures &holder, TVLMImageSensor *sensor, TVLMVeriFinger *kit, int finger)
{
    // The unique_ptr destroys the dialog on return, and its destructor stops the sensor. Any
    // result but Accepted answers false.
    std::unique_ptr<TfrmFingerprintGet> dialog(kronivo::makeForm<TfrmFingerprintGet>(sensor, kit, finger));
    if (kronivo::runModal(*dialog) != QDialog::Accepted)
        return false;
    // holder takes the features before the dialog is destroyed. The const_cast is there because
    // Assign takes a non-const pointer.
    holder.Assign(const_cast<TVLMVFFeatures *>(&dialog->Features()));
    return true;
}
