/*
 * Builds the quick name entry dialog and its six-name panel. The memo and the panel's edits mirror
 * each other through memoChanged and namesEdited, with m_syncing breaking the loop between them.
 * SetValues and Values move the nine values in FieldNames() order: the six names through the
 * panel, then position, address and the last edit. The constructors leave every caption empty, and
 * Translate fills them.
 */
#include "frmempquickinput.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The array has exactly kNames entries, in the same order as the edits: indexes 0 to 2 go in the
// first group, 3 to 5 in the second. QT_TRANSLATE_NOOP only marks them under the TfrmEmpInfo
// context, so both this panel's tr() and the dialog's QCoreApplication::translate with that
// context find the same translations.
const char *const kQuickInputNameLabels[TfrmEmpInfo::kNames] = {
    QT_TRANSLATE_NOOP("TfrmEmpInfo", "คำนำหน้า"),    QT_TRANSLATE_NOOP("TfrmEmpInfo", "ชื่อ"),
    QT_TRANSLATE_NOOP("TfrmEmpInfo", "นามสกุล"),     QT_TRANSLATE_NOOP("TfrmEmpInfo", "คำนำหน้า (อังกฤษ)"),
    QT_TRANSLATE_NOOP("TfrmEmpInfo", "ชื่อ (อังกฤษ)"), QT_TRANSLATE_NOOP("TfrmEmpInfo", "นามสกุล (อังกฤษ)"),
};
} // namespace

TfrmEmpInfo::TfrmEmpInfo(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEmpInfo"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_thai = new QGroupBox(this);
    m_english = new QGroupBox(this);
    auto *thai = new QFormLayout(m_thai);
    auto *english = new QFormLayout(m_english);
    // Names 0 to 2 go to the first group and 3 to 5 to the second; n = 4, for example, lands in
    // the second group's form.
    for (int n = 0; n < kNames; ++n) {
        QGroupBox *group = n < 3 ? m_thai : m_english;
        m_labels[std::size_t(n)] = new QLabel(group);
        m_edits[std::size_t(n)] = new QLineEdit(group);
        (n < 3 ? thai : english)->addRow(m_labels[std::size_t(n)], m_edits[std::size_t(n)]);
        // Connecting textEdited rather than textChanged is what keeps SetNames silent, because
        // setText never raises textEdited.
        connect(m_edits[std::size_t(n)], &QLineEdit::textEdited, this, &TfrmEmpInfo::NamesEdited);
    }
    layout->addWidget(m_thai);
    layout->addWidget(m_english);
}

void TfrmEmpInfo::Translate()
{
    m_thai->setTitle(tr("ชื่อภาษาไทย"));
    m_english->setTitle(tr("ชื่อภาษาอังกฤษ"));
    for (int n = 0; n < kNames; ++n)
        m_labels[std::size_t(n)]->setText(tr(kQuickInputNameLabels[n]));
}

// Always returns six strings in edit order, empty ones included, so index n matches
// FieldNames()[n].
QStringList TfrmEmpInfo::Names() const
{
    QStringList names;
    for (const QLineEdit *edit : m_edits)
        names << edit->text();
    return names;
}

// value(n) gives an empty string past the end of the list, so a short list clears the remaining
// edits and extra entries are ignored; {"a", "b"} fills edits 0 and 1 and empties 2 to 5.
void TfrmEmpInfo::SetNames(const QStringList &names)
{
    for (int n = 0; n < kNames; ++n)
        m_edits[std::size_t(n)]->setText(names.value(n));
}

// Split once into a function-local static. The entries at 6, 7 and 8 line up with SetValues'
// value(6..8) and with the order in which Values appends the last three edits.
const QStringList &TfrmEmpQuickInput::FieldNames()
{
    static const QStringList names =
        QStringLiteral("TitleTH;FirstNameTH;LastNameTH;TitleEN;FirstNameEN;LastNameEN;CPosition;AddrHome;SSN").split(u';');
    return names;
}

TfrmEmpQuickInput::TfrmEmpQuickInput(QWidget *parent)
    : TVLMBasicForm(parent)
{
    setObjectName(QStringLiteral("frmEmpQuickInput"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    // Shows the six name captions one per line beside the memo, telling the operator which memo
    // line feeds which name.
    m_memoLabels = new QLabel(this);
    m_memoLabels->setAlignment(Qt::AlignRight | Qt::AlignTop);
    top->addWidget(m_memoLabels);
    m_memo = new QPlainTextEdit(this);
    // Without wrapping, each visible line is one split line. Tab moving the focus keeps a tab
    // character out of a name.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setTabChangesFocus(true);
    m_memo->setMinimumWidth(220);
    top->addWidget(m_memo, 1);
    m_names = new TfrmEmpInfo(this);
    top->addWidget(m_names, 1);
    layout->addLayout(top);
    auto *others = new QFormLayout;
    m_positionLabel = new QLabel(this);
    m_addressLabel = new QLabel(this);
    m_telLabel = new QLabel(this);
    m_position = new QLineEdit(this);
    m_address = new QLineEdit(this);
    m_tel = new QLineEdit(this);
    others->addRow(m_positionLabel, m_position);
    others->addRow(m_addressLabel, m_address);
    others->addRow(m_telLabel, m_tel);
    layout->addLayout(others);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Two one-way links: typing in the memo refills the edits, and an operator edit in the panel
    // rewrites the memo.
    connect(m_memo, &QPlainTextEdit::textChanged, this, &TfrmEmpQuickInput::memoChanged);
    connect(m_names, &TfrmEmpInfo::NamesEdited, this, &TfrmEmpQuickInput::namesEdited);
}

void TfrmEmpQuickInput::Translate()
{
    setWindowTitle(tr("ชื่อพนักงาน"));
    QStringList labels;
    for (const char *label : kQuickInputNameLabels)
        labels << QCoreApplication::translate("TfrmEmpInfo", label);
    m_memoLabels->setText(labels.join(u'\n'));
    m_names->Translate();
    m_positionLabel->setText(tr("ตำแหน่ง"));
    m_addressLabel->setText(tr("ที่อยู่"));
    m_telLabel->setText(QStringLiteral("Tel."));
    m_ok->setText(tr("ตกลง"));
    m_cancel->setText(tr("ยกเลิก"));
}

// The memo's lines are the names: typing or pasting there fills the edits.
void TfrmEmpQuickInput::memoChanged()
{
    // SetNames is silent, but namesEdited's setPlainText does raise textChanged; without this flag
    // that would re-enter here.
    if (m_syncing)
        return;
    m_syncing = true;
    // Lines are trimmed before use: "Mr\n John \nSmith" gives {"Mr", "John", "Smith"}, which fills
    // the first three edits and empties the rest.
    QStringList lines = m_memo->toPlainText().split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    m_names->SetNames(lines);
    m_syncing = false;
}

void TfrmEmpQuickInput::namesEdited()
{
    if (m_syncing)
        return;
    m_syncing = true;
    m_memo->setPlainText(m_names->Names().join(u'\n'));
    m_syncing = false;
}

void TfrmEmpQuickInput::SetValues(const QStringList &values)
{
    // SetNames does not signal, so namesEdited is called directly to copy the names into the memo.
    // Missing values 6 to 8 become empty texts.
    m_names->SetNames(values.mid(0, TfrmEmpInfo::kNames));
    namesEdited();
    m_position->setText(values.value(6));
    m_address->setText(values.value(7));
    m_tel->setText(values.value(8));
}

QStringList TfrmEmpQuickInput::Values() const
{
    // Names() always has six entries, so the result always has nine values in FieldNames() order.
    return m_names->Names() << m_position->text() << m_address->text() << m_tel->text();
}
