/*
 * Edits a data view's export layout in a dialog: the column separator, the layout's name and file
 * name, and the ordered column list. Columns are added as copies from the source list or from the
 * special list, which holds one blank. Edits go straight into the view given to SetDataView, and
 * each change re-renders the preview when preview data is set. EditDataView gives the dialog a
 * copy and writes it back only on OK, keeping the original's dataset. A change is detected by
 * comparing the view's stored form with the one taken when it was handed in.
 */
#include "ledgerdesk/export/columndesigner.h"

#include "ledgerdesk/export/columnedit.h"
#include "ledgerdesk/export/columnlistform.h"
#include "ledgerdesk/export/dataview.h"
#include "ledgerdesk/export/exportformats.h"
#include "ledgerdesk/export/exportpreview.h"

#include "framework/files/layoutini.h"
#include "framework/files/vlminifile.h"

#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {

// The separators offered as choices; any other is typed in.
struct Separator {
    // The id is both the button's id in m_separators and the index into kSeparators;
    // separatorChosen relies on kSeparators[id] having that same id.
    int id;
    QString text;
};
const Separator kSeparators[] = {
    {0, QStringLiteral(" ")}, {1, QStringLiteral("\t")}, {2, QStringLiteral(";")}, {3, QStringLiteral(",")}};
// The id of rbCustom, whose separator is whatever edtSeparator holds.
constexpr int kCustomSeparator = 4;

// The layout as its file would hold it, and the file's name.
QString storedForm(TVLMDataView *view)
{
    // A null view gives an empty string, so two null views compare as unchanged; because the
    // stored name is prepended, renaming the file also counts as a modification.
    if (!view)
        return {};
    IniFile ini;
    SaveObjectToIni(view, ini, kDataViewSection);
    return view->StoredName() + QLatin1Char('\n') + ini.ToText();
}

QWidget *hosted(QGroupBox *group, QWidget *content)
{
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    // Reparenting with Qt::Widget makes the content a plain child, so a form that would otherwise
    // be its own window sits inside the group box.
    content->setParent(group, Qt::Widget);
    layout->addWidget(content);
    return group;
}

} // namespace

TfrmColumnDesigner::TfrmColumnDesigner(QWidget *parent)
    : TVLMBasicForm(parent)
    , rbBlank(new QRadioButton)
    , rbTab(new QRadioButton)
    , rbSemicolon(new QRadioButton)
    , rbComma(new QRadioButton)
    , rbCustom(new QRadioButton)
    , edtSeparator(new QLineEdit)
    , edtViewName(new QLineEdit)
    , edtStoredName(new QLineEdit)
    , frmColumns(makeForm<TfrmColumnList>())
    , frmSource(makeForm<TfrmColumnList>())
    , frmSpecial(makeForm<TfrmColumnList>())
    , btnAddSource(new QPushButton(QStringLiteral(">")))
    , btnAddSpecial(new QPushButton(QStringLiteral(">")))
    , btnRemove(new QPushButton(QStringLiteral("<")))
    , btnUp(new QPushButton)
    , btnDown(new QPushButton)
    , btnDelete(new QPushButton)
    , frmColumnEdit(makeForm<TfrmVLMColumnEdit>())
    , frmPreview(makeForm<TfrmExportPreview>())
    , btnOK(new QPushButton)
    , btnCancel(new QPushButton)
    , grpSeparator(new QGroupBox)
    , grpColumns(new QGroupBox)
    , grpSource(new QGroupBox)
    , grpSpecial(new QGroupBox)
    , grpPreview(new QGroupBox)
    , m_separators(new QButtonGroup(this))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);

    // Settings: separator, layout name and file name.
    auto *settings = new QHBoxLayout;
    auto *separators = new QGridLayout(grpSeparator);
    QRadioButton *choices[] = {rbBlank, rbTab, rbSemicolon, rbComma, rbCustom};
    // Places the five buttons three to a row: ids 0 to 2 in row 0, id 3 at (1,0) and rbCustom (id
    // 4) at (1,1), with edtSeparator beside it at (1,3).
    for (int i = 0; i < 5; ++i) {
        m_separators->addButton(choices[i], i);
        separators->addWidget(choices[i], i / 3, i % 3);
    }
    separators->addWidget(edtSeparator, 1, 3);
    settings->addWidget(grpSeparator, 1);
    auto *names = new QFormLayout;
    for (int i = 0; i < 2; ++i)
        m_labels << new QLabel;
    names->addRow(m_labels[0], edtViewName);
    names->addRow(m_labels[1], edtStoredName);
    settings->addLayout(names, 1);
    layout->addLayout(settings);

    // Columns: offered ones on the left, the layout's in the middle, the editor on the right.
    auto *columns = new QHBoxLayout;
    auto *offered = new QVBoxLayout;
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(hosted(grpSource, frmSource), 1);
    sourceRow->addWidget(btnAddSource);
    auto *specialRow = new QHBoxLayout;
    specialRow->addWidget(hosted(grpSpecial, frmSpecial), 1);
    specialRow->addWidget(btnAddSpecial);
    offered->addLayout(sourceRow, 3);
    offered->addLayout(specialRow, 1);
    columns->addLayout(offered, 3);
    auto *chosen = new QVBoxLayout;
    auto *chosenRow = new QHBoxLayout;
    chosenRow->addWidget(btnRemove);
    chosenRow->addWidget(hosted(grpColumns, frmColumns), 1);
    chosen->addLayout(chosenRow, 1);
    auto *moves = new QHBoxLayout;
    moves->addWidget(btnUp);
    moves->addWidget(btnDown);
    moves->addWidget(btnDelete);
    moves->addStretch();
    chosen->addLayout(moves);
    columns->addLayout(chosen, 3);
    // The column editor is a separately made form; Qt::Widget embeds it as a panel of this dialog.
    frmColumnEdit->setParent(this, Qt::Widget);
    columns->addWidget(frmColumnEdit, 3);
    layout->addLayout(columns, 3);
    layout->addWidget(hosted(grpPreview, frmPreview), 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    for (QPushButton *arrow : {btnAddSource, btnAddSpecial, btnRemove})
        arrow->setFixedWidth(28);

    // The special column: one blank.
    auto *blank = static_cast<TVLMFixedColumn *>(m_specialColumns.AddNew(&TVLMFixedColumn::staticClass()));
    blank->SetValue(QStringLiteral(" "));
    blank->DataFormatter()->Format()->SetFixedWidth(1);
    frmSpecial->SetList(&m_specialColumns);

    // idClicked fires only for clicks, not for setChecked, so showSeparator's own checks do not
    // write back into the view.
    connect(m_separators, &QButtonGroup::idClicked, this, [this](int) { separatorChosen(); });
    // textEdited fires only when the user types, not on setText; typing a separator selects the
    // custom choice.
    connect(edtSeparator, &QLineEdit::textEdited, this, [this] {
        rbCustom->setChecked(true);
        separatorChosen();
    });
    connect(edtViewName, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_view && !m_loading)
            m_view->SetViewName(text);
    });
    connect(edtStoredName, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_view && !m_loading)
            m_view->SetStoredName(text);
    });
    connect(btnAddSource, &QPushButton::clicked, this, &TfrmColumnDesigner::AddSourceColumn);
    connect(btnAddSpecial, &QPushButton::clicked, this, &TfrmColumnDesigner::AddSpecialColumn);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmColumnDesigner::RemoveColumn);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmColumnDesigner::RemoveColumn);
    connect(btnUp, &QPushButton::clicked, this, [this] { MoveColumn(-1); });
    connect(btnDown, &QPushButton::clicked, this, [this] { MoveColumn(1); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmColumnDesigner::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Moving focus in the chosen list shows that column in the editor and re-enables the buttons
    // to match.
    frmColumns->SetOnFocusChange([this](int) {
        frmColumnEdit->SetColumn(frmColumns->GetFocusedColumn());
        updateButtons();
    });
    updateButtons();
    resize(1000, 640);
}

TfrmColumnDesigner::~TfrmColumnDesigner() = default;

void TfrmColumnDesigner::Translate()
{
    setWindowTitle(tr("รูปแบบข้อมูล"));
    grpSeparator->setTitle(tr("ตัวคั่นระหว่างคอลัมน์"));
    rbBlank->setText(tr("ช่องว่าง"));
    rbTab->setText(QStringLiteral("Tab"));
    rbSemicolon->setText(QStringLiteral("Semicolon"));
    rbComma->setText(QStringLiteral("Comma"));
    rbCustom->setText(tr("เลือกเอง"));
    m_labels[0]->setText(tr("ชื่อรูปแบบ"));
    m_labels[1]->setText(tr("ชื่อไฟล์"));
    grpColumns->setTitle(tr("ข้อมูลที่จะจัดเก็บ"));
    grpSource->setTitle(tr("ข้อมูลต้นแบบ"));
    grpSpecial->setTitle(tr("Column พิเศษ"));
    grpPreview->setTitle(tr("ตัวอย่างข้อมูล"));
    btnUp->setText(tr("ขึ้น"));
    btnDown->setText(tr("ลง"));
    btnDelete->setText(tr("ลบ"));
    btnOK->setText(tr("จัดเก็บและปิดหน้านี้"));
    btnCancel->setText(tr("ยกเลิก"));
    TVLMColumn *blank = m_specialColumns.GetItem(0);
    blank->SetCaption(tr("ช่องว่าง"));
    blank->SetDisplayName(tr("ช่องว่าง"));
}

void TfrmColumnDesigner::SetDataView(TVLMDataView *view)
{
    m_view = view;
    // Any notification from the view's column list re-renders the preview; with no view, an empty
    // registration is stored instead.
    m_listRegistration = view ? view->Columns()->GetNotifyHandlers().AddScoped(
                             [this](TVLMBasicList *, const DataListNotification &) { RefreshPreview(); })
                              : kronivo::ListenerRegistration();
    frmColumns->SetList(view ? view->Columns() : nullptr);
    frmColumnEdit->SetColumn(frmColumns->GetFocusedColumn());
    // m_loading is set while the fields are filled so that separatorChosen and the name handlers
    // do not write back into the view.
    m_loading = true;
    showSeparator();
    edtViewName->setText(view ? view->ViewName() : QString());
    edtStoredName->setText(view ? view->StoredName() : QString());
    m_loading = false;
    // This snapshot, taken after loading, is the baseline IsModified compares against.
    m_handedIn = storedForm(view);
    updateButtons();
    RefreshPreview();
}

bool TfrmColumnDesigner::IsModified() const
{
    return storedForm(m_view) != m_handedIn;
}

bool TfrmColumnDesigner::CloseQuery()
{
    if (!TVLMBasicForm::CloseQuery())
        return false;
    if (!IsModified())
        return true;
    switch (askToSaveBeforeClosing()) {
    // Confirm accepts the dialog itself on success; a failed check returns false and keeps it
    // open.
    case PromptYes: return Confirm(); // accepted: the dialog is closed already, as OK
    case PromptNo: return true;
    default: return false;
    }
}

void TfrmColumnDesigner::showSeparator()
{
    // With no view the separator is empty, which matches none of the four choices, so rbCustom is
    // checked and the field is left empty.
    const QString separator = m_view ? m_view->ColumnSeparator() : QString();
    for (const Separator &s : kSeparators)
        if (s.text == separator) {
            m_separators->button(s.id)->setChecked(true);
            edtSeparator->clear();
            return;
        }
    rbCustom->setChecked(true);
    edtSeparator->setText(separator);
}

void TfrmColumnDesigner::separatorChosen()
{
    if (!m_view || m_loading)
        return;
    const int id = m_separators->checkedId();
    // checkedId is -1 when no button is checked; that case and the custom id both take
    // edtSeparator's text.
    if (id >= 0 && id < kCustomSeparator)
        m_view->SetColumnSeparator(kSeparators[id].text);
    else
        m_view->SetColumnSeparator(edtSeparator->text());
    RefreshPreview();
}

void TfrmColumnDesigner::SetSourceColumns(TVLMColumnList *columns)
{
    frmSource->SetList(columns);
}

void TfrmColumnDesigner::SetPreviewData(TDataSet *dataSet)
{
    m_previewData = dataSet;
    RefreshPreview();
}

void TfrmColumnDesigner::addCopyOf(TVLMColumn *column)
{
    if (!m_view || !column)
        return;
    // AddNew is given the source column's class, so the copy has the same type before Assign fills
    // it. It is appended and focused; with 3 columns it becomes index 3.
    TVLMColumn *added = m_view->Columns()->AddNew(&column->classType());
    added->Assign(column);
    frmColumns->RefreshList();
    frmColumns->FocusIndex(m_view->Columns()->GetCount() - 1);
    RefreshPreview();
}

void TfrmColumnDesigner::AddSourceColumn()
{
    addCopyOf(frmSource->GetFocusedColumn());
}

void TfrmColumnDesigner::AddSpecialColumn()
{
    addCopyOf(frmSpecial->GetFocusedColumn());
}

void TfrmColumnDesigner::RemoveColumn()
{
    const int index = frmColumns->FocusedIndex();
    if (!m_view || !m_view->Columns()->IsValidIndex(index))
        return;
    // The editor is detached first so it no longer holds the column being deleted.
    frmColumnEdit->SetColumn(nullptr);
    m_view->Columns()->Delete(index);
    frmColumns->RefreshList();
    // Focus stays at the same index, or moves to the new last column: deleting index 4 of 5
    // focuses index 3, and deleting the only column gives -1, which leaves the editor empty.
    frmColumns->FocusIndex(std::min(index, m_view->Columns()->GetCount() - 1));
    frmColumnEdit->SetColumn(frmColumns->GetFocusedColumn());
    updateButtons();
}

void TfrmColumnDesigner::MoveColumn(int by)
{
    const int index = frmColumns->FocusedIndex();
    // Both ends must be valid, so Up on index 0 (target -1) or Down on the last column does
    // nothing.
    if (!m_view || !m_view->Columns()->IsValidIndex(index) || !m_view->Columns()->IsValidIndex(index + by))
        return;
    m_view->Columns()->Move(index, index + by);
    frmColumns->RefreshList();
    frmColumns->FocusIndex(index + by);
}

void TfrmColumnDesigner::updateButtons()
{
    const bool focused = frmColumns->GetFocusedColumn() != nullptr;
    btnRemove->setEnabled(focused);
    btnDelete->setEnabled(focused);
    btnUp->setEnabled(focused && frmColumns->FocusedIndex() > 0);
    // Down needs a view and a column after the focused one: with 4 columns it is enabled for
    // indexes 0 to 2.
    btnDown->setEnabled(focused && m_view && frmColumns->FocusedIndex() < m_view->Columns()->GetCount() - 1);
}

void TfrmColumnDesigner::RefreshPreview()
{
    // The buttons are refreshed here as well, because list notifications about added or removed
    // columns arrive here.
    updateButtons();
    // Without both a view and preview data, the preview is left as it was.
    if (m_view && m_previewData)
        RenderPreview(frmPreview, m_view, m_previewData);
}

bool TfrmColumnDesigner::Confirm()
{
    QString problem;
    // The file name is checked first and focus moved to its field on failure, then the layout as a
    // whole; only when both pass is the dialog accepted.
    if (m_view && !IsValidLayoutFileName(m_view->StoredName(), &problem)) {
        showWarning(problem, windowTitle());
        edtStoredName->setFocus();
        return false;
    }
    if (m_view && !(problem = LayoutProblem(*m_view)).isEmpty()) {
        showWarning(problem, windowTitle());
        return false;
    }
    accept();
    return true;
}

bool EditDataView(TVLMDataView *view, TVLMColumnList *sourceColumns, TDataSet *previewData, QWidget *parent)
{
    if (!view)
        return false;
    // The designer works on a copy, so Cancel, or closing without saving, leaves the caller's view
    // untouched.
    TVLMDataView copy;
    copy.Assign(view);
    std::unique_ptr<TfrmColumnDesigner> designer(makeForm<TfrmColumnDesigner>(parent));
    designer->setSizeGripEnabled(true);
    designer->SetDataView(&copy);
    designer->SetSourceColumns(sourceColumns);
    designer->SetPreviewData(previewData);
    const bool confirmed = execModal(*designer) == QDialog::Accepted;
    designer.reset();
    if (confirmed) {
        // Assign copies the whole view, so the original's dataset is saved first and restored
        // afterwards; the view stays bound to the dataset it had before.
        TDataSet *dataSet = view->DataSet();
        view->Assign(&copy);
        view->SetDataSet(dataSet);
    }
    return confirmed;
}
