/*
 * Runs the enrolment of one finger: a hand picture marking the finger, four picture boxes with a
 * highlight frame, a status line, and OK, Cancel and Restart buttons. Images arrive through the
 * sensor listener in ImageAcquired. Each image is shown in the box that awaits it and handed to
 * EnrolmentCapture, and the status and buttons are then redrawn from the capture's state.
 * m_capture holds all progress; the form only reflects it. Callers set the finger and sensor
 * before StartCapturing, and done() decides whether the dialog may close.
 */
#include "enrolment/frmempenrollfingers.h"

#include "enrolment/configenrolment.h"
#include "enrolment/frmfingerselection.h"

#include "biometrics/matching/verifinger.h"
#include "biometrics/readers/imagesensor.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// The frame reaches 4 px past each edge of its box, so a 90 by 98 box gets a 98 by 106 frame.
constexpr int kHighlightMargin = 4;
constexpr int kStatusPointSize = 20;

QString penStyle(const QColor &colour)
{
    return QStringLiteral("QFrame#shpHighlight { border: 2px solid %1; background: transparent; }").arg(colour.name());
}

} // namespace

// m_texts is declared before m_capture, so it is already constructed when the capture is given a
// reference to it.
TfrmEmpEnrollFingers::TfrmEmpEnrollFingers(TVLMVeriFinger &kit, QWidget *parent)
    : TVLMBasicForm(parent)
    , m_kit(kit)
    , m_capture(kit, m_texts)
{
    setObjectName(QStringLiteral("frmEmpEnrollFingers"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    m_hands = new TfrmFingerSelection(this);
    m_hands->SetReadOnly(true);
    m_hands->setFixedHeight(THandPaintObject::kPaintBoxSize.height() + 8);
    layout->addWidget(m_hands);

    m_attention = new QLabel(this);
    m_fingerLabel = new QLabel(this);
    QFont bold = m_fingerLabel->font();
    bold.setBold(true);
    m_fingerLabel->setFont(bold);
    auto *fingerRow = new QHBoxLayout;
    fingerRow->addWidget(m_attention);
    fingerRow->addWidget(m_fingerLabel, 1);
    layout->addLayout(fingerRow);

    auto *boxes = new QWidget(this);
    auto *boxRow = new QHBoxLayout(boxes);
    boxRow->setSpacing(12);
    for (std::size_t n = 0; n < m_boxes.size(); ++n) {
        auto *box = new QLabel(boxes);
        box->setObjectName(QStringLiteral("imgSample%1").arg(n + 1));
        box->setFixedSize(kBoxSize);
        box->setFrameShape(QFrame::Box);
        box->setStyleSheet(QStringLiteral("QLabel { border: 1px solid silver; background: white; }"));
        box->setAlignment(Qt::AlignCenter);
        // Each box is watched so that the highlight can follow it when the layout moves or resizes
        // it.
        box->installEventFilter(this);
        boxRow->addWidget(box);
        m_boxes[n] = box;
    }
    // The frame shares the boxes' parent and is not added to the layout, so a box's geometry can
    // be applied to it directly.
    m_highlight = new QFrame(boxes);
    m_highlight->setObjectName(QStringLiteral("shpHighlight"));
    // Clicks pass through the frame to the box beneath it.
    m_highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_highlight->setStyleSheet(penStyle(Qt::black));
    m_highlight->hide();
    layout->addWidget(boxes, 0, Qt::AlignHCenter);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    QFont statusFont = m_status->font();
    statusFont.setPointSize(kStatusPointSize);
    statusFont.setBold(true);
    m_status->setFont(statusFont);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    // Leaves room for two lines of the status font, so a wrapped message does not grow the dialog.
    m_status->setMinimumHeight(2 * QFontMetrics(statusFont).height());
    layout->addWidget(m_status);

    m_note = new QLabel(this);
    layout->addWidget(m_note);

    auto *buttons = new QHBoxLayout;
    m_restart = new QPushButton(this);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    m_ok->setDefault(true);
    buttons->addWidget(m_restart);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Stops the reader before rejecting. reject() then goes through done(), which may still keep
    // the dialog open.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_sensor)
            m_sensor->StopCapture();
        reject();
    });
    connect(m_restart, &QPushButton::clicked, this, &TfrmEmpEnrollFingers::StartCapturing);

    // By default the converter leaves pixels unchanged until SetPixelConverter replaces it.
    m_converter = [](int, int, QRgb &) {};
    m_capture.ShowMessage = [](const QString &text) { kronivo::showInformation(text); };
}

TfrmEmpEnrollFingers::~TfrmEmpEnrollFingers()
{
    // Stops the capture and drops the listener, so the sensor no longer calls into this object.
    LeaveSensor();
}

void TfrmEmpEnrollFingers::FormCreate()
{
    // Without a program-wide configuration, a private one is created and kept in m_ownSettings so
    // that it outlives this call.
    TVLMConfigEnrolment *config = ProgramEnrolmentConfig();
    if (!config) {
        m_ownSettings = zu::create<TVLMConfigEnrolment>();
        config = m_ownSettings.get();
    }
    m_capture.MinimumMatchingScore = config->FingerprintConfig()->MinimumMatchingScore;
    m_capture.AllowLowQualitySample = config->FingerprintConfig()->AllowLowQualitySample;
    UpdateState();
}

void TfrmEmpEnrollFingers::Translate()
{
    setWindowTitle(m_compact ? tr("ลงทะเบียนลายนิ้วมือ") : tr("Tavolin Integrator - ลงทะเบียนลายนิ้วมือ"));
    m_attention->setText(tr("กรุณาแตะนิ้วมือ 4 ครั้ง โดยใช้"));
    m_note->setText(tr("* ลายนิ้วมือสีแดงหมายถึงลายนิ้วมือที่มีรายละเอียดต่ำกว่าค่าปกติ"));
    m_ok->setText(tr("ตกลง"));
    m_cancel->setText(tr("ยกเลิก"));
    m_restart->setText(tr("เริ่มบันทึกลายนิ้วมือใหม่"));
    // The text source must receive the translated captions after the controls have been set,
    // because its ids 0 and 11 to 15 read them from here.
    TVLMEnrolmentDefaultTextSource_TH::SetControlCaptions(windowTitle(), m_attention->text(), m_note->text(), m_ok->text(),
                                                          m_cancel->text(), m_restart->text());
    m_fingerLabel->setText(m_texts.GetFingerName(m_finger));
    UpdateState();
}

void TfrmEmpEnrollFingers::SetCompact(bool compact)
{
    m_compact = compact;
    Translate();
}

void TfrmEmpEnrollFingers::SetFinger(int finger)
{
    m_finger = finger;
    m_hands->ClearFingerMarks();
    m_hands->SetFingerMarked(finger, true);
    m_fingerLabel->setText(m_texts.GetFingerName(finger));
}

// The listener is reset before the pointer is dropped, so no callback arrives for a sensor this
// form no longer holds.
void TfrmEmpEnrollFingers::LeaveSensor()
{
    if (m_sensor)
        m_sensor->StopCapture();
    m_listener.Reset();
    m_sensor = nullptr;
}

void TfrmEmpEnrollFingers::SetSensor(TVLMImageSensor *sensor)
{
    // Only one sensor and one listener are held at a time; a null sensor leaves the dialog with no
    // reader.
    LeaveSensor();
    m_sensor = sensor;
    if (!sensor)
        return;
    m_listener = sensor->GetEventHandlers().AddScoped(std::make_shared<TVLMImageSensorEventHandler>(
        [this](TVLMImageSensor *, const TVLMImageSensorBuffer &image) { ImageAcquired(image); },
        [this](TVLMImageSensor *, int code) { SensorEvent(code); }));
}

// Stopping before starting restarts a capture that is already running. The Restart button runs
// this too, discarding the touches made so far.
void TfrmEmpEnrollFingers::StartCapturing()
{
    if (m_sensor) {
        m_sensor->StopCapture();
        m_sensor->StartCapture();
    }
    ClearBoxes();
    m_capture.Start();
    UpdateState();
}

void TfrmEmpEnrollFingers::ClearBoxes()
{
    for (QLabel *box : m_boxes)
        box->clear();
}

void TfrmEmpEnrollFingers::MoveHighlight()
{
    // A negative target box means no box awaits a touch, so the frame is hidden.
    const int box = m_capture.TargetBox();
    if (box < 0) {
        m_highlight->hide();
        return;
    }
    const QRect r = m_boxes[std::size_t(box)]->geometry().adjusted(-kHighlightMargin, -kHighlightMargin, kHighlightMargin,
                                                                   kHighlightMargin);
    m_highlight->setGeometry(r);
    m_highlight->show();
    // Kept above the labels, which share its parent.
    m_highlight->raise();
}

bool TfrmEmpEnrollFingers::eventFilter(QObject *watched, QEvent *event)
{
    // Placed before the layout ran, the frame would stay at the box's first
    // position, half outside its row: only two of its edges showed, across
    // and beside the first box.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && std::find(m_boxes.begin(), m_boxes.end(), watched) != m_boxes.end())
        MoveHighlight();
    // The event is still passed on, so the box handles it as usual.
    return TVLMBasicForm::eventFilter(watched, event);
}

void TfrmEmpEnrollFingers::UpdateState()
{
    // Once the capture has finished, the reader is stopped so no further images arrive.
    if (m_capture.CaptureState() == EnrolmentCapture::csFinished && m_sensor)
        m_sensor->StopCapture();
    const EnrolmentCapture::Status status = m_capture.StatusLine();
    m_status->setText(status.text);
    m_status->setStyleSheet(QStringLiteral("color: %1;").arg(status.colour.name()));
    MoveHighlight();
    const int state = m_capture.CaptureState();
    const bool finished = state == EnrolmentCapture::csFinished && m_capture.Verified();
    const bool okWasEnabled = m_ok->isEnabled();
    // OK needs both a finished capture and a passed verification.
    m_ok->setEnabled(finished);
    // During the touches only Cancel can hold the focus, and Enter presses
    // the focused button: a finished enrolment hands the focus to OK, so
    // that Enter keeps the finger instead of asking to throw it away.
    if (finished && !okWasEnabled)
        m_ok->setFocus();
    // Restart is refused while touches are in progress.
    m_restart->setEnabled(state == EnrolmentCapture::csIdle || state == EnrolmentCapture::csFinished);
}

void TfrmEmpEnrollFingers::ShowInBox(int box, const QImage &picture, bool stretched)
{
    QLabel *label = m_boxes.at(std::size_t(box));
    const QSize inner = label->contentsRect().size();
    // A stretched picture fills the box regardless of aspect ratio; otherwise FitGraphic fits it
    // to the box.
    label->setPixmap(QPixmap::fromImage(stretched ? picture.scaled(inner) : FitGraphic(inner.width(), inner.height(), picture)));
}

void TfrmEmpEnrollFingers::SensorEvent(int code)
{
    // Orange while a finger is on the reader, blue for any other sensor code.
    m_highlight->setStyleSheet(penStyle(code == secFingerTouch ? QColor(255, 128, 0) : QColor(Qt::blue)));
}

void TfrmEmpEnrollFingers::ImageAcquired(const TVLMGrayBitmap &image)
{
    // Green when an image arrives; the raw image is first shown stretched in its box.
    m_highlight->setStyleSheet(penStyle(QColor(0, 255, 0)));
    const int box = m_capture.TargetBox();
    if (box < 0)
        return;
    ShowInBox(box, GrayToBitmap(image), true);
    const EnrolmentCapture::Outcome outcome = m_capture.ProcessImage(image);
    using Outcome = EnrolmentCapture::Outcome;
    // An ignored image stays as shown and changes nothing else.
    if (outcome == Outcome::Ignored)
        return;
    if (outcome != Outcome::GeneralizeFailed) {
        // Once processed, the picture is redrawn fitted, tinted when the capture judged it low
        // quality and using the caller's converter otherwise.
        const PixelConverter converter = m_capture.LastWasLowQuality() ? PixelConverter(LowQualityTintConverter) : m_converter;
        ShowInBox(box, GrayToBitmap(image, converter), false);
    }
    // A rejected touch shows the unclear message in red and skips UpdateState, which would
    // overwrite it.
    if (outcome == Outcome::Rejected) {
        m_status->setText(m_texts.GetText(TVLMEnrolmentDefaultTextSource_TH::tiUnclear));
        m_status->setStyleSheet(QStringLiteral("color: red;"));
        return;
    }
    // A failed generalization clears all pictures, and UpdateState then shows the capture's new
    // state.
    if (outcome == Outcome::GeneralizeFailed)
        ClearBoxes();
    UpdateState();
}

bool TfrmEmpEnrollFingers::CloseQuery()
{
    // Always allows closing; the checks are made in done().
    return true;
}

void TfrmEmpEnrollFingers::done(int result)
{
    // Leaving after a verified capture asks whether to throw the finger away, and No returns
    // without closing.
    if (result != QDialog::Accepted && m_capture.Verified()
        && !kronivo::confirmYesNo(m_texts.GetText(TVLMEnrolmentDefaultTextSource_TH::tiDiscardQuestion)))
        return; // No keeps the dialog open
    // An accept is ignored unless the capture has finished and passed verification.
    if (result == QDialog::Accepted && !(m_capture.CaptureState() == EnrolmentCapture::csFinished && Verified()))
        return;
    if (m_sensor)
        m_sensor->StopCapture();
    TVLMBasicForm::done(result);
}
