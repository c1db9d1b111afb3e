/*
 * Builds the enrolment settings dialog: a data page and a fingerprint page, each copying its
 * controls from and back to its own section of TVLMConfigEnrolment, hosted in two tabs by a dialog
 * that forwards LoadFromSettings and SaveToSettings to both pages. Every three-way preferred
 * choice is a combo whose row index is the enum value. Translate refills those combos while
 * keeping their selection. OK and Cancel only close the dialog with accept or reject; writing the
 * controls back is SaveToSettings' job.
 */
#include "frmenrolmentconfig.h"

#include "enrolment/configenrolment.h"
#include "enrolment/preferredchoice.h"

#include "ui/prompts/promptservice.h"
#include "ui/startup/about.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
// Bounds of the minimum matching score box. QSpinBox clamps setValue into this range, so a stored
// score outside 50..5000 is loaded clamped and saved back clamped.
constexpr int kMinimumScore = 50;
constexpr int kMaximumScore = 5000;

// The row index is cast straight to the enum, so the combo rows must come in enum order. An empty
// or unselected combo (index -1) falls back to pcAsk.
TVLMPreferredChoice choiceOf(const QComboBox *combo)
{
    const int index = combo->currentIndex();
    return index < 0 ? TVLMPreferredChoice::pcAsk : TVLMPreferredChoice(index);
}
} // namespace

// clear() drops the selection to -1, so the index read beforehand is put back after the refill. On
// the first fill that index is -1 and nothing gets selected. Running this from every Translate
// keeps the texts in the current language.
void FillPreferredChoiceCombo(QComboBox *combo)
{
    const int current = combo->currentIndex();
    combo->clear();
    combo->addItems(PreferredChoiceTexts());
    combo->setCurrentIndex(current);
}

TfrmEnrolmentConfigData::TfrmEnrolmentConfigData(QWidget *parent)
    : TVLMEnrolmentConfigForm(parent)
{
    setObjectName(QStringLiteral("frmEnrolmentConfigData"));
    // Qt::Widget keeps the page from being a top-level window, so it can sit inside a tab.
    setWindowFlags(Qt::Widget);
    auto *layout = new QVBoxLayout(this);
    m_group = new QGroupBox(this);
    auto *grid = new QGridLayout(m_group);
    chkEmptyFingerprintConfirm = new QCheckBox(m_group);
    grid->addWidget(chkEmptyFingerprintConfirm, 0, 0, 1, 3);
    m_incompleteLabel = new QLabel(m_group);
    cboAllowIncompleteRecord = new QComboBox(m_group);
    grid->addWidget(m_incompleteLabel, 1, 0, 1, 2);
    grid->addWidget(cboAllowIncompleteRecord, 1, 2);
    chkRecordUpdateLog = new QCheckBox(m_group);
    grid->addWidget(chkRecordUpdateLog, 2, 0, 1, 3);
    chkKeepFingerprintImages = new QCheckBox(m_group);
    grid->addWidget(chkKeepFingerprintImages, 3, 0, 1, 3);
    m_folderLabel = new QLabel(m_group);
    edtFPImagesFolder = new QLineEdit(m_group);
    m_browse = new QPushButton(m_group);
    grid->addWidget(m_folderLabel, 4, 0);
    grid->addWidget(edtFPImagesFolder, 4, 1);
    grid->addWidget(m_browse, 4, 2);
    m_passwordLabel = new QLabel(m_group);
    edtArchivePassword = new QLineEdit(m_group);
    edtArchivePassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_passwordLabel, 5, 0);
    grid->addWidget(edtArchivePassword, 5, 1);
    lblDefaultPasswordNote = new QLabel(m_group);
    lblDefaultPasswordNote->setWordWrap(true);
    // Red text sets the warning apart. It stays hidden until LoadFromSettings finds that the
    // built-in password is still in use.
    QPalette red = lblDefaultPasswordNote->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblDefaultPasswordNote->setPalette(red);
    lblDefaultPasswordNote->hide();
    grid->addWidget(lblDefaultPasswordNote, 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    layout->addWidget(m_group);
    layout->addStretch(1);
    FillPreferredChoiceCombo(cboAllowIncompleteRecord);
    // Browsing starts at the root folder. A cancelled dialog returns an empty string, which leaves
    // the typed folder untouched.
    connect(m_browse, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), QStringLiteral("/"));
        if (!folder.isEmpty())
            edtFPImagesFolder->setText(folder);
    });
}

void TfrmEnrolmentConfigData::Translate()
{
    m_group->setTitle(tr("การตั้งค่าด้านข้อมูล"));
    chkEmptyFingerprintConfirm->setText(tr("ถามเมื่อมีการจัดเก็บข้อมูลพนักงานโดยไม่มีการลงลายนิ้วมือ"));
    m_incompleteLabel->setText(tr("อนุญาตให้มีการจัดเก็บระเบียนที่มีข้อมูลไม่ครบถ้วนหรือไม่"));
    chkRecordUpdateLog->setText(tr("จัดเก็บประวัติการแก้ไขเพื่อใช้ในการ synchronize ข้อมูล"));
    chkKeepFingerprintImages->setText(tr("จัดเก็บรูปลายนิ้วมือ"));
    m_folderLabel->setText(tr("Folder ที่จัดเก็บ"));
    m_browse->setText(tr("เลือก..."));
    m_passwordLabel->setText(tr("รหัสผ่านใหม่ของไฟล์รูป"));
    edtArchivePassword->setPlaceholderText(tr("(ไม่เปลี่ยน)"));
    lblDefaultPasswordNote->setText(tr("* รหัสผ่านของไฟล์รูปลายนิ้วมือยังเป็นค่าเริ่มต้นที่ทุกคนรู้ได้ ควรตั้งรหัสผ่านใหม่"));
    FillPreferredChoiceCombo(cboAllowIncompleteRecord);
}

// Unlike SaveToSettings there is no null check here; the dialog's LoadFromSettings returns on null
// before reaching the pages.
void TfrmEnrolmentConfigData::LoadFromSettings(TVLMConfigEnrolment *settings)
{
    TVLMConfigEnrolmentData *data = settings->DataConfig();
    chkEmptyFingerprintConfirm->setChecked(data->EmptyFingerprintConfirm);
    // The enum value becomes the row index, the inverse of choiceOf.
    cboAllowIncompleteRecord->setCurrentIndex(int(data->AllowIncompleteRecord));
    chkRecordUpdateLog->setChecked(data->RecordUpdateLog);
    chkKeepFingerprintImages->setChecked(data->KeepFingerprintImages);
    edtFPImagesFolder->setText(data->FPImagesFolder);
    // Emptied on every load, so a password typed earlier is never carried into a new showing.
    edtArchivePassword->clear();
    // The built-in password protects nothing against whoever knows the program.
    lblDefaultPasswordNote->setVisible(data->ArchivePassword == TVLMConfigEnrolmentData::DefaultArchivePassword());
}

void TfrmEnrolmentConfigData::SaveToSettings(TVLMConfigEnrolment *settings)
{
    if (!settings)
        return;
    TVLMConfigEnrolmentData *data = settings->DataConfig();
    data->EmptyFingerprintConfirm = chkEmptyFingerprintConfirm->isChecked();
    data->AllowIncompleteRecord = choiceOf(cboAllowIncompleteRecord);
    data->RecordUpdateLog = chkRecordUpdateLog->isChecked();
    data->KeepFingerprintImages = chkKeepFingerprintImages->isChecked();
    // The folder is trimmed, but the password below is not, so spaces in a new password are kept.
    data->FPImagesFolder = edtFPImagesFolder->text().trimmed();
    // An empty box keeps the stored password; only a typed one replaces it.
    if (!edtArchivePassword->text().isEmpty())
        data->ArchivePassword = edtArchivePassword->text();
    // Emptied after saving, so the new password does not stay readable in the widget.
    edtArchivePassword->clear();
}

TfrmEnrolmentConfigFingerprint::TfrmEnrolmentConfigFingerprint(QWidget *parent)
    : TVLMEnrolmentConfigForm(parent)
{
    setObjectName(QStringLiteral("frmEnrolmentConfigFingerprint"));
    setWindowFlags(Qt::Widget);
    auto *layout = new QVBoxLayout(this);
    m_enrolGroup = new QGroupBox(this);
    auto *grid = new QGridLayout(m_enrolGroup);
    m_scoreLabel = new QLabel(m_enrolGroup);
    speMinimumMatchingScore = new QSpinBox(m_enrolGroup);
    // The spin box enforces the same 50..5000 range for typed values.
    speMinimumMatchingScore->setRange(kMinimumScore, kMaximumScore);
    grid->addWidget(m_scoreLabel, 0, 0);
    grid->addWidget(speMinimumMatchingScore, 0, 1);
    m_scoreNote = new QLabel(m_enrolGroup);
    m_scoreNote->setWordWrap(true);
    grid->addWidget(m_scoreNote, 1, 0, 1, 2);
    m_lowQualityLabel = new QLabel(m_enrolGroup);
    cboAllowLowQualitySample = new QComboBox(m_enrolGroup);
    grid->addWidget(m_lowQualityLabel, 2, 0);
    grid->addWidget(cboAllowLowQualitySample, 2, 1);
    // Stretching column 0 pushes the input controls to the right edge.
    grid->setColumnStretch(0, 1);
    layout->addWidget(m_enrolGroup);
    m_dataGroup = new QGroupBox(this);
    auto *dataGrid = new QGridLayout(m_dataGroup);
    m_checkLabel = new QLabel(m_dataGroup);
    cboCheckAgainstExisting = new QComboBox(m_dataGroup);
    dataGrid->addWidget(m_checkLabel, 0, 0);
    dataGrid->addWidget(cboCheckAgainstExisting, 0, 1);
    dataGrid->setColumnStretch(0, 1);
    layout->addWidget(m_dataGroup);
    layout->addStretch(1);
    FillPreferredChoiceCombo(cboAllowLowQualitySample);
    FillPreferredChoiceCombo(cboCheckAgainstExisting);
}

void TfrmEnrolmentConfigFingerprint::Translate()
{
    m_enrolGroup->setTitle(tr("การลงทะเบียนลายนิ้วมือ"));
    m_scoreLabel->setText(tr("ความเหมือนของลายนิ้วมือขั้นต่ำ"));
    m_scoreNote->setText(tr("* ระดับความเหมือนของลายนิ้วมือขั้นต่ำ จะถูกใช้ในการตรวจสอบว่า เป็นลายนิ้วมือของผู้ใช้นั้นๆ จริงหรือไม่ "
                            "การตั้งค่าระดับความเหมือนมากเกินไปอาจจะทำให้ลงทะเบียนลายนิ้วมือได้ยาก"));
    m_lowQualityLabel->setText(tr("อนุญาตให้ใช้ลายนิ้วมือที่คุณภาพต่ำกว่าเกณฑ์?"));
    m_dataGroup->setTitle(tr("ข้อมูลลายนิ้วมือ"));
    m_checkLabel->setText(tr("ตรวจสอบลายนิ้วมือใหม่กับข้อมูลในระบบ"));
    FillPreferredChoiceCombo(cboAllowLowQualitySample);
    FillPreferredChoiceCombo(cboCheckAgainstExisting);
}

void TfrmEnrolmentConfigFingerprint::LoadFromSettings(TVLMConfigEnrolment *settings)
{
    TVLMConfigEnrolmentFingerprint *fingerprint = settings->FingerprintConfig();
    speMinimumMatchingScore->setValue(fingerprint->MinimumMatchingScore);
    // The stored enum value selects the row directly, matching choiceOf on save.
    cboAllowLowQualitySample->setCurrentIndex(int(fingerprint->AllowLowQualitySample));
    cboCheckAgainstExisting->setCurrentIndex(int(fingerprint->CheckAgainstExisting));
}

void TfrmEnrolmentConfigFingerprint::SaveToSettings(TVLMConfigEnrolment *settings)
{
    if (!settings)
        return;
    TVLMConfigEnrolmentFingerprint *fingerprint = settings->FingerprintConfig();
    fingerprint->MinimumMatchingScore = speMinimumMatchingScore->value();
    fingerprint->AllowLowQualitySample = choiceOf(cboAllowLowQualitySample);
    fingerprint->CheckAgainstExisting = choiceOf(cboCheckAgainstExisting);
}

TfrmEnrolmentConfig::TfrmEnrolmentConfig(QWidget *parent)
    : TVLMBasicForm(parent)
{
    setObjectName(QStringLiteral("frmEnrolmentConfig"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    // Tab 0 is the data page and tab 1 the fingerprint page; Translate names the tabs by these
    // indexes.
    m_data = kronivo::makeForm<TfrmEnrolmentConfigData>(m_tabs);
    m_fingerprint = kronivo::makeForm<TfrmEnrolmentConfigFingerprint>(m_tabs);
    m_tabs->addTab(m_data, QString());
    m_tabs->addTab(m_fingerprint, QString());
    m_tabs->setCurrentIndex(0);
    layout->addWidget(m_tabs, 1);
    auto *buttons = new QHBoxLayout;
    m_about = new QPushButton(this);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    m_ok->setDefault(true);
    buttons->addWidget(m_about);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_about, &QPushButton::clicked, this, [this] {
        // The about box is owned by the unique_ptr and destroyed as soon as its modal run returns.
        std::unique_ptr<TfrmKronivoAbout> about(kronivo::makeForm<TfrmKronivoAbout>(this));
        kronivo::runModal(*about);
    });
    resize(560, 360);
}

void TfrmEnrolmentConfig::Translate()
{
    setWindowTitle(tr("Kronivo - ตั้งค่าระบบลงทะเบียนลายนิ้วมือ"));
    m_tabs->setTabText(0, tr("ข้อมูล"));
    m_tabs->setTabText(1, tr("ลายนิ้วมือ"));
    m_ok->setText(tr("ตกลง"));
    m_cancel->setText(tr("ยกเลิก"));
    m_about->setText(tr("เกี่ยวกับ..."));
}

void TfrmEnrolmentConfig::LoadFromSettings(TVLMConfigEnrolment *settings)
{
    if (!settings)
        return;
    // Each page is reached through the virtual base. A page must be listed in both this loop and
    // the save loop to be loaded and saved.
    for (TVLMEnrolmentConfigForm *page : std::initializer_list<TVLMEnrolmentConfigForm *>{m_data, m_fingerprint})
        page->LoadFromSettings(settings);
}

void TfrmEnrolmentConfig::SaveToSettings(TVLMConfigEnrolment *settings)
{
    if (!settings)
        return;
    for (TVLMEnrolmentConfigForm *page : std::initializer_list<TVLMEnrolmentConfigForm *>{m_data, m_fingerprint})
        page->SaveToSettings(settings);
}
