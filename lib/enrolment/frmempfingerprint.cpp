/*
 * Shows and edits one employee's fingerprint rows. A hand picture marks the stored fingers, a
 * table lists finger names with key codes, and a popup menu deletes, re-enrols, tests or adds a
 * code-only finger. Edits go into the m_fingerprints dataset. After each edit, RefreshFingerMarks
 * rebuilds the marks and the table from its rows. m_updateCounter blocks refreshes triggered by
 * employee changes while the form itself is writing. RunCapture defaults to the modal enrolment
 * dialog, and images kept from captures are stored per finger in m_fingerImages.
 */
#include "enrolment/frmempfingerprint.h"

#include "enrolment/configenrolment.h"
#include "enrolment/duplicatecheck.h"
#include "enrolment/fingernames.h"
#include "enrolment/frmempenrollfingers.h"
#include "enrolment/frmempfingerprintadv.h"
#include "enrolment/frmfingerprintget.h"
#include "enrolment/frmfingerselection.h"

#include "biometrics/images/imaginghelpers.h"
#include "biometrics/matching/fingerprintkit.h"
#include "biometrics/matching/verifinger.h"
#include "biometrics/matching/verifingerlib.h"
#include "biometrics/readers/imagesensor.h"
#include "biometrics/stores/biosamplelist.h"
#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace {

const QString kKey = QStringLiteral("PK_EmpFingerPrintID");

// Normal captures show as grey ridges, clamped to keep the background white.
void greyClamp(int, int, QRgb &colour)
{
    const int g = qGray(colour);
    const int v = g > 230 ? 255 : g;
    colour = qRgb(v, v, v);
}

} // namespace

TfrmEmpFingerprint::TfrmEmpFingerprint(TVLMADODataset &fingerprints, TVLMDataManager &employees, QWidget *parent)
    : TVLMBasicForm(parent)
    , m_fingerprints(fingerprints)
    , m_employees(employees)
{
    setObjectName(QStringLiteral("frmEmpFingerprint"));
    // Plain widget flags let the form sit inside another window instead of opening as one.
    setWindowFlags(Qt::Widget);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_caption = new QLabel(this);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    layout->addWidget(m_caption);

    auto *row = new QHBoxLayout;
    m_hands = new TfrmFingerSelection(this);
    m_hands->setFixedSize(2 * THandPaintObject::kPaintBoxSize.width() + 16, THandPaintObject::kPaintBoxSize.height() + 10);
    row->addWidget(m_hands);
    auto *side = new QVBoxLayout;
    auto *table = new QTableWidget(0, 2, this);
    m_grid = table;
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setMinimumWidth(220);
    side->addWidget(table, 1);
    m_rights = new QPushButton(this);
    side->addWidget(m_rights, 0, Qt::AlignRight);
    row->addLayout(side, 1);
    layout->addLayout(row, 1);
    m_note = new QLabel(this);
    layout->addWidget(m_note);

    m_menu = new QMenu(this);
    actDelete = m_menu->addAction(QString());
    actRenew = m_menu->addAction(QString());
    actTest = m_menu->addAction(QString());
    m_menu->addSeparator();
    actCodeOnly = m_menu->addAction(QString());
    m_hands->SetFingerPopupMenu(m_menu);
    // Selecting a finger moves the dataset to that finger's row and re-enables the menu actions
    // for it.
    m_hands->OnFingerSelected = [this](int finger) {
        if (m_fingerprints.active())
            LocateFinger(finger);
        UpdateActions();
    };
    connect(actDelete, &QAction::triggered, this, [this] { DeleteFinger(m_hands->SelectedFinger()); });
    // The finger is marked only after the enrolment has been saved.
    connect(actRenew, &QAction::triggered, this, [this] {
        if (EnrolFinger(m_hands->SelectedFinger()))
            m_hands->SetFingerMarked(m_hands->SelectedFinger(), true);
    });
    connect(actTest, &QAction::triggered, this, [this] { TestFinger(m_hands->SelectedFinger()); });
    connect(actCodeOnly, &QAction::triggered, this, [this] { AddCodeOnlyFinger(m_hands->SelectedFinger()); });
    connect(m_rights, &QPushButton::clicked, this, &TfrmEmpFingerprint::ShowRights);
    // Column 0 carries the finger number in its UserRole data, set by RefreshFingerMarks.
    connect(table, &QTableWidget::cellClicked, this, [this, table](int r, int) {
        if (QTableWidgetItem *item = table->item(r, 0))
            LocateFinger(item->data(Qt::UserRole).toInt());
    });

    // The marks follow the employee: whenever it returns to browse state,
    // and when a new record starts (with no fingers of its own yet).
    connect(&m_employees, &TVLMDataManager::changed, this, [this] {
        TVLMADODataset *employees = m_employees.dataset();
        if (employees && employees->state() != TDataSetState::dsEdit && m_updateCounter == 0)
            RefreshFingerMarks();
    });
    // Moving the dataset's current row moves the hand picture's current finger; a null finger
    // gives 0. The destructor clears this handler because it captures this.
    m_fingerprints.afterScroll = [this](TDataSet &ds) {
        const TField *finger = ds.findField(kFingerIndex);
        m_hands->SetCurrentFinger(finger && !finger->isNull() ? finger->asInteger() : 0);
    };
    // A replaceable hook; EnrolFinger calls it for the sample and the kept images.
    RunCapture = [this](int finger, TVLMBioSample &result, std::vector<QImage> &kept) {
        return RunCaptureDialog(finger, result, kept);
    };
}

TfrmEmpFingerprint::~TfrmEmpFingerprint()
{
    m_fingerprints.afterScroll = nullptr;
}

void TfrmEmpFingerprint::Translate()
{
    m_caption->setText(tr("ข้อมูลลายนิ้วมือ"));
    m_note->setText(tr("หมายเหตุ : กรุณาเลือกนิ้วเพื่อทำการแก้ไขข้อมูล"));
    m_rights->setText(tr("สิทธิ์..."));
    actDelete->setText(tr("ลบลายนิ้วมือ"));
    actRenew->setText(tr("ใส่ข้อมูลใหม่..."));
    actTest->setText(tr("ทดสอบลายนิ้วมือ"));
    actCodeOnly->setText(tr("เพิ่มนิ้วสำหรับใส่รหัส"));
    m_grid->setHorizontalHeaderLabels({tr("นิ้ว"), tr("รหัสใช้แทนนิ้วมือ")});
    RefreshFingerMarks();
}

// The private configuration is created once and reused by later calls.
TVLMConfigEnrolment *TfrmEmpFingerprint::GetConfig()
{
    if (TVLMConfigEnrolment *config = ProgramEnrolmentConfig())
        return config;
    if (!m_ownConfig)
        m_ownConfig = zu::create<TVLMConfigEnrolment>();
    return m_ownConfig.get();
}

// Returns -1 when there is no open employee record or its key is null.
int TfrmEmpFingerprint::CurrentEmpID() const
{
    TVLMADODataset *employees = m_employees.dataset();
    if (!employees || !employees->active() || employees->isEmpty())
        return -1;
    const TField *key = employees->findField(QStringLiteral("PK_EMPID"));
    return key && !key->isNull() ? key->asInteger() : -1;
}

// Delete and test need a stored finger, and enrolling and testing need an open reader. A code-only
// finger can be added only where no row exists, and that action is hidden in compact mode.
void TfrmEmpFingerprint::UpdateActions()
{
    const int finger = m_hands->SelectedFinger();
    const bool marked = IsValidFingerIndex(finger) && m_hands->GetFingerMarked(finger);
    const bool readerOpen = m_sensor && m_sensor->IsOpened();
    actDelete->setEnabled(marked);
    actRenew->setEnabled(readerOpen);
    actTest->setEnabled(readerOpen && marked);
    actCodeOnly->setEnabled(!marked);
    actCodeOnly->setVisible(!m_compact);
}

void TfrmEmpFingerprint::SetCompact(bool compact)
{
    m_compact = compact;
    m_grid->setColumnHidden(1, compact); // the key codes
    UpdateActions();
}

bool TfrmEmpFingerprint::LocateFinger(int finger)
{
    return m_fingerprints.active() && m_fingerprints.locate(kFingerIndex, {finger});
}

void TfrmEmpFingerprint::RefreshFingerMarks()
{
    // Raised so that employee-change signals during the rebuild do not start another one.
    ++m_updateCounter;
    m_hands->ClearFingerMarks();
    QTableWidget *table = m_grid;
    std::vector<std::pair<int, QString>> fingers;
    if (m_fingerprints.active()) {
        const int fingerColumn = m_fingerprints.findField(kFingerIndex) ? m_fingerprints.findField(kFingerIndex)->index() : -1;
        const TField *keyCode = m_fingerprints.findField(QStringLiteral("KeyCode"));
        // Read row by row without moving the current row.
        for (int row = 0; fingerColumn >= 0 && row < m_fingerprints.recordCount(); ++row) {
            const int finger = m_fingerprints.valueAt(row, fingerColumn).toInt();
            if (IsValidFingerIndex(finger))
                m_hands->SetFingerMarked(finger, true);
            // A row with an invalid finger number is still listed, but no hand mark is set for it.
            fingers.emplace_back(finger, keyCode ? m_fingerprints.valueAt(row, keyCode->index()).toString() : QString());
        }
    }
    // Sorted by descending finger number, so fingers 2, 7 and 10 are listed as 10, 7, 2.
    std::sort(fingers.begin(), fingers.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    {
        table->setRowCount(int(fingers.size()));
        for (int r = 0; r < int(fingers.size()); ++r) {
            auto *name = new QTableWidgetItem(GetFingerName(fingers[std::size_t(r)].first));
            name->setData(Qt::UserRole, fingers[std::size_t(r)].first);
            table->setItem(r, 0, name);
            table->setItem(r, 1, new QTableWidgetItem(fingers[std::size_t(r)].second));
        }
        FitFingerColumn();
    }
    --m_updateCounter;
}

void TfrmEmpFingerprint::changeEvent(QEvent *event)
{
    TVLMBasicForm::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitFingerColumn();
}

void TfrmEmpFingerprint::FitFingerColumn()
{
    m_grid->resizeColumnToContents(0);
    // Sized to its caption alone (an empty list), the section's divider
    // line takes the last pixel of the text and "นิ้ว" reads "นิ้": the
    // column keeps a margin's room more.
    QHeaderView *header = m_grid->horizontalHeader();
    // The room is the caption's size hint plus one header margin.
    const int room = header->sectionSizeHint(0) + header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    if (header->sectionSize(0) < room)
        header->resizeSection(0, room);
}

bool TfrmEmpFingerprint::RunCaptureDialog(int finger, TVLMBioSample &result, std::vector<QImage> &kept)
{
    // Without a matching kit there is no enrolment.
    if (!m_kit)
        return false;
    std::unique_ptr<TfrmEmpEnrollFingers> dialog(kronivo::makeForm<TfrmEmpEnrollFingers>(*m_kit, this));
    dialog->SetKeepImages(m_keepImages);
    dialog->SetCompact(m_compact);
    dialog->SetFinger(finger);
    dialog->SetPixelConverter(greyClamp);
    // The sensor is set before StartCapturing, so the capture starts on that reader.
    dialog->SetSensor(m_sensor);
    dialog->StartCapturing();
    // Cancelling, an unverified capture or a missing sample all leave result untouched and return
    // false.
    if (kronivo::runModal(*dialog) != QDialog::Accepted || !dialog->Verified() || !dialog->ResultSample())
        return false;
    result.Assign(dialog->ResultSample());
    result.SetGValue(dialog->ResultSample()->GValue());
    // kept is filled only when images are being kept; otherwise it is left empty.
    kept.clear();
    if (m_keepImages)
        for (int n = 0; n < dialog->GetKeptImageCount(); ++n)
            kept.push_back(dialog->GetKeptImage(n));
    return true;
}

bool TfrmEmpFingerprint::EnrolFinger(int finger)
{
    if (!m_sensor && !RunCapture)
        return false;
    TVLMBioSample sample;
    std::vector<QImage> kept;
    // Without a hook nothing is captured; a capture that fails saves nothing.
    if (!RunCapture || !RunCapture(finger, sample, kept))
        return false;
    sample.SetEmpID(CurrentEmpID());
    sample.SetFingerIndex(finger);

    // The configuration decides whether duplicates are checked; the question is asked only when it
    // leaves the choice to the user.
    const TVLMPreferredChoice check = ResolvePreferredChoice(GetConfig()->FingerprintConfig()->CheckAgainstExisting,
                                                             tr("ต้องการตรวจสอบหาลายนิ้วมือซ้ำหรือไม่?"));
    if (check == TVLMPreferredChoice::pcYes) {
        TVLMBioSample found;
        // A duplicate is reported with the other sample's employee code and score, and the finger
        // is not saved.
        if (CheckDuplicate(sample, found)) {
            kronivo::showWarning(tr("ไม่สามารถจัดเก็บข้อมูลลายนิ้วมือได้") + QLatin1Char('\n') + tr("เนื่องจากลายนิ้วมือซ้ำกับข้อมูลที่มีอยู่ในระบบ")
                                 + QLatin1Char('\n')
                                 + tr("ลายนิ้วมือที่ซ้ำคือ %1, ความเหมือน : %2").arg(found.EmpCode()).arg(found.MatchScore()));
            return false;
        }
    }
    if (!SaveSample(sample))
        return false;
    if (m_keepImages) {
        // Saved images replace any kept earlier for this finger.
        TFPImageList &images = m_fingerImages[finger];
        images.FingerIndex = finger;
        images.Images = kept;
    }
    return true;
}

bool TfrmEmpFingerprint::CheckDuplicate(const TVLMBioSample &newSample, TVLMBioSample &found)
{
    // Without a kit, no duplicate is ever reported.
    if (!m_kit)
        return false;
    return kronivo::CheckDuplicate(*m_kit, m_fingerprints.connection(), newSample, &m_fingerprints,
                                   GetConfig()->FingerprintConfig()->MinimumMatchingScore, found);
}

bool TfrmEmpFingerprint::SaveSample(TVLMBioSample &sample)
{
    // Guards the edit against refreshes from employee changes, and is lowered again before the
    // explicit refresh below.
    ++m_updateCounter;
    const bool existing = LocateFinger(sample.FingerIndex());
    // An existing row is overwritten in place. Its inactive flag is copied into the new features
    // so that re-enrolling does not change it.
    if (existing) {
        m_fingerprints.edit();
        // Re-enrolling keeps the finger's key code (not written at all) and
        // its rights.
        sample.SetSavesKeyCode(false);
        if (const TField *inactive = m_fingerprints.findField(QStringLiteral("IsInactive")))
            sample.GetFeatures().SetIsInactive(inactive->asInteger() != 0);
    } else {
        m_fingerprints.append();
        // A new row gets its finger number here because the sample is written into the current
        // row.
        m_fingerprints.fieldByName(kFingerIndex)->setAsInteger(sample.FingerIndex());
    }
    sample.SetEmpID(CurrentEmpID());
    // The G value is computed from the kit only when one is present; otherwise the sample keeps
    // the value it has.
    if (m_kit)
        sample.UpdateGValue(m_kit->Kit());
    const bool saved = sample.TrySaveToDataset(&m_fingerprints, true);
    // A failed save cancels the pending edit or append, returning the dataset to browse state.
    if (!saved && m_fingerprints.state() != TDataSetState::dsBrowse)
        m_fingerprints.cancel();
    --m_updateCounter;
    RefreshFingerMarks();
    return saved;
}

void TfrmEmpFingerprint::DeleteFinger(int finger)
{
    if (!kronivo::confirmYesNo(tr("ต้องการลบข้อมูลของ %1 ใช่หรือไม่?").arg(GetFingerName(finger))))
        return;
    // Nothing is deleted when the finger has no row.
    if (!LocateFinger(finger))
        return;
    const TField *keyField = m_fingerprints.findField(kKey);
    // The key is read before the delete, because afterwards the current row is another one. A null
    // key is passed on as 0.
    const int key = keyField && !keyField->isNull() ? keyField->asInteger() : 0;
    m_fingerprints.deleteRecord();
    m_fingerImages.erase(finger);
    // The handler receives the deleted row's key, or 0.
    if (OnFingerDeleted)
        OnFingerDeleted(*this, key);
    RefreshFingerMarks();
}

void TfrmEmpFingerprint::TestFinger(int finger)
{
    if (!LocateFinger(finger) || !m_kit)
        return;
    TVLMBioSample stored;
    // Nothing is tested if the stored row cannot be loaded or the capture fails.
    if (!stored.TryLoadFromDataset(&m_fingerprints))
        return;
    TVLMVFFeatures captured;
    if (!CaptureFingerprint(captured, m_sensor, m_kit, finger))
        return;
    MatchDetails details;
    m_kit->Verify(captured.GetFeatures(), stored.GetFeatures().GetFeatures(), details);
    // A score below kFingerTestScoreThreshold is reported as no match; the G values of both
    // samples are shown as well.
    const QString verdict = details.Score < kronivo::kFingerTestScoreThreshold ? tr("ลายนิ้วมือไม่ตรงกัน") : tr("ลายนิ้วมือตรงกัน");
    kronivo::showInformation(
        verdict + QLatin1Char('\n') + tr("ระดับความเหมือนกันของลายนิ้วมือคือ %1").arg(details.Score) + QLatin1Char('\n')
        + QStringLiteral("IdxVal_Sample = %1, IdxVal_Stored = %2").arg(captured.GValue()).arg(stored.GValue()));
}

void TfrmEmpFingerprint::AddCodeOnlyFinger(int finger)
{
    if (!IsValidFingerIndex(finger))
        return;
    TVLMBioSample sample;
    sample.SetFingerIndex(finger);
    // A code-only finger is saved with G value 0 and no captured features.
    sample.SetGValue(0);
    if (SaveSample(sample))
        m_hands->SetFingerMarked(finger, true);
}

void TfrmEmpFingerprint::ShowRights()
{
    std::unique_ptr<TfrmEmpFingerprintAdv> dialog(kronivo::makeForm<TfrmEmpFingerprintAdv>(m_fingerprints, m_employees, this));
    if (m_compact)
        dialog->HideKeyCode();
    kronivo::runModal(*dialog);
    // Rebuilt afterwards from the dataset the rights dialog was given.
    RefreshFingerMarks();
}

// Returns -1 when no images are kept for the finger. Otherwise deep copies are appended to list,
// which is not cleared first, and the count appended is returned.
int TfrmEmpFingerprint::GetFingerImages(int finger, std::vector<QImage> &list) const
{
    const TFPImageList *images = FindFingerImages(finger);
    if (!images)
        return -1;
    for (const QImage &image : images->Images)
        list.push_back(image.copy());
    return int(images->Images.size());
}

const TFPImageList *TfrmEmpFingerprint::FindFingerImages(int finger) const
{
    const auto it = m_fingerImages.find(finger);
    return it == m_fingerImages.end() ? nullptr : &it->second;
}
