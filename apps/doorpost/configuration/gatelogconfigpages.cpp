/*
 * Builds each settings page of the terminal and moves values between its controls and the tree's
 * nodes. Shared helpers make spin boxes, rows, groups and stacked page layouts, and read an
 * emptied spin box as the setting's default. Every page's LoadConfig copies node fields into
 * controls, and its SaveConfig copies them back. Several pages share a node, but each writes only
 * its own fields. The sound page keeps a row-indexed list of sound ids beside its table and can
 * also read and write those rows straight to a Sounds registry key.
 */
#include "doorpost/configuration/gatelogconfigpages.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/outputs/soundplayer.h"

#include "biometrics/images/imaginghelpers.h"
#include "biometrics/matching/fingerprintkit.h"
#include "fpkit/calibration.h"
#include "framework/settings/vlmregistry.h"
#include "ui/forms/imagefile.h"
#include "ui/language/langman.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtGui/QImageReader>
#include <QtGui/QKeySequence>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QKeySequenceEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kronivo {

// Reads the box's text rather than value(), so a box the user emptied is seen: empty or unparsable
// text returns fallback. Example: a cleared idle-time box with fallback 3 returns 3.
int SpinValue(const QSpinBox *spin, int fallback)
{
    bool ok = false;
    const int value = spin->cleanText().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

void SelectComboValue(QComboBox *combo, int value)
{
    // On such a combo a later currentData() is invalid, and toInt() on it gives 0.
    combo->setCurrentIndex(combo->findData(value)); // none: -1, nothing selected
}

ShortCut HotKeyOf(const QKeySequenceEdit *edit)
{
    return KeySequenceToShortCut(edit->keySequence());
}

void SetHotKey(QKeySequenceEdit *edit, ShortCut key)
{
    edit->setKeySequence(ShortCutToKeySequence(key));
}

QKeySequenceEdit *MakeHotKeyEdit(QWidget *parent)
{
    auto *edit = new QKeySequenceEdit(parent);
    // Checked when editing ends: the sequence is reduced to one shortcut, which is kept only if
    // Ctrl or Alt is among its modifiers and cleared otherwise. Example: Shift+F5 is cleared,
    // Ctrl+F5 is kept.
    QObject::connect(edit, &QKeySequenceEdit::editingFinished, edit, [edit] {
        const ShortCut key = HotKeyOf(edit);
        const bool modified = (key & (kShortCutCtrl | kShortCutAlt)) != 0;
        // One key only, and never a bare key or Shift alone.
        edit->setKeySequence(modified ? ShortCutToKeySequence(key) : QKeySequence());
    });
    return edit;
}

} // namespace kronivo

namespace {

// The range is set before the value because setValue clamps to the current range; set the other
// way round, a default of 600 would be clipped to the stock maximum of 99. A value below the
// minimum becomes the minimum.
QSpinBox *spin(QWidget *parent, int minimum, int maximum, int value)
{
    auto *box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// The trailing stretch packs the widgets to the left.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout;
    for (QWidget *w : widgets)
        layout->addWidget(w);
    layout->addStretch();
    return layout;
}

// Adds the parts from the top: controls, groups, or rows of them (row()).
void addParts(QVBoxLayout *layout, std::initializer_list<QObject *> parts)
{
    for (QObject *part : parts) {
        // A part that is not a widget is taken as a layout, as row() returns.
        if (auto *widget = qobject_cast<QWidget *>(part))
            layout->addWidget(widget);
        else
            layout->addLayout(qobject_cast<QLayout *>(part));
    }
}

// A titled group of the page with its parts from the top.
QGroupBox *group(QWidget *page, const QString &title, std::initializer_list<QObject *> parts)
{
    auto *box = new QGroupBox(title, page);
    addParts(new QVBoxLayout(box), parts);
    return box;
}

// The page: its parts from the top, the rest of it empty.
void stack(QWidget *page, std::initializer_list<QObject *> parts)
{
    auto *layout = new QVBoxLayout(page);
    addParts(layout, parts);
    // The final stretch takes the spare height, keeping the parts at the top.
    layout->addStretch();
}

// A note under a setting, wrapped to the page's width.
QLabel *note(const QString &text, QWidget *page)
{
    auto *label = new QLabel(text, page);
    label->setWordWrap(true);
    return label;
}

// Every unit the settings can hold, days included: a unit the combo lacked
// would show empty and be saved unseen.
void fillUnits(QComboBox *combo)
{
    // Each item's data is the enum's int value, which SelectComboValue matches on load and
    // SaveConfig casts back.
    combo->addItem(TfrmGatelogTethra::tr("วินาที"), int(TVLMTimeQuantityUnit::tuSecond));
    combo->addItem(TfrmGatelogTethra::tr("นาที"), int(TVLMTimeQuantityUnit::tuMinute));
    combo->addItem(TfrmGatelogTethra::tr("ชม."), int(TVLMTimeQuantityUnit::tuHour));
    combo->addItem(TfrmGatelogTethra::tr("วัน"), int(TVLMTimeQuantityUnit::tuDay));
}

} // namespace

// General page

TfrmGatelogGeneralConfig::TfrmGatelogGeneralConfig(QWidget *parent)
    : TVLMGatelogConfigForm(parent)
    , edtOrgName(new QLineEdit(this))
    , edtBGFilename(new QLineEdit(this))
    , btnBrowse(new QPushButton(tr("เลือกไฟล์..."), this))
    , imgPreview(new QLabel(this))
    , spnIdleTime(spin(this, 0, 3600, SettingsDefaults<TVLMGatelogConfigDisplay>().IdleTime))
    , chkFullscreen(new QCheckBox(tr("เริ่มต้นแบบเต็มจอ"), this))
    , spnNormalWidth(spin(this, 0, 10000, SettingsDefaults<TVLMGatelogConfigDisplay>().NormalWidth))
    , spnNormalHeight(spin(this, 0, 10000, SettingsDefaults<TVLMGatelogConfigDisplay>().NormalHeight))
    , spnDisplayX(spin(this, -10000, 10000, SettingsDefaults<TVLMGatelogConfigDisplay>().NormalLeft))
    , spnDisplayY(spin(this, -10000, 10000, SettingsDefaults<TVLMGatelogConfigDisplay>().NormalTop))
    , chkStopScreenSaver(new QCheckBox(tr("ปิด screensaver เมื่อมีการแตะนิ้ว"), this))
    , chkHideConfigButton(new QCheckBox(tr("ซ่อนปุ่ม config (สามารถกด F10 จากหน้าหลักเพื่อเรียกหน้านี้)"), this))
    , cboLogoPosition(new QComboBox(this))
    , edtRelayPort(new QLineEdit(this))
{
    // The item data is the LogoPositionID that is stored; SaveConfig reads it back from
    // currentData.
    cboLogoPosition->addItem(tr("บนขวา"), 0);
    cboLogoPosition->addItem(tr("ด้านล่าง"), 1);
    imgPreview->setFixedSize(160, 120);
    imgPreview->setFrameShape(QFrame::Box);

    auto *company = new QGroupBox(tr("เกี่ยวกับบริษัท"), this);
    auto *companyLayout = new QHBoxLayout(company);
    companyLayout->addWidget(new QLabel(tr("ชื่อบริษัท/องค์กร"), company));
    companyLayout->addWidget(edtOrgName, 1);

    auto *background = new QGroupBox(tr("รูปพื้นหลัง"), this);
    auto *bgLayout = new QGridLayout(background);
    bgLayout->addWidget(edtBGFilename, 0, 0);
    bgLayout->addWidget(btnBrowse, 0, 1);
    bgLayout->addWidget(imgPreview, 0, 2, 2, 1);

    auto *screen = new QGridLayout;
    screen->addLayout(row({new QLabel(tr("ล้างหน้าจอหลังจากแสดงข้อมูลแล้ว"), this), spnIdleTime, new QLabel(tr("วินาที"), this)}), 0, 0,
                      1, 2);
    screen->addWidget(chkFullscreen, 1, 0, 1, 2);
    screen->addWidget(new QLabel(tr("ขนาดจอเริ่มต้น (กว้าง x ยาว)"), this), 2, 0);
    screen->addLayout(row({spnNormalWidth, new QLabel(QStringLiteral("x"), this), spnNormalHeight}), 2, 1);
    screen->addWidget(new QLabel(tr("ตำแหน่งจอเริ่มต้น (X, Y)"), this), 3, 0);
    screen->addLayout(row({spnDisplayX, spnDisplayY}), 3, 1);
    screen->addWidget(chkStopScreenSaver, 4, 0, 1, 2);
    screen->addWidget(chkHideConfigButton, 5, 0, 1, 2);
    screen->addWidget(new QLabel(tr("ตำแหน่ง logo Kronivo"), this), 6, 0);
    screen->addLayout(row({cboLogoPosition}), 6, 1);
    screen->addWidget(new QLabel(tr("พอร์ตของแผงรีเลย์"), this), 7, 0);
    screen->addLayout(row({edtRelayPort}), 7, 1);

    stack(this, {company, background, screen});

    // Any change of the path, whether typed, browsed or loaded, refreshes the preview.
    connect(edtBGFilename, &QLineEdit::textChanged, this, &TfrmGatelogGeneralConfig::UpdatePreview);
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        // The filter holds one *.ext pattern per format the image reader supports, joined by
        // spaces.
        QStringList patterns;
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            patterns << QStringLiteral("*.") + QString::fromLatin1(format);
        const QString file = QFileDialog::getOpenFileName(this, QString(), edtBGFilename->text(),
                                                          tr("รูปภาพ (%1)").arg(patterns.join(QLatin1Char(' '))), nullptr,
                                                          QFileDialog::ReadOnly);
        // A cancelled dialog returns an empty name and leaves the path as it was.
        if (!file.isEmpty())
            edtBGFilename->setText(file);
    });
}

// A file that does not read as a picture leaves the preview as it is. Otherwise the picture is
// sized by AspectFit against the label's fixed 160x120 box, drawn by FitGraphic and centred.
void TfrmGatelogGeneralConfig::UpdatePreview()
{
    const QString file = edtBGFilename->text();
    const QImage picture = kronivo::readPictureFile(file);
    if (picture.isNull())
        return;
    imgPreview->clear();
    const QSize fitted = AspectFit(picture.width(), picture.height(), imgPreview->width(), imgPreview->height(), false);
    imgPreview->setAlignment(Qt::AlignCenter);
    imgPreview->setPixmap(QPixmap::fromImage(FitGraphic(fitted.width(), fitted.height(), picture)));
}

void TfrmGatelogGeneralConfig::LoadConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::LoadConfig(config);
    TVLMGatelogConfigDisplay *display = config->Display();
    edtOrgName->setText(config->General()->CompanyName);
    edtRelayPort->setText(config->General()->RS232RelayPort);
    // setText emits textChanged, so loading the path also redraws the preview.
    edtBGFilename->setText(display->BackgroundPath);
    spnIdleTime->setValue(display->IdleTime);
    chkFullscreen->setChecked(display->StartAsFullscreen);
    spnNormalWidth->setValue(display->NormalWidth);
    spnNormalHeight->setValue(display->NormalHeight);
    spnDisplayX->setValue(display->NormalLeft);
    spnDisplayY->setValue(display->NormalTop);
    chkStopScreenSaver->setChecked(display->StopScreenSaverWhenActive);
    chkHideConfigButton->setChecked(display->HideConfigButton);
    // A stored position with no matching item leaves the combo unselected.
    kronivo::SelectComboValue(cboLogoPosition, display->LogoPositionID);
}

void TfrmGatelogGeneralConfig::SaveConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::SaveConfig(config);
    TVLMGatelogConfigDisplay *display = config->Display();
    // A box left empty saves the setting's default.
    const TVLMGatelogConfigDisplay &defaults = SettingsDefaults<TVLMGatelogConfigDisplay>();
    config->General()->CompanyName = edtOrgName->text();
    // Trimmed so stray spaces around the port name are not stored.
    config->General()->RS232RelayPort = edtRelayPort->text().trimmed();
    display->BackgroundPath = edtBGFilename->text();
    display->IdleTime = kronivo::SpinValue(spnIdleTime, defaults.IdleTime);
    display->StartAsFullscreen = chkFullscreen->isChecked();
    display->NormalWidth = kronivo::SpinValue(spnNormalWidth, defaults.NormalWidth);
    display->NormalHeight = kronivo::SpinValue(spnNormalHeight, defaults.NormalHeight);
    display->NormalLeft = kronivo::SpinValue(spnDisplayX, defaults.NormalLeft);
    display->NormalTop = kronivo::SpinValue(spnDisplayY, defaults.NormalTop);
    display->StopScreenSaverWhenActive = chkStopScreenSaver->isChecked();
    display->HideConfigButton = chkHideConfigButton->isChecked();
    // With nothing selected, currentData is invalid and 0 is stored.
    display->LogoPositionID = quint8(cboLogoPosition->currentData().toInt());
}

// Punch and fingerprint page

TfrmGatelogLogConfig::TfrmGatelogLogConfig(QWidget *parent)
    : TVLMGatelogConfigForm(parent)
    , imgNewDayOption(new QComboBox(this))
    , chkNoDuplicate(new QCheckBox(tr("ไม่อนุญาตให้ลงเวลาซ้ำอีกครั้งภายใน"), this))
    , spnDupTime(spin(this, 0, 86400, SettingsDefaults<TVLMGatelogConfigLog>().DupTime))
    , spnReloadInterval(spin(this, 0, 86400, SettingsDefaults<TVLMGatelogConfigLog>().ReloadInterval))
    , spnAccFingerScore(spin(this, 0, 1000, SettingsDefaults<TVLMGatelogConfigLog>().AcceptableFingerScore))
    , chkUseSearchIndexThres(new QCheckBox(tr("ใช้ระดับการค้นหาลายนิ้วมือ"), this))
    , spnSearchIndexThres(spin(this, 0, 100, SettingsDefaults<TVLMGatelogConfigLog>().SearchIndexRatio))
{
    // Index 0 stores UseShiftTime true and index 1 stores it false; LoadConfig and SaveConfig map
    // by index, not by the item data.
    imgNewDayOption->addItem(tr("ตัดวันโดยใช้ข้อมูลจากกะของพนักงาน"), 0);
    imgNewDayOption->addItem(tr("ตัดวัน ณ เวลาเที่ยงคืน"), 1);
    chkNoDuplicate->setToolTip(tr("ระบุช่วงเวลาต่ำสุดระหว่างการลงเวลา\nของพนักงานแต่ละครั้ง เพื่อป้องกันการลงเวลาซ้ำซ้อน\n"
                                  " เนื่องจากในบางกรณีพนักงานอาจกดลงเวลาผิดพลาด"));

    auto *punches = new QGroupBox(tr("การลงเวลา"), this);
    auto *punchLayout = new QGridLayout(punches);
    punchLayout->addWidget(new QLabel(tr("การแบ่งวัน"), punches), 0, 0);
    punchLayout->addWidget(imgNewDayOption, 0, 1);
    punchLayout->addLayout(row({chkNoDuplicate, spnDupTime, new QLabel(tr("วินาที"), punches)}), 1, 0, 1, 2);
    punchLayout->addLayout(
        row({new QLabel(tr("ดึงข้อมูลลายนิ้วมือจากฐานข้อมูลมาใหม่ทุกๆ "), punches), spnReloadInterval, new QLabel(tr("วินาที"), punches)}), 2,
        0, 1, 2);

    // lblFingerScoreAdvice is assigned inside the list, so the member holds the note placed in the
    // group.
    auto *fingers = group(this, tr("ลายนิ้วมือ"),
                          {row({new QLabel(tr("ระดับความปลอดภัยในการตรวจสอบลายนิ้วมือ"), this), spnAccFingerScore}),
                           lblFingerScoreAdvice = note(FingerScoreAdvice(), this),
                           row({chkUseSearchIndexThres, spnSearchIndexThres}),
                           note(tr("หมายเหตุ : การตั้งค่าระดับการค้นหาลายนิ้วมือ "
                                   "จะทำให้ระบบสามารถบ่งบอกลายนิ้วมือที่ไม่อยู่ในระบบ หรือไม่ชัดเจนได้รวดเร็วยิ่งขึ้น "
                                   "แต่การตั้งค่าสูงจนเกินไป อาจทำให้เกิดการหาข้อมูลไม่พบบ่อยครั้งขึ้น"),
                                this)});
    stack(this, {punches, fingers});
}

QString TfrmGatelogLogConfig::FingerScoreAdvice()
{
    // What each level means, computed from the kit's score scale so the
    // advice can never drift from what the terminal does.
    QStringList rows;
    // The listed scores include the terminal threshold, so its row appears beside the default the
    // text names.
    for (const int score : {24, 36, 48, 60, kronivo::kTerminalScoreThreshold, 96}) {
        // oneIn is the reciprocal of the kit's false-match rate for the score, shown as "1 in
        // oneIn".
        const double oneIn = 1.0 / fpkit::falseMatchRateOf(score);
        // Three significant figures: 21,544,347 reads as 21,500,000.
        const double step = std::pow(10.0, std::max(0.0, std::floor(std::log10(oneIn)) - 2));
        // %L2 prints the rounded figure with the locale's digit grouping and no decimals.
        rows << tr("%1 : 1 ใน %L2").arg(score).arg(std::round(oneIn / step) * step, 0, 'f', 0);
    }
    return tr("หมายเหตุ : ยิ่งค่าสูง ลายนิ้วมือของผู้อื่นยิ่งผ่านได้ยาก แต่ลายนิ้วมือของพนักงานเองก็อาจถูกปฏิเสธบ่อยขึ้น "
              "ค่าเริ่มต้น %1 ทำให้เครื่องที่ลงทะเบียนลายนิ้วมือไว้ 20,000 นิ้ว ระบุตัวผิดคนน้อยกว่า 1 ครั้งในการแตะ 1,000 ครั้ง\n"
              "ค่า : โอกาสที่ลายนิ้วมือของผู้อื่นผ่าน ต่อการเปรียบเทียบหนึ่งครั้ง\n%2")
        .arg(kronivo::kTerminalScoreThreshold)
        .arg(rows.join(QLatin1Char('\n')));
}

void TfrmGatelogLogConfig::LoadConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::LoadConfig(config);
    TVLMGatelogConfigLog *log = config->Log();
    imgNewDayOption->setCurrentIndex(log->UseShiftTime ? 0 : 1);
    chkNoDuplicate->setChecked(log->DupTimeEnabled);
    spnDupTime->setValue(log->DupTime);
    spnReloadInterval->setValue(log->ReloadInterval);
    spnAccFingerScore->setValue(log->AcceptableFingerScore);
    chkUseSearchIndexThres->setChecked(log->SearchIndexRatioEnabled);
    spnSearchIndexThres->setValue(log->SearchIndexRatio);
}

void TfrmGatelogLogConfig::SaveConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::SaveConfig(config);
    TVLMGatelogConfigLog *log = config->Log();
    // A box left empty saves the setting's default (an empty score box
    // must not let every finger through).
    const TVLMGatelogConfigLog &defaults = SettingsDefaults<TVLMGatelogConfigLog>();
    log->UseShiftTime = imgNewDayOption->currentIndex() == 0;
    log->DupTimeEnabled = chkNoDuplicate->isChecked();
    log->DupTime = kronivo::SpinValue(spnDupTime, defaults.DupTime);
    log->ReloadInterval = kronivo::SpinValue(spnReloadInterval, defaults.ReloadInterval);
    log->AcceptableFingerScore = kronivo::SpinValue(spnAccFingerScore, defaults.AcceptableFingerScore);
    log->SearchIndexRatioEnabled = chkUseSearchIndexThres->isChecked();
    log->SearchIndexRatio = kronivo::SpinValue(spnSearchIndexThres, defaults.SearchIndexRatio);
}

// Sound page

TfrmGatelogSoundConfig::TfrmGatelogSoundConfig(QWidget *parent)
    : TVLMGatelogConfigForm(parent)
    , grdSounds(new QTableWidget(0, 3, this))
{
    grdSounds->setHorizontalHeaderLabels({tr("เสียง"), tr("ชื่อไฟล์เสียง"), QString()});
    grdSounds->verticalHeader()->hide();
    grdSounds->horizontalHeader()->setSectionResizeMode(colDispName, QHeaderView::ResizeToContents);
    grdSounds->horizontalHeader()->setSectionResizeMode(colFileName, QHeaderView::Stretch);
    grdSounds->horizontalHeader()->setSectionResizeMode(colButtons, QHeaderView::ResizeToContents);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdSounds);
    // The rows start with empty file names; LoadConfig rebuilds them from the tree.
    const QStringList ids = {QStringLiteral("IdentifiedIn"), QStringLiteral("IdentifiedOut"), QStringLiteral("GoodSample"),
                             QStringLiteral("BadSample"),    QStringLiteral("Identifying"),   QStringLiteral("Unidentified"),
                             QStringLiteral("Duplicated")};
    // captions[i] is the SoundCaption index for ids[i]: IdentifiedIn 0, IdentifiedOut 1,
    // GoodSample 3, BadSample 4, Identifying 5, Unidentified 2, Duplicated 6.
    const int captions[] = {0, 1, 3, 4, 5, 2, 6};
    for (int i = 0; i < ids.size(); ++i)
        AddSoundRow(ids[i], SoundCaption(captions[i]), QString());
}

QString TfrmGatelogSoundConfig::SoundCaption(int index)
{
    // An unknown index gives an empty caption.
    switch (index) {
    case 0: return tr("ลงเวลาเข้า");
    case 1: return tr("ลงเวลาออก");
    case 2: return tr("ไม่พบข้อมูล");
    case 3: return tr("ลายนิ้วมือชัดเจน");
    case 4: return tr("ลายนิ้วมือไม่ชัด");
    case 5: return tr("กำลังประมวลผล");
    case 6: return tr("ลงเวลาซ้ำ");
    default: return {};
    }
}

void TfrmGatelogSoundConfig::AddSoundRow(const QString &soundId, const QString &caption, const QString &fileName)
{
    // r is captured by value in the button handlers below, so each handler works on the row it was
    // made for. Rows are only appended or all removed, so the index stays right.
    const int r = grdSounds->rowCount();
    grdSounds->insertRow(r);
    // m_soundIds runs parallel to the table rows: entry r is the id of row r.
    m_soundIds.append(soundId);
    auto *name = new QTableWidgetItem(caption);
    // The caption cell is read-only, while the file-name cell stays editable so a path can also be
    // typed.
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    grdSounds->setItem(r, colDispName, name);
    grdSounds->setItem(r, colFileName, new QTableWidgetItem(fileName));

    // The browse and play buttons share one cell widget with no margins.
    auto *buttons = new QWidget(grdSounds);
    auto *browse = new QToolButton(buttons);
    browse->setText(QStringLiteral("..."));
    auto *play = new QToolButton(buttons);
    play->setText(QStringLiteral("▶"));
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(browse);
    buttonLayout->addWidget(play);
    grdSounds->setCellWidget(r, colButtons, buttons);
    connect(browse, &QToolButton::clicked, this, [this, r] {
        // The dialog opens at the row's current path and offers only .wav files; a cancelled
        // dialog leaves the cell unchanged.
        const QString file = QFileDialog::getOpenFileName(this, QString(), FileNameAt(r), tr("Wave file (*.wav)"));
        if (!file.isEmpty())
            SetFileNameAt(r, file);
    });
    connect(play, &QToolButton::clicked, this, [this, r] {
        // Plays only when the path names an existing file, so an empty or stale cell does nothing.
        if (QFileInfo(FileNameAt(r)).isFile())
            kronivo::CurrentSoundPlayer().Play(FileNameAt(r));
    });
}

int TfrmGatelogSoundConfig::RowCount() const
{
    return grdSounds->rowCount();
}

QString TfrmGatelogSoundConfig::SoundIdAt(int row) const
{
    // value() returns an empty string for a row outside the list.
    return m_soundIds.value(row);
}

QString TfrmGatelogSoundConfig::FileNameAt(int row) const
{
    const QTableWidgetItem *item = grdSounds->item(row, colFileName);
    // A missing item gives an empty name.
    return item ? item->text() : QString();
}

void TfrmGatelogSoundConfig::SetFileNameAt(int row, const QString &fileName)
{
    if (QTableWidgetItem *item = grdSounds->item(row, colFileName))
        item->setText(fileName);
}

void TfrmGatelogSoundConfig::LoadConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::LoadConfig(config);
    // Clearing the rows also discards their button widgets, and m_soundIds is cleared with them to
    // stay in step.
    grdSounds->setRowCount(0);
    m_soundIds.clear();
    TVLMGatelogConfigSounds *sounds = config->Sounds();
    for (int i = 0; i < TVLMGatelogConfigSounds::SoundNames().size(); ++i) {
        // Adds one row per sound the node returns for index i, captioned by SoundCaption(i) and
        // keyed by the sound's own name. GetSound gives null for any index past 6, and that index
        // is skipped.
        if (const TVLMGatelogConfigSound *sound = sounds->GetSound(i))
            AddSoundRow(sound->SoundName(), SoundCaption(i), sound->FileName);
    }
}

void TfrmGatelogSoundConfig::SaveConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::SaveConfig(config);
    for (int r = 0; r < RowCount(); ++r) {
        // FindSound matches the row id without regard to case and makes any of the seven sounds
        // that is missing. An id outside them gives null, and that row is not saved.
        if (TVLMGatelogConfigSound *sound = config->Sounds()->FindSound(SoundIdAt(r)))
            sound->FileName = FileNameAt(r);
    }
}

bool TfrmGatelogSoundConfig::SaveToRegistry(TVLMRegistry &registry)
{
    // With no Sounds key the answer is false and nothing is written.
    if (!registry.OpenSubKey(QStringLiteral("Sounds"), true))
        return false;
    for (int r = 0; r < RowCount(); ++r)
        registry.WriteString(SoundIdAt(r), FileNameAt(r));
    // The key is closed only after a successful open.
    registry.CloseKey();
    return true;
}

bool TfrmGatelogSoundConfig::LoadFromRegistry(TVLMRegistry &registry)
{
    // With no Sounds key the answer is false and no row is changed.
    if (!registry.OpenSubKey(QStringLiteral("Sounds"), true))
        return false;
    // Each stored value name is trimmed and matched to the row ids without regard to case. Names
    // that match no row are ignored, and a value that cannot be read as a string gives an empty
    // file name.
    for (const QString &name : registry.GetValueNames()) {
        for (int r = 0; r < RowCount(); ++r) {
            if (SoundIdAt(r).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                SetFileNameAt(r, registry.ReadString(name).value_or(QString()));
        }
    }
    registry.CloseKey();
    return true;
}

// Language page

TfrmGatelogLangConfig::TfrmGatelogLangConfig(QWidget *parent)
    : TVLMGatelogConfigForm(parent)
    , lblLanguage(new QLabel(this))
    , btnSelect(new QPushButton(QStringLiteral("Select..."), this))
{
    lblLanguage->setFrameShape(QFrame::StyledPanel);
    lblLanguage->setMinimumWidth(220);
    stack(this, {new QLabel(QStringLiteral("Interface language"), this), row({lblLanguage, btnSelect})});
    connect(btnSelect, &QPushButton::clicked, this, [this] {
        TVLMLangMan &langMan = GetLangMan();
        // With no languages loaded, the button does nothing.
        if (!langMan.HasLanguages())
            return;
        const int chosen = langMan.ShowLanguageDialog();
        // Only a non-negative answer is taken; the language's primaryId, not its index in the
        // list, becomes the stored id.
        if (chosen >= 0)
            ShowLanguage(langMan.GetLanguage(chosen).primaryId);
    });
}

void TfrmGatelogLangConfig::ShowLanguage(int id)
{
    // The id is kept before the checks below, so SaveConfig writes it back even when no languages
    // are loaded and the label is left alone.
    m_languageId = id;
    const TVLMLangMan &langMan = GetLangMan();
    if (langMan.LanguageCount() == 0)
        return;
    // An id missing from the loaded list shows as, for example, Unknown (42).
    QString name = QStringLiteral("Unknown");
    const int index = langMan.IndexOfLanguage(id);
    if (index >= 0)
        name = langMan.GetLanguage(index).name;
    lblLanguage->setText(QStringLiteral("%1 (%2)").arg(name).arg(id));
}

void TfrmGatelogLangConfig::LoadConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::LoadConfig(config);
    // ShowLanguage both shows the tree's id and keeps it for SaveConfig.
    ShowLanguage(config->Lang()->LanguageID);
}

void TfrmGatelogLangConfig::SaveConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::SaveConfig(config);
    // The saved id is the last one shown, either loaded or picked in the dialog.
    config->Lang()->LanguageID = m_languageId;
}

// In / Out switch page

TfrmGatelogInOutSwitchConfig::TfrmGatelogInOutSwitchConfig(QWidget *parent)
    : TVLMGatelogConfigForm(parent)
    , chkShowInOut(new QCheckBox(tr("แสดงปุ่มสลับ เข้า-ออก"), this))
    , chkToggleEnabled(new QCheckBox(tr("สลับปุ่มเป็นแบบ"), this))
    , cboAutoSwitchTo(new QComboBox(this))
    , spnSwitchIdleTime(spin(this, 0, 86400, SettingsDefaults<TVLMGatelogConfigLog>().AutoSwitchIdle))
    , hkIn(kronivo::MakeHotKeyEdit(this))
    , hkOut(kronivo::MakeHotKeyEdit(this))
    , hkAuto(kronivo::MakeHotKeyEdit(this))
    , hkSwitch(kronivo::MakeHotKeyEdit(this))
{
    cboAutoSwitchTo->addItem(tr("เข้า"), 0);
    cboAutoSwitchTo->addItem(tr("ออก"), 1);
    cboAutoSwitchTo->addItem(tr("อัตโนมัติ"), 2);
    // The combo starts on the default target, which LoadConfig then overrides.
    kronivo::SelectComboValue(cboAutoSwitchTo, SettingsDefaults<TVLMGatelogConfigLog>().AutoSwitchTo);

    auto *switchGroup = group(
        this, tr("ปุ่มสลับ เข้า-ออก"),
        {chkShowInOut, row({chkToggleEnabled, cboAutoSwitchTo}),
         row({new QLabel(tr("เมื่อไม่มีการลงเวลาภายใน"), this), spnSwitchIdleTime, new QLabel(tr("วินาที"), this)})});
    auto *keys = new QGroupBox(tr("คีย์บอร์ด"), this);
    auto *keyLayout = new QGridLayout(keys);
    const std::pair<QString, QKeySequenceEdit *> rows[] = {
        {tr("ลงเวลาเข้า"), hkIn}, {tr("ลงเวลาออก"), hkOut}, {tr("ลงเวลาอัตโนมัติ"), hkAuto}, {tr("สลับปุ่ม"), hkSwitch}};
    for (int i = 0; i < 4; ++i) {
        keyLayout->addWidget(new QLabel(rows[i].first, keys), i, 0);
        keyLayout->addWidget(rows[i].second, i, 1);
    }
    stack(this, {switchGroup, keys});
}

void TfrmGatelogInOutSwitchConfig::LoadConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::LoadConfig(config);
    TVLMGatelogConfigLog *log = config->Log();
    chkShowInOut->setChecked(log->ShowInOutSwitch);
    chkToggleEnabled->setChecked(log->AutoSwitchEnabled);
    kronivo::SelectComboValue(cboAutoSwitchTo, log->AutoSwitchTo);
    spnSwitchIdleTime->setValue(log->AutoSwitchIdle);
    // Each stored shortcut is turned back into a key sequence for its edit.
    kronivo::SetHotKey(hkIn, log->HotKeySwitchToIn);
    kronivo::SetHotKey(hkOut, log->HotKeySwitchToOut);
    kronivo::SetHotKey(hkAuto, log->HotKeySwitchToAuto);
    kronivo::SetHotKey(hkSwitch, log->HotKeySwitchAround);
}

void TfrmGatelogInOutSwitchConfig::SaveConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::SaveConfig(config);
    TVLMGatelogConfigLog *log = config->Log();
    log->ShowInOutSwitch = chkShowInOut->isChecked();
    log->AutoSwitchEnabled = chkToggleEnabled->isChecked();
    // With nothing selected, 0 is stored.
    log->AutoSwitchTo = cboAutoSwitchTo->currentData().toInt();
    log->AutoSwitchIdle = kronivo::SpinValue(spnSwitchIdleTime, SettingsDefaults<TVLMGatelogConfigLog>().AutoSwitchIdle);
    // HotKeyOf converts each edit back into the shortcut form stored in the node.
    log->HotKeySwitchToIn = kronivo::HotKeyOf(hkIn);
    log->HotKeySwitchToOut = kronivo::HotKeyOf(hkOut);
    log->HotKeySwitchToAuto = kronivo::HotKeyOf(hkAuto);
    log->HotKeySwitchAround = kronivo::HotKeyOf(hkSwitch);
}

// Database page

TfrmGatelogTethra::TfrmGatelogTethra(QWidget *parent)
    : TVLMGatelogConfigForm(parent)
    , chkShowSync(new QCheckBox(tr("แสดงข้อมูลการ Sync ไปยัง Server"), this))
    , chkReconnect(new QCheckBox(tr("เริ่มการเชื่อมต่อใหม่ทุกๆ"), this))
    , spnReconnectTime(spin(this, 1, 100, SettingsDefaults<TVLMGatelogConfigDB>().ReconnectTime))
    , cboReconnectTimeUnit(new QComboBox(this))
    , chkLocalCacheEnabled(new QCheckBox(tr("ใช้ฐานข้อมูลสำรอง"), this))
    , chkUploadLimit(new QCheckBox(tr("จำกัดการส่งข้อมูลครั้งละ"), this))
    , spnUploadChunkSize(spin(this, 1, 10000, SettingsDefaults<TVLMGatelogConfigDB>().UploadChunkSize))
    , spnUploadInterval(spin(this, 1, 100, TVLMGatelogConfigDB::kFirstUploadInterval))
    , cboUploadIntervalUnit(new QComboBox(this))
{
    // Both combos carry every unit, so any stored unit can be shown and kept.
    fillUnits(cboReconnectTimeUnit);
    fillUnits(cboUploadIntervalUnit);
    // Disabled until the limit box is ticked; from then on the toggled connection keeps the two in
    // step.
    spnUploadChunkSize->setEnabled(false);
    connect(chkUploadLimit, &QCheckBox::toggled, spnUploadChunkSize, &QSpinBox::setEnabled);

    stack(this, {group(this, tr("การ Sync ข้อมูล"), {chkShowSync}),
                 group(this, tr("การเชื่อมต่อ"), {row({chkReconnect, spnReconnectTime, cboReconnectTimeUnit})}),
                 group(this, tr("ฐานข้อมูลสำรอง"),
                       {chkLocalCacheEnabled, row({chkUploadLimit, spnUploadChunkSize, new QLabel(tr("แถว"), this)}),
                        row({new QLabel(tr("ส่งเข้าฐานข้อมูลหลักทุกๆ"), this), spnUploadInterval, cboUploadIntervalUnit})})});
}

void TfrmGatelogTethra::LoadConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::LoadConfig(config);
    TVLMGatelogConfigDB *db = config->DB();
    chkShowSync->setChecked(config->Display()->ShowSyncProgress);
    chkReconnect->setChecked(db->AutoReconnect);
    spnReconnectTime->setValue(db->ReconnectTime);
    kronivo::SelectComboValue(cboReconnectTimeUnit, int(db->ReconnectTimeUnit));
    chkLocalCacheEnabled->setChecked(db->LocalCacheEnabled);
    chkUploadLimit->setChecked(db->UploadLimitEnabled);
    // Set directly as well, because setChecked emits toggled only when the state changes.
    spnUploadChunkSize->setEnabled(db->UploadLimitEnabled);
    // The box's range starts at 1, so a stored 0 shows as 1 and is saved as 1.
    spnUploadChunkSize->setValue(db->UploadChunkSize);
    // No interval stored yet (0, which the spin cannot show): the page shows
    // the one the terminal uses then.
    const bool stored = db->UploadIntervalStored();
    // Example: a tree with UploadInterval 0 shows 1 minute, and pressing OK then stores 1 and
    // tuMinute, so the interval counts as stored from then on.
    spnUploadInterval->setValue(stored ? db->UploadInterval : TVLMGatelogConfigDB::kFirstUploadInterval);
    kronivo::SelectComboValue(cboUploadIntervalUnit,
                              int(stored ? db->UploadIntervalUnit : TVLMGatelogConfigDB::kFirstUploadIntervalUnit));
}

void TfrmGatelogTethra::SaveConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::SaveConfig(config);
    TVLMGatelogConfigDB *db = config->DB();
    const TVLMGatelogConfigDB &defaults = SettingsDefaults<TVLMGatelogConfigDB>();
    // The show-sync flag lives in the Display node, which the general page also writes, but only
    // this field is written here.
    config->Display()->ShowSyncProgress = chkShowSync->isChecked();
    db->AutoReconnect = chkReconnect->isChecked();
    db->ReconnectTime = kronivo::SpinValue(spnReconnectTime, defaults.ReconnectTime);
    // With no unit selected, the tree keeps its unit rather than taking 0 from empty data.
    if (cboReconnectTimeUnit->currentIndex() >= 0)
        db->ReconnectTimeUnit = TVLMTimeQuantityUnit(cboReconnectTimeUnit->currentData().toInt());
    db->LocalCacheEnabled = chkLocalCacheEnabled->isChecked();
    db->UploadLimitEnabled = chkUploadLimit->isChecked();
    db->UploadChunkSize = kronivo::SpinValue(spnUploadChunkSize, defaults.UploadChunkSize);
    // The box's minimum is 1, so only an emptied box falls back to the default 0, which counts as
    // not stored.
    db->UploadInterval = kronivo::SpinValue(spnUploadInterval, defaults.UploadInterval);
    if (cboUploadIntervalUnit->currentIndex() >= 0)
        db->UploadIntervalUnit = TVLMTimeQuantityUnit(cboUploadIntervalUnit->currentData().toInt());
}
