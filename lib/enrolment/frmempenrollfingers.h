#pragma once
// The enrolment dialog of one finger: four touches on the reader (three
// captures and a verification), their pictures, the question about
// low-quality images, and the finished template for the caller.
#include "enrolment/enrolcapture.h"

#include "biometrics/images/imaginghelpers.h"
#include "ui/forms/vlmbasicform.h"
#include "zu/lists/listenerlist.h"

#include <array>
#include <memory>

class QDialogButtonBox;
class QFrame;
class QLabel;
class QPushButton;
class TfrmFingerSelection;
class TVLMConfigEnrolment;
class TVLMImageSensor;
class TVLMVeriFinger;

class TfrmEmpEnrollFingers : public TVLMBasicForm {
    Q_OBJECT
public:
    static constexpr QSize kBoxSize{90, 98};

    explicit TfrmEmpEnrollFingers(TVLMVeriFinger &kit, QWidget *parent = nullptr);
    ~TfrmEmpEnrollFingers() override;

    void SetFinger(int finger);
    int FingerIndex() const { return m_finger; }
    void SetSensor(TVLMImageSensor *sensor);
    void SetPixelConverter(PixelConverter converter) { m_converter = std::move(converter); }
    void SetKeepImages(bool keep) { m_capture.KeepImages = keep; }
    // The compact enrolment program's dialog, under a caption of its own.
    void SetCompact(bool compact);
    const QImage &GetKeptImage(int n) const { return m_capture.GetKeptImage(n); }
    int GetKeptImageCount() const { return m_capture.GetKeptImageCount(); }
    void StartCapturing();

    EnrolmentCapture &Capture() { return m_capture; }
    bool Verified() const { return m_capture.Verified(); }
    TVLMBioSample *ResultSample() const { return m_capture.ResultSample(); }
    // An image as the reader would deliver it (the reader's listener calls it).
    void ImageAcquired(const TVLMGrayBitmap &image);
    void SensorEvent(int code);

    void Translate() override;

    TfrmFingerSelection *HandPicture() const { return m_hands; }
    QLabel *StatusLabel() const { return m_status; }
    QLabel *ImageBox(int n) const { return m_boxes.at(std::size_t(n)); }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *RestartButton() const { return m_restart; }

protected:
    void FormCreate() override;
    bool CloseQuery() override;
    void done(int result) override;
    // The highlight follows its box wherever the layout puts it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateState();
    void MoveHighlight();
    void ShowInBox(int box, const QImage &picture, bool stretched);
    void ClearBoxes();
    void LeaveSensor();
    bool m_compact = false;

    TVLMVeriFinger &m_kit;
    TVLMEnrolmentDefaultTextSource_TH m_texts;
    EnrolmentCapture m_capture;
    std::unique_ptr<TVLMConfigEnrolment> m_ownSettings;
    TVLMImageSensor *m_sensor = nullptr;
    kronivo::ListenerRegistration m_listener;
    PixelConverter m_converter;
    int m_finger = 0;

    TfrmFingerSelection *m_hands = nullptr;
    std::array<QLabel *, 4> m_boxes{};
    QFrame *m_highlight = nullptr;
    QLabel *m_fingerLabel = nullptr;
    QLabel *m_attention = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_note = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_restart = nullptr;
};
