/*
 * Builds the rights dialog over the employee's fingerprint rows: a list of the enrolled fingers
 * beside the flags and key code of the finger in the current row. Selecting a list row posts any
 * pending edit, moves the dataset cursor to that finger and reloads the widgets through
 * ShowCurrent, which raises m_showing so the reload does not write back. Checkbox toggles and
 * key-code edits put the row in edit state and write fields directly. The edits are posted only on
 * the next selection or when the dialog closes. Every key-code change, whether typed, generated or
 * cleared, goes through ApplyKeyCode.
 */
#include "enrolment/frmempfingerprintadv.h"

#include "enrolment/duplicatecheck.h"
#include "enrolment/fingernames.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const QString kKeyCode = QStringLiteral("KeyCode");
} // namespace

TfrmEmpFingerprintAdv::TfrmEmpFingerprintAdv(TVLMADODataset &fingerprints, TVLMDataManager &employees, QWidget *parent)
    : TVLMBasicForm(parent)
    , m_fingerprints(fingerprints)
    , m_employees(employees)
{
    setObjectName(QStringLiteral("frmEmpFingerprintAdv"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    m_captionLabel = new QLabel(this);
    QFont bold = m_captionLabel->font();
    bold.setBold(true);
    m_captionLabel->setFont(bold);
    layout->addWidget(m_captionLabel);
    auto *row = new QHBoxLayout;
    m_list = new QListWidget(this);
    m_list->setMinimumWidth(180);
    row->addWidget(m_list);
    m_group = new QGroupBox(this);
    auto *form = new QFormLayout(m_group);
    m_fingerCaption = new QLabel(m_group);
    m_fingerName = new QLabel(m_group);
    form->addRow(m_fingerCaption, m_fingerName);
    m_inactive = new QCheckBox(m_group);
    m_notForAttn = new QCheckBox(m_group);
    m_door = new QCheckBox(m_group);
    form->addRow(m_inactive);
    form->addRow(m_notForAttn);
    form->addRow(m_door);
    m_keyCaption = new QLabel(m_group);
    m_keyCode = new QLineEdit(m_group);
    form->addRow(m_keyCaption, m_keyCode);
    auto *codeButtons = new QHBoxLayout;
    m_generate = new QPushButton(m_group);
    m_clear = new QPushButton(m_group);
    codeButtons->addStretch(1);
    codeButtons->addWidget(m_generate);
    codeButtons->addWidget(m_clear);
    form->addRow(codeButtons);
    row->addWidget(m_group, 1);
    layout->addLayout(row, 1);
    auto *buttons = new QHBoxLayout;
    m_delete = new QPushButton(this);
    m_close = new QPushButton(this);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // The list is filled once, in dataset row order. Each item keeps its finger index under
    // Qt::UserRole, so a selection finds its row by value rather than by list position.
    if (m_fingerprints.active()) {
        const int column = m_fingerprints.fieldByName(kFingerIndex)->index();
        for (int r = 0; r < m_fingerprints.recordCount(); ++r) {
            const int finger = m_fingerprints.valueAt(r, column).toInt();
            auto *item = new QListWidgetItem(GetFingerName(finger), m_list);
            item->setData(Qt::UserRole, finger);
        }
    }
    // Posting first makes pending flag or code edits land on the row being left. PostCurrent
    // answers true in every case, so only r < 0 (an empty list or a cleared selection) returns
    // early.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r < 0 || !PostCurrent())
            return;
        m_fingerprints.locate(kFingerIndex, {m_list->item(r)->data(Qt::UserRole)});
        ShowCurrent();
    });
    connect(m_inactive, &QCheckBox::toggled, this, [this](bool on) { SetFlag(QStringLiteral("IsInactive"), on); });
    connect(m_notForAttn, &QCheckBox::toggled, this, [this](bool on) { SetFlag(QStringLiteral("IsNotForAttn"), on); });
    connect(m_door, &QCheckBox::toggled, this, [this](bool on) { SetFlag(QStringLiteral("AccessControlBits"), on); });
    // isModified keeps focus loss without typing from rewriting the code. m_showing skips the
    // signal while ShowCurrent refills the text.
    connect(m_keyCode, &QLineEdit::editingFinished, this, [this] {
        if (!m_showing && m_keyCode->isModified())
            ApplyKeyCode(m_keyCode->text());
    });
    connect(m_generate, &QPushButton::clicked, this, &TfrmEmpFingerprintAdv::actGenerateExecute);
    connect(m_clear, &QPushButton::clicked, this, &TfrmEmpFingerprintAdv::actClearExecute);
    connect(m_delete, &QPushButton::clicked, this, &TfrmEmpFingerprintAdv::actDeleteExecute);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // Opens on the row whose finger matches the dataset's current FingerIndex, else on row 0.
    // Example: the list holds fingers 1, 6 and 7 and the cursor is on 6, so row 1 is chosen.
    // setCurrentRow then fires the selection handler, which posts and locates.
    if (m_list->count() > 0) {
        const TField *current = m_fingerprints.findField(kFingerIndex);
        int row = 0;
        for (int r = 0; current && r < m_list->count(); ++r)
            if (m_list->item(r)->data(Qt::UserRole).toInt() == current->asInteger())
                row = r;
        m_list->setCurrentRow(row);
    }
    // Runs even with an empty list, so the editors start disabled when there is no row.
    ShowCurrent();
    resize(520, 300);
}

void TfrmEmpFingerprintAdv::Translate()
{
    setWindowTitle(QStringLiteral("Fingerprint Configuration"));
    m_captionLabel->setText(tr("การตั้งค่าลายนิ้วมือ"));
    m_group->setTitle(tr("การใช้งานนิ้วมือในระบบ"));
    m_fingerCaption->setText(tr("นิ้ว:"));
    m_inactive->setText(tr("ยกเลิกการใช้ชั่วคราว"));
    m_notForAttn->setText(tr("ไม่ใช้ในการลงเวลา"));
    m_notForAttn->setToolTip(tr("การแตะนิ้วนี้จะไม่ถูกบันทึกเป็นเวลาเข้า-ออกงาน"));
    m_door->setText(tr("เปิดประตูเมื่อแตะ"));
    m_keyCaption->setText(tr("รหัสใช้แทนนิ้วมือ"));
    m_generate->setText(tr("สร้างรหัส"));
    m_clear->setText(tr("ล้าง"));
    m_delete->setText(tr("ลบ"));
    m_close->setText(tr("ปิด"));
}

// setChecked and setText fire toggled and the edit signals; m_showing makes SetFlag and the
// editingFinished handler ignore them. A flag shows as set only when the field exists, is not null
// and is non-zero, e.g. AccessControlBits 4 shows checked, though a later toggle writes back 1 or
// 0.
void TfrmEmpFingerprintAdv::ShowCurrent()
{
    m_showing = true;
    const bool hasRow = m_fingerprints.active() && !m_fingerprints.isEmpty();
    const auto flag = [&](const char *name) {
        const TField *f = hasRow ? m_fingerprints.findField(QString::fromLatin1(name)) : nullptr;
        return f && !f->isNull() && f->asInteger() != 0;
    };
    m_fingerName->setText(hasRow ? GetFingerName(m_fingerprints.fieldByName(kFingerIndex)->asInteger()) : QString());
    m_inactive->setChecked(flag("IsInactive"));
    m_notForAttn->setChecked(flag("IsNotForAttn"));
    m_door->setChecked(flag("AccessControlBits"));
    const TField *code = hasRow ? m_fingerprints.findField(kKeyCode) : nullptr;
    m_keyCode->setText(code ? code->asString() : QString());
    // Without this reset, the refilled text would count as typing for editingFinished and done.
    m_keyCode->setModified(false);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_inactive, m_notForAttn, m_door, m_keyCode, m_generate, m_clear, m_delete})
        w->setEnabled(hasRow);
    m_showing = false;
}

void TfrmEmpFingerprintAdv::SetFlag(const QString &field, bool value)
{
    if (m_showing || !m_fingerprints.active() || m_fingerprints.isEmpty())
        return;
    // Edit is entered only from browse state; a row already in edit or insert takes the value into
    // that pending change.
    if (m_fingerprints.state() == TDataSetState::dsBrowse)
        m_fingerprints.edit();
    m_fingerprints.fieldByName(field)->setAsInteger(value ? 1 : 0);
}

bool TfrmEmpFingerprintAdv::ApplyKeyCode(const QString &code)
{
    if (!m_fingerprints.active() || m_fingerprints.isEmpty())
        return false;
    // empID is -1 when the employee dataset, its PK_EMPID field or the field's value is missing.
    // It is passed to the owner lookup as the employee whose own codes do not count.
    const TField *empKey = m_employees.dataset() ? m_employees.dataset()->findField(QStringLiteral("PK_EMPID")) : nullptr;
    const int empID = empKey && !empKey->isNull() ? empKey->asInteger() : -1;
    // On a clash, ShowCurrent puts back the stored code, dropping the typed text and its modified
    // mark.
    if (const std::optional<QString> owner = kronivo::KeyCodeOwner(m_fingerprints.connection(), code, empID)) {
        kronivo::showWarning(tr("รหัส %1 ถูกใช้แล้วโดยพนักงานรหัส %2").arg(code.trimmed(), *owner));
        ShowCurrent();
        return false;
    }
    if (m_fingerprints.state() == TDataSetState::dsBrowse)
        m_fingerprints.edit();
    TField *field = m_fingerprints.fieldByName(kKeyCode);
    // Blank or whitespace-only input sets the field to null rather than storing text. Other input
    // is stored trimmed, e.g. " 1234 " becomes "1234".
    if (code.trimmed().isEmpty())
        field->clear();
    else
        field->setAsString(code.trimmed());
    ShowCurrent();
    return true;
}

// Needs the employee's EMPCode. The proposed code then passes through ApplyKeyCode, so it gets the
// same clash check as a typed one.
void TfrmEmpFingerprintAdv::actGenerateExecute()
{
    TVLMADODataset *employees = m_employees.dataset();
    const TField *empCode = employees ? employees->findField(QStringLiteral("EMPCode")) : nullptr;
    const QString code = empCode ? empCode->asString().trimmed() : QString();
    if (code.isEmpty()) {
        kronivo::showWarning(tr("ต้องใส่รหัสพนักงานก่อน"));
        return;
    }
    ApplyKeyCode(GenerateKeyCode(code, m_fingerprints.fieldByName(kFingerIndex)->asInteger()));
}

void TfrmEmpFingerprintAdv::actClearExecute()
{
    // An empty code reaches the blank branch of ApplyKeyCode and sets the field to null.
    ApplyKeyCode(QString());
}

void TfrmEmpFingerprintAdv::actDeleteExecute()
{
    if (!kronivo::confirmYesNo(tr("ต้องการลบลายนิ้วมือที่เลือกอยู่ใช่หรือไม่?")))
        return;
    // After confirmation, ShowCurrent reloads whatever row is now current and disables the editors
    // when none is left.
    delete m_list->takeItem(m_list->currentRow());
    m_fingerprints.deleteRecord();
    ShowCurrent();
}

void TfrmEmpFingerprintAdv::HideKeyCode()
{
    // The widgets are only hidden. ShowCurrent still fills and enables them, and done applies the
    // code only when it was typed.
    for (QWidget *w : std::initializer_list<QWidget *>{m_keyCaption, m_keyCode, m_generate, m_clear})
        w->hide();
}

// Only a pending edit or insert is posted; a row in browse state is left alone.
bool TfrmEmpFingerprintAdv::PostCurrent()
{
    if (m_fingerprints.state() == TDataSetState::dsEdit || m_fingerprints.state() == TDataSetState::dsInsert)
        m_fingerprints.post();
    return true;
}

// done serves accept and reject alike, so closing by Escape or the title bar also stores the
// edits. A typed code not yet taken by editingFinished is applied first. If that code is refused,
// the dialog stays open.
void TfrmEmpFingerprintAdv::done(int result)
{
    if (m_keyCode->isModified() && !ApplyKeyCode(m_keyCode->text()))
        return;
    PostCurrent();
    TVLMBasicForm::done(result);
}
