/*
 * Resizes, rotates and JPEG-encodes one picture interactively. TVLMImageTransformInfo holds the
 * options, the source, the scaled Cache and the encoded Target bytes. Each control writes one
 * option and calls MarkChanged, which flags the info dirty and restarts a zero-interval
 * single-shot timer, so ConvertNow runs once when the event loop comes round and several changes
 * in one pass cost one conversion. A quality-only change re-encodes the cached picture without
 * rescaling it. OK converts any pending change before accepting, so ResultPicture decodes the
 * latest Target.
 */
#include "frmimageconverter.h"

#include "biometrics/images/imaginghelpers.h"

#include <QtCore/QBuffer>
#include <QtCore/QTimer>
#include <QtGui/QIntValidator>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {
// Size of the result preview; the decoded result is scaled to fit inside it.
constexpr QSize kResultSize{120, 160};
// Size combo rows 0, 1 and 2 map to these values, which become SizeValue, the long side of the
// box.
constexpr int kSizes[] = {640, 320, 160};
constexpr int kDefaultQuality = 75;
} // namespace

// Copies only the five options; Source, Cache, Target and the Dirty and QualityOnly flags stay as
// they are.
void TVLMImageTransformInfo::Assign(const TVLMImageTransformInfo &other)
{
    Rotation = other.Rotation;
    Proportional = other.Proportional;
    AllowEnlarge = other.AllowEnlarge;
    Quality = other.Quality;
    SizeValue = other.SizeValue;
}

void TVLMImageTransformInfo::MarkChanged(bool qualityOnly)
{
    QualityOnly = qualityOnly;
    Dirty = true;
}

// The box is SizeValue wide and three quarters of it high, then transposed to portrait for
// rotation 0 or 2. With SizeValue 320: rotation 0 gives 240x320; rotation 1 keeps 320x240, which
// the later quarter turn makes portrait. Either way the result comes out 3:4 upright.
QSize TVLMImageTransformInfo::Box() const
{
    const int v = SizeValue;
    QSize box(v, v * 3 / 4);
    if (Rotation == 0 || Rotation == 2)
        box.transpose();
    return box;
}

void TVLMImageTransformInfo::Convert()
{
    // The guard's destructor clears Dirty however Convert is left.
    struct Clear {
        bool &dirty;
        ~Clear() { dirty = false; }
    } clear{Dirty};
    if (!QualityOnly) {
        QImage result;
        if (!Source.isNull() && Source.width() > 0) {
            const QSize box = Box();
            QSize target = box;
            // Only a source smaller than the box on both sides keeps its own size. A 200x100
            // source in a 240x320 box stays 200x100, but a 300x100 source gets the box.
            if (!AllowEnlarge && Source.width() < box.width() && Source.height() < box.height())
                target = Source.size();
            if (Proportional)
                target = AspectFit(Source.width(), Source.height(), target.width(), target.height(), false);
            result = RotateBitmap(FitGraphic(target.width(), target.height(), Source), Rotation);
        }
        // An empty result is replaced by a 1x1 picture, so Cache always holds something for the
        // encoder after a full pass.
        Cache = result.isNull() || result.width() == 0 ? QImage(1, 1, QImage::Format_RGB32) : result;
    }
    QualityOnly = false;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The picture is converted to 24-bit RGB before encoding; Quality (1..100 from the slider)
    // goes to the JPEG writer, and Target receives the bytes.
    Cache.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", Quality);
    Target = buffer.data();
}

TfrmImageConverter::TfrmImageConverter(const QImage &source, QWidget *parent)
    : TVLMBasicForm(parent)
{
    setObjectName(QStringLiteral("frmImageConverter"));
    m_info.Source = source;
    auto *layout = new QVBoxLayout(this);
    auto *pictures = new QHBoxLayout;
    m_sourceGroup = new QGroupBox(this);
    auto *sourceLayout = new QVBoxLayout(m_sourceGroup);
    m_sourceBox = new QLabel(m_sourceGroup);
    m_sourceBox->setFixedSize(240, 200);
    m_sourceBox->setAlignment(Qt::AlignCenter);
    m_sourceBox->setFrameShape(QFrame::Box);
    m_showWhole = new QCheckBox(m_sourceGroup);
    m_showWhole->setChecked(true);
    sourceLayout->addWidget(m_sourceBox);
    sourceLayout->addWidget(m_showWhole);
    pictures->addWidget(m_sourceGroup);
    m_resultGroup = new QGroupBox(this);
    auto *resultLayout = new QVBoxLayout(m_resultGroup);
    m_resultBox = new QLabel(m_resultGroup);
    m_resultBox->setFixedSize(kResultSize);
    m_resultBox->setAlignment(Qt::AlignCenter);
    m_resultBox->setFrameShape(QFrame::Box);
    resultLayout->addWidget(m_resultBox, 0, Qt::AlignHCenter);
    pictures->addWidget(m_resultGroup);
    layout->addLayout(pictures);

    auto *options = new QGridLayout;
    m_sizeLabel = new QLabel(this);
    m_size = new QComboBox(this);
    options->addWidget(m_sizeLabel, 0, 0);
    options->addWidget(m_size, 0, 1);
    m_noEnlarge = new QCheckBox(this);
    m_noEnlarge->setChecked(true);
    m_proportional = new QCheckBox(this);
    m_proportional->setChecked(true);
    options->addWidget(m_noEnlarge, 1, 0, 1, 2);
    options->addWidget(m_proportional, 2, 0, 1, 2);
    m_rotationGroup = new QGroupBox(this);
    auto *rotationLayout = new QHBoxLayout(m_rotationGroup);
    m_rotation = new QButtonGroup(this);
    // Button ids 0 to 3 equal the quarter-turn count stored in Rotation and are captioned 0, 90,
    // 180 and 270.
    for (int i = 0; i < 4; ++i) {
        auto *button = new QRadioButton(QString::number(i * 90), m_rotationGroup);
        m_rotation->addButton(button, i);
        rotationLayout->addWidget(button);
    }
    m_rotation->button(0)->setChecked(true);
    m_turnLeft = new QPushButton(m_rotationGroup);
    m_turnRight = new QPushButton(m_rotationGroup);
    rotationLayout->addWidget(m_turnLeft);
    rotationLayout->addWidget(m_turnRight);
    options->addWidget(m_rotationGroup, 3, 0, 1, 2);
    m_qualityGroup = new QGroupBox(this);
    auto *qualityLayout = new QHBoxLayout(m_qualityGroup);
    m_quality = new QSlider(Qt::Horizontal, m_qualityGroup);
    m_quality->setRange(1, 100);
    m_quality->setValue(kDefaultQuality);
    m_qualityEdit = new QLineEdit(QString::number(kDefaultQuality), m_qualityGroup);
    m_qualityEdit->setMaximumWidth(50);
    m_bytes = new QLabel(m_qualityGroup);
    qualityLayout->addWidget(m_quality, 1);
    qualityLayout->addWidget(m_qualityEdit);
    qualityLayout->addWidget(m_bytes);
    options->addWidget(m_qualityGroup, 4, 0, 1, 2);
    layout->addLayout(options);
    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    m_sourceBox->setPixmap(QPixmap::fromImage(source.scaled(m_sourceBox->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    connect(m_showWhole, &QCheckBox::toggled, this, [this](bool whole) {
        m_sourceBox->setPixmap(
            QPixmap::fromImage(whole ? m_info.Source.scaled(m_sourceBox->size(), Qt::KeepAspectRatio) : m_info.Source));
    });
    // The -1 that a cleared combo reports is ignored.
    connect(m_size, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_info.SizeValue = kSizes[index];
        MarkChanged(false);
    });
    // The box means "no enlarging", so checking it turns AllowEnlarge off.
    connect(m_noEnlarge, &QCheckBox::toggled, this, [this](bool on) {
        m_info.AllowEnlarge = !on;
        MarkChanged(false);
    });
    connect(m_proportional, &QCheckBox::toggled, this, [this](bool on) {
        m_info.Proportional = on;
        MarkChanged(false);
    });
    connect(m_rotation, &QButtonGroup::idClicked, this, [this](int id) {
        m_info.Rotation = id;
        MarkChanged(false);
    });
    connect(m_turnLeft, &QPushButton::clicked, this, [this] {
        // Left adds a quarter turn and right adds three, modulo 4. From 0, left gives 1 and right
        // gives 3. The radio button is checked to match.
        m_info.Rotation = (m_info.Rotation + 1) % 4;
        m_rotation->button(m_info.Rotation)->setChecked(true);
        MarkChanged(false);
    });
    connect(m_turnRight, &QPushButton::clicked, this, [this] {
        m_info.Rotation = (m_info.Rotation + 3) % 4;
        m_rotation->button(m_info.Rotation)->setChecked(true);
        MarkChanged(false);
    });
    connect(m_quality, &QSlider::valueChanged, this, [this](int value) {
        m_qualityEdit->setText(QString::number(value));
        // QualityTextChanged's setValue also lands here. The equality test keeps an unchanged
        // value from re-encoding.
        if (value != m_info.Quality) {
            m_info.Quality = value;
            MarkChanged(true);
        }
    });
    connect(m_qualityEdit, &QLineEdit::editingFinished, this, &TfrmImageConverter::QualityTextChanged);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        ConvertNow();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // One pass of the event loop after a change, then quiet: a timer left
    // running at interval 0 would keep a processor core busy while the
    // dialog waits for the operator.
    m_idle = new QTimer(this);
    m_idle->setSingleShot(true);
    m_idle->setInterval(0);
    connect(m_idle, &QTimer::timeout, this, &TfrmImageConverter::ConvertNow);
    // This first start is harmless when nothing is marked: ConvertNow returns unless Dirty is set.
    m_idle->start();
}

void TfrmImageConverter::MarkChanged(bool qualityOnly)
{
    m_info.MarkChanged(qualityOnly);
    m_idle->start();
}

void TfrmImageConverter::Translate()
{
    setWindowTitle(tr("แปลงขนาดรูป"));
    m_sourceGroup->setTitle(tr("รูปต้นแบบ"));
    m_resultGroup->setTitle(tr("รูปผลลัพธ์"));
    m_showWhole->setText(tr("แสดงทั้งรูป"));
    m_sizeLabel->setText(tr("ขนาดรูป"));
    // The blocker keeps clear, addItems and setCurrentIndex from reaching the size slot. On the
    // first call the index is -1, so row 1 is picked without changing SizeValue.
    const QSignalBlocker block(m_size);
    const int current = m_size->currentIndex() < 0 ? 1 : m_size->currentIndex();
    m_size->clear();
    m_size->addItems({tr("ใหญ่"), tr("กลาง"), tr("เล็ก")});
    m_size->setCurrentIndex(current);
    m_noEnlarge->setText(tr("ไม่ขยายขนาดรูป"));
    m_proportional->setText(tr("รักษาอัตราส่วน"));
    m_rotationGroup->setTitle(tr("องศาการหมุน"));
    m_turnLeft->setText(tr("หมุนทวนเข็ม"));
    m_turnRight->setText(tr("หมุนตามเข็ม"));
    m_qualityGroup->setTitle(tr("คุณภาพของรูป JPEG"));
    m_ok->setText(tr("ตกลง"));
    m_cancel->setText(tr("ยกเลิก"));
    // Redraws the byte count line in the new language.
    ShowResult();
}

// Text that is not a number counts as 75. Zero or less restores the current quality and changes
// nothing. Values above 100 become 100. So "250" gives 100, "abc" gives 75, and "-3" reverts the
// text.
void TfrmImageConverter::QualityTextChanged()
{
    bool ok = false;
    int value = m_qualityEdit->text().trimmed().toInt(&ok);
    if (!ok)
        value = kDefaultQuality;
    if (value <= 0) {
        m_qualityEdit->setText(QString::number(m_info.Quality));
        return;
    }
    if (value > 100) {
        value = 100;
        m_qualityEdit->setText(QStringLiteral("100"));
    }
    m_quality->setValue(value);
}

void TfrmImageConverter::ConvertNow()
{
    // Calls with nothing marked are ignored, so the timer and OK never re-encode needlessly.
    if (!m_info.Dirty)
        return;
    m_info.Convert();
    ShowResult();
}

QImage TfrmImageConverter::ResultPicture() const
{
    QImage picture;
    // Decodes the JPEG bytes; an empty Target yields a null picture.
    picture.loadFromData(m_info.Target, "JPEG");
    return picture;
}

void TfrmImageConverter::ShowResult()
{
    const QImage picture = ResultPicture();
    m_resultBox->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture.scaled(kResultSize, Qt::KeepAspectRatio)));
    // Shows the size in KB with two decimals next to the raw count: 5120 bytes reads "5.00 KB
    // (5120 bytes)".
    m_bytes->setText(
        tr("ขนาดรูป :")
        + QStringLiteral(" %1 KB (%2 bytes)").arg(double(m_info.Target.size()) / 1024.0, 0, 'f', 2).arg(m_info.Target.size()));
}
