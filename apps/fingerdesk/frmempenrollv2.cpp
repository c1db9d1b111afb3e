/*
 * The employee enrolment window: a searchable employee list above a record area and tabs, all
 * bound to the module's employee dataset, with a fingerprint frame for the employee's fingers.
 * BindDataModule has to run after construction. It builds the bound controls, hooks up the field
 * rules and the save and delete actions, loads the list and selects its first row. Every move
 * through the list goes through SelectListRow, which asks about unsaved changes. m_listLocked is
 * set while the form changes the combo itself, so those changes are not taken as the user's
 * choices. SaveEmployee posts pending rows, checks for fingers another desk stored meanwhile,
 * writes through m_save, refreshes the list and only then writes the picture archive.
 */
#include "frmempenrollv2.h"
#include "frmempquickinput.h"

#include "dmempenrollv2.h"
#include "empbranchmap.h"
#include "enrolment/configenrolment.h"
#include "enrolment/fingernames.h"
#include "enrolment/fingersstoredmeanwhile.h"
#include "enrolment/frmempfingerprint.h"
#include "enrolment/frmfingerprintget.h"
#include "enrolmentsave.h"
#include "fpimagearchive.h"
#include "frmempenrolldeleteconfirm.h"
#include "frmenrolmentconfig.h"
#include "frmimageconverter.h"
#include "listnavigation.h"

#include "biometrics/matching/fingerprintkit.h"
#include "biometrics/matching/verifinger.h"
#include "biometrics/matching/verifingerlib.h"
#include "biometrics/stores/biosamplelist.h"
#include "biometrics/stores/empfingerprintstore.h"
#include "dataset/binding/datamanager.h"
#include "dataset/connection/database.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/changedmeanwhile.h"
#include "dataset/rows/databaseerror.h"
#include "framework/model/vlmexception.h"
#include "framework/settings/appsettingsdm.h"
#include "timeobject/stores/employeestore.h"
#include "ui/forms/datebox.h"
#include "ui/forms/fieldbinder.h"
#include "ui/forms/imagefile.h"
#include "ui/language/langman.h"
#include "ui/prompts/promptservice.h"
#include "ui/uiparameters.h"

#include <QtCore/QBuffer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Fixed size of the photo label. Any picture is scaled to fit it.
constexpr QSize kPhotoSize{120, 160};
// Key field of the employee dataset, read by CurrentEmpID.
const QString kEmpID = QStringLiteral("PK_EMPID");

// Controls of the record, by field, with their label's source text.
struct FieldControl {
    const char *field;
    // Untranslated source text. FieldLabel keeps it so that Translate can pass it to tr() again.
    const char *label;
    bool required;
};

} // namespace

// Builds the name shown in the list. It takes the Thai pair when the interface is Thai and the
// English pair otherwise. An empty result falls back to the English pair, then to the trimmed
// code. For example, with a Thai interface, empty Thai names and only an English first name, the
// result is that first name alone.
QString EmployeeDisplayName(int langID, const QString &firstTH, const QString &lastTH, const QString &firstEN,
                            const QString &lastEN, const QString &code)
{
    const auto pair = [](const QString &first, const QString &last) {
        // Trimming each part and then the joined text means a missing last name leaves no trailing
        // blank, and two empty parts give an empty string.
        return (first.trimmed() + QLatin1Char(' ') + last.trimmed()).trimmed();
    };
    QString name = langID == kronivo::ui::kLangThai ? pair(firstTH, lastTH) : pair(firstEN, lastEN);
    if (name.isEmpty())
        name = pair(firstEN, lastEN);
    if (name.isEmpty())
        name = code.trimmed();
    return name;
}

void TfrmEmpEnrollV2::FillLookup(QComboBox *combo, TDataSet *lookup, const QString &keyField, const QString &displayField)
{
    combo->clear();
    // A blank first entry with a null value, so that a null field shows as no choice.
    combo->addItem(QString(), QVariant());
    // A missing or closed lookup, or a missing field, leaves only the blank entry.
    const TField *key = lookup && lookup->active() ? lookup->findField(keyField) : nullptr;
    const TField *display = lookup && lookup->active() ? lookup->findField(displayField) : nullptr;
    for (int r = 0; key && display && r < lookup->recordCount(); ++r)
        combo->addItem(lookup->valueAt(r, display->index()).toString(), lookup->valueAt(r, key->index()));
}

TfrmEmpEnrollV2::TfrmEmpEnrollV2(QWidget *parent)
    : TVLMForm(parent)
{
    setObjectName(QStringLiteral("frmEmpEnrollV2"));
    // The form's own settings object. ApplySettings later copies other settings into it.
    m_settings = zu::create<TVLMConfigEnrolment>();
    // The kit wrapper, with the older resolution factor when the site asks for it.
    bool compatible = false;
    {
        // Kept in its own scope so that the settings object exists only for this one read.
        TdmKronivoGlobalSettings global(TdmKronivoGlobalSettings::SaveMode::WhenLoaded);
        compatible = global.GetSettings()->IsCompatibleMode();
    }
    // m_kit is later given to the fingerprint frame and used by SearchByFingerprint.
    m_kit = &CreateVeriFingerLib(compatible).VeriFinger();

    m_fileMenu = mbMain->addMenu(QString());
    actSettings = m_fileMenu->addAction(QString());
    m_fileMenu->addSeparator();
    actExit = m_fileMenu->addAction(QString());
    actSearch = new QAction(this);
    actSearchFingerprint = new QAction(this);
    actLanguage = new QAction(this);
    actBranches = new QAction(this);
    actBranches->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_B));
    // Added to the window itself because the action is in no menu or toolbar. That way its
    // shortcut works anywhere in the window.
    addAction(actBranches);
    // Quick name entry: a hidden button, reached by its shortcut.
    actQuickInput = new QAction(this);
    actQuickInput->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_N));
    addAction(actQuickInput);
    auto *quickInput = new QPushButton(this);
    quickInput->setObjectName(QStringLiteral("QuickInput"));
    quickInput->hide();
    connect(quickInput, &QPushButton::clicked, actQuickInput, &QAction::trigger);
    // The separator is kept as an anchor. The navigation actions are inserted before it later, so
    // the language action stays last.
    QAction *beforeLanguage = tbMain->addSeparator();
    tbMain->addAction(actLanguage);
    connect(actSettings, &QAction::triggered, this, &TfrmEmpEnrollV2::OpenSettings);
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    // Searches for the text typed in the combo, not the item it has selected.
    connect(actSearch, &QAction::triggered, this, [this] { LocateEmployee(m_lookup->currentText()); });
    connect(actSearchFingerprint, &QAction::triggered, this, &TfrmEmpEnrollV2::SearchByFingerprint);
    connect(actBranches, &QAction::triggered, this, &TfrmEmpEnrollV2::EditBranches);
    connect(actQuickInput, &QAction::triggered, this, &TfrmEmpEnrollV2::QuickInput);
    connect(actLanguage, &QAction::triggered, this, [] { GetLangMan().ShowLanguageDialog(); });

    // Must run before ListNavigation is made, because ListNavigation takes m_lookup.
    BuildControls();
    // Through the employee list, after the data actions.
    m_navigation = new ListNavigation(
        m_lookup, [this](int row) { SelectListRow(row); }, this);
    // Adds a separator before the anchor. The navigation buttons then go between the two
    // separators.
    tbMain->insertSeparator(beforeLanguage);
    m_navigation->AddTo(tbMain, beforeLanguage);
    actFirst = m_navigation->actFirst;
    actPrior = m_navigation->actPrior;
    actNext = m_navigation->actNext;
    actLast = m_navigation->actLast;
    resize(860, 680);
}

TfrmEmpEnrollV2::~TfrmEmpEnrollV2()
{
    // The managers outlive some controls while the window goes: nothing
    // may reach them any more.
    QObject::disconnect(idmMain, nullptr, nullptr, nullptr);
    // The handler captures this. It is cleared so that a later field change cannot call into a
    // form that is being destroyed.
    idmMain->OnFieldChange = nullptr;
}

void TfrmEmpEnrollV2::BuildControls()
{
    auto *layout = new QVBoxLayout(ClientArea());
    auto *searchRow = new QHBoxLayout;
    m_lookup = new QComboBox(ClientArea());
    // Editable so that a code or name can be typed. NoInsert keeps typed text out of the items;
    // LocateEmployee searches for it instead.
    m_lookup->setEditable(true);
    m_lookup->setInsertPolicy(QComboBox::NoInsert);
    m_lookup->setMinimumWidth(360);
    m_searchButton = new QPushButton(ClientArea());
    m_fingerSearchButton = new QPushButton(ClientArea());
    searchRow->addWidget(m_lookup, 1);
    searchRow->addWidget(m_searchButton);
    searchRow->addWidget(m_fingerSearchButton);
    layout->addLayout(searchRow);
    connect(m_searchButton, &QPushButton::clicked, actSearch, &QAction::trigger);
    connect(m_fingerSearchButton, &QPushButton::clicked, actSearchFingerprint, &QAction::trigger);
    connect(m_lookup->lineEdit(), &QLineEdit::returnPressed, this, [this] { LocateEmployee(m_lookup->currentText()); });
    // activated fires only on the user's choice. Choosing the employee already shown does nothing.
    connect(m_lookup, &QComboBox::activated, this, [this](int index) {
        const int empID = m_lookup->itemData(index).toInt();
        if (empID != CurrentEmpID())
            GoToEmployee(empID);
    });

    auto *record = new QHBoxLayout;
    auto *photoColumn = new QVBoxLayout;
    m_photo = new QLabel(ClientArea());
    m_photo->setObjectName(QStringLiteral("imgPhoto"));
    m_photo->setFixedSize(kPhotoSize);
    m_photo->setFrameShape(QFrame::Box);
    // Scaled contents stretch any picture to 120×160, whatever its aspect ratio.
    m_photo->setScaledContents(true);
    m_photo->setAlignment(Qt::AlignCenter);
    photoColumn->addWidget(m_photo);
    m_photoLoad = new QPushButton(ClientArea());
    photoColumn->addWidget(m_photoLoad);
    m_photoPaste = new QPushButton(ClientArea());
    m_photoPaste->setObjectName(QStringLiteral("btnPastePhoto"));
    photoColumn->addWidget(m_photoPaste);
    photoColumn->addStretch(1);
    record->addLayout(photoColumn);
    connect(m_photoLoad, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), PhotoFileFilter());
        if (!file.isEmpty())
            LoadPhotoFile(file);
    });
    connect(m_photoPaste, &QPushButton::clicked, this, &TfrmEmpEnrollV2::PastePhoto);
    // Ctrl+V on the photo box pastes, as into any picture box.
    m_photo->setFocusPolicy(Qt::ClickFocus);
    auto *paste = new QAction(m_photo);
    paste->setShortcut(QKeySequence::Paste);
    // Works only while the photo has focus, so Ctrl+V in the edit fields still pastes text.
    paste->setShortcutContext(Qt::WidgetShortcut);
    m_photo->addAction(paste);
    connect(paste, &QAction::triggered, this, &TfrmEmpEnrollV2::PastePhoto);

    m_recordGrid = new QGridLayout;
    record->addLayout(m_recordGrid, 1);
    layout->addLayout(record);
    m_tabs = new QTabWidget(ClientArea());
    layout->addWidget(m_tabs, 1);
    m_fingerTab = new QWidget(m_tabs);
    // The layout is not stored. BuildFingerTab reaches it through m_fingerTab->layout().
    new QVBoxLayout(m_fingerTab);
    m_fingerTab->layout()->setContentsMargins(0, 0, 0, 0);
    m_tabs->addTab(m_fingerTab, QString());
}

QWidget *TfrmEmpEnrollV2::Control(const QString &field) const
{
    // Keys are lower-cased here and in RememberControl, so "Startdate" and "startdate" find the
    // same control. An unknown field gives nullptr.
    return m_controls.value(field.toLower());
}

void TfrmEmpEnrollV2::BindDataModule(TdmEmpEnrollV2 *module)
{
    m_module = module;
    SetDataModule(module);
    // The form's dataset is set before the binder is made and given the same dataset.
    SetDataset(module->idsEmp);
    m_binder = new kronivo::FieldBinder(this);
    m_binder->setDataManager(idmMain);
    m_binder->setDataSet(module->idsEmp);
    // Lets the module move focus to a field's control. A field with no remembered control is
    // ignored.
    module->FocusField = [this](const QString &field) {
        if (QWidget *control = Control(field))
            control->setFocus();
    };

    // The record area, then the tabs below it (in the order the user tabs through them).
    BuildRecordArea(module);
    BuildFingerTab(module);
    BuildAttendanceTab(module);
    BuildAddressTab(module);
    BuildPersonalTab();
    BuildDoorTab();
    BuildNotesTab();
    // Tab order: fingers 0, attendance 1, address 2, personal 3, door 4, notes 5. Translate names
    // the tabs by these indexes.
    m_tabs->setCurrentIndex(0);

    BindFieldRules();
    BindRecordActions();
    NameRecordsInLanguage();

    // The list is loaded only once. Binding again keeps the entries already loaded.
    if (m_list.empty())
        LoadEmployeeList();
    // Row 0 of an empty list gives no employee (-1), so the record area shows nothing.
    SelectListRow(0);
    // Runs last, once every label and caption it sets exists.
    Translate();
}

QLabel *TfrmEmpEnrollV2::FieldLabel(const char *text, bool required)
{
    auto *l = new QLabel(ClientArea());
    // Keeps the label with its untranslated text, so Translate can translate it again after a
    // language change.
    m_labels.emplace_back(l, text);
    if (required)
        l->setProperty("required", true);
    return l;
}

void TfrmEmpEnrollV2::RememberControl(QWidget *control, const QString &field)
{
    m_controls.insert(field.toLower(), control);
}

QLineEdit *TfrmEmpEnrollV2::AddRecordEdit(int row, int column, const char *field, const char *caption, bool required,
                                          bool emphasised)
{
    auto *edit = new QLineEdit(ClientArea());
    edit->setObjectName(QStringLiteral("edt") + QString::fromLatin1(field));
    // Emphasised edits show their text in blue.
    if (emphasised) {
        QPalette blue = edit->palette();
        blue.setColor(QPalette::Text, Qt::blue);
        edit->setPalette(blue);
    }
    m_recordGrid->addWidget(FieldLabel(caption, required), row, column);
    m_recordGrid->addWidget(edit, row, column + 1);
    // Bound first, then remembered under its field name, so Control(field) can focus it.
    m_binder->bindText(edit, QString::fromLatin1(field));
    RememberControl(edit, QString::fromLatin1(field));
    return edit;
}

void TfrmEmpEnrollV2::BuildRecordArea(TdmEmpEnrollV2 *module)
{
    QGridLayout *grid = m_recordGrid;
    int row = 0;
    // The employee code and the device code share row 0. The row number moves on only after the
    // second column is placed.
    AddRecordEdit(row, 0, "EMPCode", QT_TR_NOOP("รหัสพนักงาน"), true, true);
    AddRecordEdit(row++, 2, "DeviceCode", QT_TR_NOOP("รหัสลงเวลา"), true, true);
    auto *start = new kronivo::DateBox(ClientArea());
    grid->addWidget(FieldLabel(QT_TR_NOOP("วันที่เริ่มงาน"), false), row, 0);
    grid->addWidget(start, row++, 1);
    m_binder->bindDate(start, QStringLiteral("Startdate"));
    RememberControl(start, QStringLiteral("Startdate"));
    // The empty first title is stored as a null value, not as an empty string.
    const QStringList thaiTitles = {QString(), QStringLiteral("นาย"), QStringLiteral("นาง"), QStringLiteral("นางสาว")};
    const QStringList englishTitles = {QString(), QStringLiteral("Mr."), QStringLiteral("Mrs."), QStringLiteral("Ms."),
                                       QStringLiteral("Miss")};
    auto *titleTH = new QComboBox(ClientArea());
    for (const QString &title : thaiTitles)
        titleTH->addItem(title, title.isEmpty() ? QVariant() : QVariant(title));
    grid->addWidget(FieldLabel(QT_TR_NOOP("คำนำหน้า"), false), row, 0);
    grid->addWidget(titleTH, row++, 1);
    m_binder->bindChoice(titleTH, QStringLiteral("TitleTH"));
    QLineEdit *firstTH = AddRecordEdit(row, 0, "FirstNameTH", QT_TR_NOOP("ชื่อ (ตามภาษาของชื่อ)"), true, true);
    QLineEdit *lastTH = AddRecordEdit(row++, 2, "LastNameTH", QT_TR_NOOP("นามสกุล (ตามภาษาของชื่อ)"), false, true);
    auto *titleEN = new QComboBox(ClientArea());
    for (const QString &title : englishTitles)
        titleEN->addItem(title, title.isEmpty() ? QVariant() : QVariant(title));
    grid->addWidget(FieldLabel(QT_TR_NOOP("คำนำหน้า (อังกฤษ)"), false), row, 0);
    grid->addWidget(titleEN, row++, 1);
    m_binder->bindChoice(titleEN, QStringLiteral("TitleEN"));
    QLineEdit *firstEN = AddRecordEdit(row, 0, "FirstNameEN", QT_TR_NOOP("ชื่อ (อังกฤษ)"), true);
    QLineEdit *lastEN = AddRecordEdit(row++, 2, "LastNameEN", QT_TR_NOOP("นามสกุล (อังกฤษ)"), false);
    for (QLineEdit *name : {firstTH, lastTH, firstEN, lastEN})
        connect(name, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    auto *shift = new QComboBox(ClientArea());
    shift->setObjectName(QStringLiteral("cboShift"));
    grid->addWidget(FieldLabel(QT_TR_NOOP("กะการทำงาน"), true), row, 0);
    grid->addWidget(shift, row, 1);
    // Filled before bindChoice, so the binder finds the items and their keys.
    FillLookup(shift, module->idsLPEmpShift, QStringLiteral("PK_EMPSHIFTID"), QStringLiteral("SHIFTNAME"));
    m_binder->bindChoice(shift, QStringLiteral("ShiftID"));
    RememberControl(shift, QStringLiteral("ShiftID"));
    auto *payType = new QComboBox(ClientArea());
    grid->addWidget(FieldLabel(QT_TR_NOOP("ประเภทงวดพนักงาน"), false), row, 2);
    grid->addWidget(payType, row++, 3);
    FillLookup(payType, module->idsLPEmpSchtype, QStringLiteral("PK_SCHTypeID"), QStringLiteral("SchTypeName"));
    m_binder->bindChoice(payType, QStringLiteral("PaymentTypeID"));
    auto *allowOT = new QCheckBox(ClientArea());
    allowOT->setObjectName(QStringLiteral("chkAllowOT"));
    m_binder->bindCheck(allowOT, QStringLiteral("IsAllowOT"));
    auto *inactive = new QCheckBox(ClientArea());
    inactive->setObjectName(QStringLiteral("chkInactive"));
    m_binder->bindCheck(inactive, QStringLiteral("IsInactive"));
    grid->addWidget(allowOT, row, 1);
    grid->addWidget(inactive, row++, 3);
    // These captions are keys that Translate looks up, not the text that is shown.
    allowOT->setProperty("caption", QStringLiteral("IsAllowOT"));
    inactive->setProperty("caption", QStringLiteral("IsInactive"));
}

void TfrmEmpEnrollV2::BuildFingerTab(TdmEmpEnrollV2 *module)
{
    // The frame works on the module's fingerprint dataset and data manager.
    m_fingerFrame = kronivo::makeForm<TfrmEmpFingerprint>(*module->idsEmpFingerprint, *module->idmEmp, m_fingerTab);
    m_fingerFrame->SetVeriFinger(m_kit);
    // Captured pictures are kept so that WriteImageArchive can take them after the save.
    m_fingerFrame->SetKeepImages(true);
    m_fingerFrame->SetSensor(m_sensor);
    // A deleted finger is logged only when the update log is on, under the current employee.
    m_fingerFrame->OnFingerDeleted = [this](TfrmEmpFingerprint &, int key) {
        if (m_settings->DataConfig()->RecordUpdateLog)
            m_save.SyncLog().FingerDeleted(key, CurrentEmpID());
    };
    m_fingerTab->layout()->addWidget(m_fingerFrame);
}

void TfrmEmpEnrollV2::BuildAttendanceTab(TdmEmpEnrollV2 *module)
{
    auto *attendance = new QWidget(m_tabs);
    auto *attendanceGrid = new QGridLayout(attendance);
    auto *langGroup = new QButtonGroup(attendance);
    auto *english = new QRadioButton(attendance);
    auto *other = new QRadioButton(attendance);
    langGroup->addButton(english, 0);
    langGroup->addButton(other, 1);
    english->setProperty("caption", QStringLiteral("english"));
    other->setProperty("caption", QStringLiteral("other"));
    // The group's two buttons edit DefaultNameLang through the binder.
    m_binder->bindButtons(langGroup, QStringLiteral("DefaultNameLang"));
    attendanceGrid->addWidget(english, 0, 0);
    attendanceGrid->addWidget(other, 0, 1);
    auto *domain = new QComboBox(attendance);
    attendanceGrid->addWidget(FieldLabel(QT_TR_NOOP("ฝ่าย/แผนก"), false), 1, 0);
    attendanceGrid->addWidget(domain, 1, 1);
    FillLookup(domain, module->idsLPDomain, QStringLiteral("PK_DomainID"), QStringLiteral("DomainFullname"));
    m_binder->bindChoice(domain, QStringLiteral("DomainID"));
    attendanceGrid->setRowStretch(2, 1);
    attendanceGrid->setColumnStretch(1, 1);
    m_tabs->addTab(attendance, QString());
}

void TfrmEmpEnrollV2::AddAddressBlock(TdmEmpEnrollV2 *module, QGridLayout *addressGrid, int column, const char *caption,
                                      const char *addr, const char *province, const char *post)
{
    auto *group = new QGroupBox(addressGrid->parentWidget());
    // A group's caption holds its source text. Translate passes it to tr() as the group's title.
    group->setProperty("caption", QString::fromUtf8(caption));
    auto *g = new QGridLayout(group);
    auto *text = new QPlainTextEdit(group);
    text->setMaximumHeight(60);
    m_binder->bindMemo(text, QString::fromLatin1(addr));
    RememberControl(text, QString::fromLatin1(addr));
    auto *prov = new QComboBox(group);
    // The province is stored by its name.
    FillLookup(prov, module->idsLPProvince, QStringLiteral("ProvinceName"), QStringLiteral("ProvinceName"));
    m_binder->bindChoice(prov, QString::fromLatin1(province));
    auto *postCode = new QLineEdit(group);
    m_binder->bindText(postCode, QString::fromLatin1(post));
    g->addWidget(text, 0, 0, 1, 2);
    g->addWidget(FieldLabel(QT_TR_NOOP("จังหวัด"), false), 1, 0);
    g->addWidget(prov, 1, 1);
    g->addWidget(FieldLabel(QT_TR_NOOP("รหัสไปรษณีย์"), false), 2, 0);
    g->addWidget(postCode, 2, 1);
    addressGrid->addWidget(group, 0, column);
}

void TfrmEmpEnrollV2::BuildAddressTab(TdmEmpEnrollV2 *module)
{
    auto *address = new QWidget(m_tabs);
    auto *addressGrid = new QGridLayout(address);
    AddAddressBlock(module, addressGrid, 0, QT_TR_NOOP("ที่อยู่ปัจจุบัน"), "AddrHome", "AddrHomeProvince", "AddrHomePostcode");
    auto *copyColumn = new QVBoxLayout;
    m_copyToReg = new QPushButton(address);
    m_copyToHome = new QPushButton(address);
    copyColumn->addStretch(1);
    copyColumn->addWidget(m_copyToReg);
    copyColumn->addWidget(m_copyToHome);
    copyColumn->addStretch(1);
    // The copy buttons sit in column 1, between the address blocks in columns 0 and 2.
    addressGrid->addLayout(copyColumn, 0, 1);
    AddAddressBlock(module, addressGrid, 2, QT_TR_NOOP("ที่อยู่ตามทะเบียนบ้าน"), "AddrReg", "AddrRegProvince", "AddrRegPostCode");
    // true copies the current address to the registered one; false copies the other way.
    connect(m_copyToReg, &QPushButton::clicked, this, [this] { CopyAddress(true); });
    connect(m_copyToHome, &QPushButton::clicked, this, [this] { CopyAddress(false); });
    m_tabs->addTab(address, QString());
}

void TfrmEmpEnrollV2::BuildPersonalTab()
{
    auto *personal = new QWidget(m_tabs);
    auto *personalGrid = new QGridLayout(personal);
    const FieldControl personalFields[] = {{"IDCardNo", QT_TR_NOOP("หมายเลขบัตรประชาชน"), false},
                                           {"SSN", QT_TR_NOOP("หมายเลขประกันสังคม"), false},
                                           {"TaxNo", QT_TR_NOOP("หมายเลขผู้เสียภาษี"), false}};
    int prow = 0;
    for (const FieldControl &f : personalFields) {
        auto *edit = new QLineEdit(personal);
        personalGrid->addWidget(FieldLabel(f.label, false), prow, 0);
        personalGrid->addWidget(edit, prow++, 1);
        // The personal text fields are not remembered, so Control cannot focus them.
        m_binder->bindText(edit, QString::fromLatin1(f.field));
    }
    const FieldControl dateFields[] = {{"IDIssuedDate", QT_TR_NOOP("ออกบัตรวันที่"), false},
                                       {"IDExpireDate", QT_TR_NOOP("บัตรหมดอายุ"), false},
                                       {"Birthdate", QT_TR_NOOP("วันเดือนปีเกิด"), false}};
    prow = 0;
    for (const FieldControl &f : dateFields) {
        auto *edit = new kronivo::DateBox(personal);
        personalGrid->addWidget(FieldLabel(f.label, false), prow, 2);
        personalGrid->addWidget(edit, prow++, 3);
        m_binder->bindDate(edit, QString::fromLatin1(f.field));
        RememberControl(edit, QString::fromLatin1(f.field));
    }
    personalGrid->setRowStretch(3, 1);
    m_tabs->addTab(personal, QString());
}

void TfrmEmpEnrollV2::BuildDoorTab()
{
    auto *door = new QWidget(m_tabs);
    auto *doorLayout = new QVBoxLayout(door);
    auto *doorGroup = new QGroupBox(door);
    doorGroup->setProperty("caption", QString::fromUtf8(QT_TR_NOOP("ควบคุมเวลาที่มีสิทธิเข้า-ออกประตู")));
    auto *doorGrid = new QGridLayout(doorGroup);
    auto *limited = new QCheckBox(doorGroup);
    limited->setProperty("caption", QStringLiteral("limited"));
    m_binder->bindCheck(limited, QStringLiteral("IsAccessPeriodLimited"));
    auto *from = new QTimeEdit(doorGroup);
    auto *to = new QTimeEdit(doorGroup);
    from->setDisplayFormat(QStringLiteral("HH:mm"));
    to->setDisplayFormat(QStringLiteral("HH:mm"));
    m_binder->bindTime(from, QStringLiteral("AccessPeriodStart"), 0.0);
    m_binder->bindTime(to, QStringLiteral("AccessPeriodEnd"), 0.0);
    // Kept so that the toggle handler below and the changed handler can both enable the two edits.
    m_accessEdits = {from, to};
    doorGrid->addWidget(limited, 0, 0, 1, 4);
    doorGrid->addWidget(FieldLabel(QT_TR_NOOP("ตั้งแต่"), false), 1, 0);
    doorGrid->addWidget(from, 1, 1);
    doorGrid->addWidget(FieldLabel(QT_TR_NOOP("ถึง"), false), 1, 2);
    doorGrid->addWidget(to, 1, 3);
    doorLayout->addWidget(doorGroup);
    doorLayout->addStretch(1);
    // Follows the checkbox as the user toggles it. The changed handler sets the same state from
    // the stored field when the record changes.
    connect(limited, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *edit : m_accessEdits)
            edit->setEnabled(on);
    });
    m_tabs->addTab(door, QString());
}

void TfrmEmpEnrollV2::BuildNotesTab()
{
    auto *notes = new QWidget(m_tabs);
    auto *notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(FieldLabel(QT_TR_NOOP("บันทึกช่วยจำ"), false));
    auto *comments = new QPlainTextEdit(notes);
    m_binder->bindMemo(comments, QStringLiteral("Comments"));
    RememberControl(comments, QStringLiteral("Comments"));
    notesLayout->addWidget(comments, 1);
    m_tabs->addTab(notes, QString());
}

void TfrmEmpEnrollV2::BindFieldRules()
{
    // Called for each field change made through the data manager.
    idmMain->OnFieldChange = [this](TVLMDataManager &, TField *field) {
        if (!field)
            return;
        TVLMADODataset *emp = m_module->idsEmp;
        // The device code follows the employee code while it is empty;
        // the code is written as it is typed, so a device code that is
        // what the code was a moment ago keeps following too.
        if (field->fieldName().compare(QStringLiteral("EMPCode"), Qt::CaseInsensitive) == 0) {
            TField *device = emp->findField(QStringLiteral("DeviceCode"));
            // For example, code "A1" typed one character at a time. After "A", an empty device
            // code becomes "A" and m_previousEmpCode becomes "A". After "1", the device code still
            // equals the previous code, so it follows to "A1". A device code typed by hand differs
            // from the code, so it is kept.
            if (device && (device->asString().trimmed().isEmpty() || device->asString() == m_previousEmpCode))
                device->setAsString(field->asString());
            m_previousEmpCode = field->asString();
        }
    };
    // Runs whenever the data manager reports a change, including moves to another record and
    // changes of state.
    connect(idmMain, &TVLMDataManager::changed, this, [this] {
        TVLMADODataset *emp = m_module->idsEmp;
        const TField *limit = emp->active() ? emp->findField(QStringLiteral("IsAccessPeriodLimited")) : nullptr;
        // A null or zero flag disables the two time edits.
        const bool on = limit && !limit->isNull() && limit->asInteger() != 0;
        for (QWidget *edit : m_accessEdits)
            edit->setEnabled(on);
        ShowPhoto();
        // While browsing, the stored code is remembered, so a device code equal to it follows
        // later edits. A new record with a null code clears it, so an empty device code follows
        // from the first keystroke.
        if (emp->active() && emp->state() == TDataSetState::dsBrowse) {
            const TField *code = emp->findField(QStringLiteral("EMPCode"));
            m_previousEmpCode = code ? code->asString() : QString();
        } else if (emp->active() && emp->state() == TDataSetState::dsInsert
                   && emp->fieldByName(QStringLiteral("EMPCode"))->isNull()) {
            m_previousEmpCode.clear();
        }
        // Entering edit state starts a new collection of changes.
        if (emp->active() && emp->masterState() != msBrowsing && !m_listLocked) {
            if (!property("collecting").toBool()) {
                setProperty("collecting", true);
                m_save.SyncLog().BeginEdit();
            }
        } else {
            setProperty("collecting", false);
        }
    });
}

void TfrmEmpEnrollV2::BindRecordActions()
{
    // Removes the action's existing connections that have this form as receiver, so a click runs
    // only SaveEmployee.
    disconnect(actDMUpdate, &QAction::triggered, this, nullptr);
    connect(actDMUpdate, &QAction::triggered, this, [this] { SaveEmployee(); });
    disconnect(actDMDelete, &QAction::triggered, this, nullptr);
    connect(actDMDelete, &QAction::triggered, this, [this] { DeleteEmployee(); });
}

void TfrmEmpEnrollV2::Translate()
{
    // The base form's texts first, then this form's.
    TVLMForm::Translate();
    setWindowTitle(tr("ข้อมูลพนักงาน"));
    SetCaptionText(tr("ข้อมูลพนักงาน"));
    m_fileMenu->setTitle(tr("แฟ้ม"));
    actSettings->setText(tr("ตั้งค่าระบบ..."));
    actExit->setText(tr("ออกจากโปรแกรม"));
    actSearch->setText(tr("ค้นหา"));
    actSearchFingerprint->setText(tr("ค้นหาลายนิ้วมือ..."));
    actLanguage->setText(QStringLiteral("GUI Language..."));
    actBranches->setText(tr("สาขา..."));
    // The navigation exists only once the constructor has made it.
    if (m_navigation)
        m_navigation->Translate();
    actDMInsert->setToolTip(tr("เพิ่มข้อมูลใหม่"));
    actDMEdit->setToolTip(tr("เข้าสู่โหมดการแก้ไข"));
    actDMCancel->setToolTip(tr("ยกเลิกการแก้ไข"));
    m_searchButton->setText(actSearch->text());
    m_fingerSearchButton->setText(actSearchFingerprint->text());
    m_photoLoad->setText(tr("เลือกรูป..."));
    m_photoPaste->setText(tr("วางรูป"));
    // The copy buttons exist only after BuildAddressTab has run.
    if (m_copyToReg) {
        m_copyToReg->setText(QStringLiteral("> >"));
        m_copyToHome->setText(QStringLiteral("< <"));
    }
    m_lookup->lineEdit()->setPlaceholderText(tr("รหัสพนักงาน") + QStringLiteral(" / ") + tr("ชื่อพนักงาน"));
    // Each label gets tr() of its stored source text. Required labels get a red star, as rich
    // text.
    for (auto &[label, text] : m_labels)
        label->setText(tr(text)
                       + (label->property("required").toBool() ? QStringLiteral(" <font color=red>*</font>") : QString()));
    // The tabs are named only once all six have been added by BindDataModule.
    if (m_tabs->count() >= 6) {
        m_tabs->setTabText(0, tr("ลายนิ้วมือ"));
        m_tabs->setTabText(1, tr("ข้อมูลเพื่อการลงเวลา"));
        m_tabs->setTabText(2, tr("ที่อยู่"));
        m_tabs->setTabText(3, tr("ข้อมูลส่วนบุคคล"));
        m_tabs->setTabText(4, tr("ควบคุมประตู"));
        m_tabs->setTabText(5, tr("อื่นๆ"));
    }
    // Widgets are recognised by their caption key. Any other key is taken as a group box's source
    // text.
    const auto caption = [this](QWidget *w) {
        const QString key = w->property("caption").toString();
        if (key == QLatin1String("IsAllowOT")) {
            static_cast<QCheckBox *>(w)->setText(tr("คิด OT"));
            w->setToolTip(tr("จะมีผลกับการแบ่งช่วงเวลาหลังเลิกงานออกเป็นช่วงเวลา OT"));
        } else if (key == QLatin1String("IsInactive")) {
            static_cast<QCheckBox *>(w)->setText(tr("ระงับการใช้งาน"));
        } else if (key == QLatin1String("english")) {
            static_cast<QRadioButton *>(w)->setText(tr("ภาษาอังกฤษ"));
        } else if (key == QLatin1String("other")) {
            static_cast<QRadioButton *>(w)->setText(tr("ภาษาอื่นๆ"));
        } else if (key == QLatin1String("limited")) {
            static_cast<QCheckBox *>(w)->setText(tr("จำกัดเวลาเข้า-ออกประตู"));
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            group->setTitle(tr(key.toUtf8().constData()));
        }
    };
    // Walks every descendant of the client area, so captions in all tabs are set.
    for (QWidget *w : ClientArea()->findChildren<QWidget *>())
        if (w->property("caption").isValid())
            caption(w);
}

void TfrmEmpEnrollV2::ApplySettings(TVLMConfigEnrolment *settings)
{
    // Copies into the form's own object. Null, or the form's own object, does nothing.
    if (settings && settings != m_settings.get())
        m_settings->Assign(settings);
}

void TfrmEmpEnrollV2::SetSensor(TVLMImageSensor *sensor)
{
    m_sensor = sensor;
    // Before BindDataModule there is no frame yet. BuildFingerTab gives it the sensor kept here.
    if (m_fingerFrame)
        m_fingerFrame->SetSensor(sensor);
}

int TfrmEmpEnrollV2::CurrentEmpID() const
{
    // -1 when there is no module, the dataset is closed or empty, or the key is null. Callers
    // treat any value below 1 as no stored employee.
    if (!m_module || !m_module->idsEmp->active() || m_module->idsEmp->isEmpty())
        return -1;
    const TField *key = m_module->idsEmp->findField(kEmpID);
    return key && !key->isNull() ? key->asInteger() : -1;
}

void TfrmEmpEnrollV2::LoadEmployeeList()
{
    m_list.clear();
    if (!m_module)
        return;
    // Columns by position: 0 Thai first name, 1 Thai last name, 2 English first name, 3 English
    // last name, 4 code, 5 id.
    QSqlQuery query(m_module->Connection());
    query.setForwardOnly(true);
    // A failed query leaves the list empty without a message.
    if (query.exec(kronivo::EnrolmentEmployeeListQuery())) {
        while (query.next()) {
            EmpListEntry entry;
            entry.EmpID = query.value(5).toInt();
            entry.EmpCode = query.value(4).toString();
            entry.FirstNameTH = query.value(0).toString();
            entry.FirstNameEN = query.value(2).toString();
            entry.EmpFullName = EmployeeDisplayName(GetLangID(), query.value(0).toString(), query.value(1).toString(),
                                                    query.value(2).toString(), query.value(3).toString(), entry.EmpCode);
            m_list.push_back(entry);
        }
    }
    // Locked while the combo is refilled. SelectListRow ignores the calls made meanwhile, and the
    // changed handler does not start an edit collection.
    m_listLocked = true;
    m_lookup->clear();
    for (const EmpListEntry &entry : m_list)
        m_lookup->addItem(entry.EmpCode + QStringLiteral("  ") + entry.EmpFullName, entry.EmpID);
    m_listLocked = false;
}

void TfrmEmpEnrollV2::NameRecordsInLanguage()
{
    if (!m_module)
        return;
    const bool thai = GetLangID() == kronivo::ui::kLangThai;
    // The dataset names its records by the code and the name in the language now shown.
    m_module->idsEmp->setRecordNameFields({QStringLiteral("EMPCode"),
                                           thai ? QStringLiteral("FirstNameTH") : QStringLiteral("FirstNameEN"),
                                           thai ? QStringLiteral("LastNameTH") : QStringLiteral("LastNameEN")});
}

void TfrmEmpEnrollV2::LanguageChanged()
{
    TVLMForm::LanguageChanged();
    NameRecordsInLanguage();
    // The list names everyone in the language now shown; it keeps pointing
    // at the employee it pointed at.
    const QVariant chosen = m_lookup->currentData();
    LoadEmployeeList();
    m_listLocked = true;
    // If the employee is no longer in the list, or none was chosen, no row is selected.
    m_lookup->setCurrentIndex(chosen.isValid() ? ListRowOf(chosen.toInt()) : -1);
    m_listLocked = false;
}

void TfrmEmpEnrollV2::SelectListRow(int row)
{
    if (!m_module || m_listLocked)
        return;
    // A row out of range, including -1, means no employee.
    int empID = row >= 0 && row < int(m_list.size()) ? m_list[std::size_t(row)].EmpID : -1;
    // Showing the employee already shown again skips the question. -1 always asks, so leaving a
    // new record unsaved is never silent.
    if (empID != CurrentEmpID() || empID < 0) {
        // The record being edited is saved or dropped first; kept, the list
        // goes back to it.
        if (!AskToLeaveUnsaved()) {
            // A new record has no row yet: the list shows the row it showed.
            const int shown = ListRowOf(CurrentEmpID());
            m_listLocked = true;
            m_lookup->setCurrentIndex(shown >= 0 ? shown : m_shownRow);
            m_listLocked = false;
            return;
        }
        // A save may have added the record to the list: the row chosen by its employee.
        row = ListRowOf(empID);
        empID = row >= 0 ? empID : -1;
    }
    m_shownRow = row;
    m_module->SelectEmployee(empID);
    // Pictures kept for the previous employee are dropped before the frame shows the new one's
    // fingers.
    m_fingerFrame->DropKeptImages();
    m_fingerFrame->RefreshFingerMarks();
    m_binder->refresh();
    ShowPhoto();
    m_listLocked = true;
    // Locked so that setting the index does not call back into this method.
    m_lookup->setCurrentIndex(row);
    m_listLocked = false;
}

int TfrmEmpEnrollV2::ListRowOf(int empID) const
{
    // A linear search in list order. The first entry with the id wins, and -1 means it is not
    // listed.
    const auto it = std::find_if(m_list.begin(), m_list.end(), [empID](const EmpListEntry &e) { return e.EmpID == empID; });
    return it == m_list.end() ? -1 : int(it - m_list.begin());
}

void TfrmEmpEnrollV2::GoToEmployee(int empID)
{
    // An id that is not in the list does nothing.
    if (const int row = ListRowOf(empID); row >= 0)
        SelectListRow(row);
}

bool TfrmEmpEnrollV2::LocateEmployee(const QString &text)
{
    // Searches in order: the exact item text or full name, then the code, then the start of a
    // first name in either language. The first hit in list order wins. For example, "so" matches
    // the first employee whose first name begins with it, ignoring case, but only when no item,
    // name or code equals it.
    const QString wanted = text.trimmed();
    int found = -1;
    for (int i = 0; i < int(m_list.size()) && found < 0; ++i)
        if (m_lookup->itemText(i) == text || m_list[std::size_t(i)].EmpFullName == wanted)
            found = i;
    for (int i = 0; i < int(m_list.size()) && found < 0; ++i)
        if (m_list[std::size_t(i)].EmpCode.trimmed() == wanted)
            found = i;
    // Empty text skips the prefix search, because every name starts with it.
    for (int i = 0; i < int(m_list.size()) && found < 0 && !wanted.isEmpty(); ++i)
        if (m_list[std::size_t(i)].FirstNameTH.startsWith(wanted, Qt::CaseInsensitive)
            || m_list[std::size_t(i)].FirstNameEN.startsWith(wanted, Qt::CaseInsensitive))
            found = i;
    if (found < 0) {
        kronivo::showInformation(tr("หาข้อมูลไม่พบ"));
        return false;
    }
    SelectListRow(found);
    return true;
}

void TfrmEmpEnrollV2::UpdateEmployeeList(int kind)
{
    const int empID = CurrentEmpID();
    const auto it = std::find_if(m_list.begin(), m_list.end(), [empID](const EmpListEntry &e) { return e.EmpID == empID; });
    // Kind 3 removes the entry. Any other kind updates the entry in place or appends it, so 1 and
    // 2 behave alike here.
    if (kind == 3) {
        if (it != m_list.end())
            m_list.erase(it);
    } else if (m_module && empID > 0) {
        const TVLMADODataset &emp = *m_module->idsEmp;
        const auto text = [&](const char *name) {
            const TField *f = emp.findField(QString::fromLatin1(name));
            return f ? f->asString() : QString();
        };
        // A missing field reads as an empty string.
        EmpListEntry entry{empID, text("EMPCode"), text("FirstNameTH"), text("FirstNameEN"),
                           EmployeeDisplayName(GetLangID(), text("FirstNameTH"), text("LastNameTH"), text("FirstNameEN"),
                                               text("LastNameEN"), text("EMPCode"))};
        if (it != m_list.end())
            *it = entry;
        else
            m_list.push_back(entry);
    }
    m_listLocked = true;
    m_lookup->clear();
    for (const EmpListEntry &entry : m_list)
        m_lookup->addItem(entry.EmpCode + QStringLiteral("  ") + entry.EmpFullName, entry.EmpID);
    const auto at = std::find_if(m_list.begin(), m_list.end(), [empID](const EmpListEntry &e) { return e.EmpID == empID; });
    // The current employee stays selected, or nothing is selected after a removal.
    m_lookup->setCurrentIndex(at == m_list.end() ? -1 : int(at - m_list.begin()));
    m_listLocked = false;
}

std::vector<SyncFingerRow> TfrmEmpEnrollV2::FingerRows() const
{
    return SyncFingerRowsOf(*m_module->idsEmpFingerprint);
}

TfrmEmpEnrollV2::StoredMeanwhileAnswer TfrmEmpEnrollV2::AskAboutFingersStoredMeanwhile(std::vector<int> &replaced)
{
    replaced.clear();
    std::vector<int> found, deletedThere;
    QString error;
    // A failed look throws EDatabaseError, which ends the save through its handler.
    if (!FindFingersStoredMeanwhile(m_module->Connection(), *m_module->idsEmpFingerprint, CurrentEmpID(), found, &error,
                                    &deletedThere))
        throw EDatabaseError(error);
    // Nothing was stored meanwhile, so the save goes on with replaced left empty.
    if (found.empty())
        return StoredMeanwhileAnswer::NoneStored;
    switch (::AskAboutFingersStoredMeanwhile(found, FingersDeletedHere(*m_module->idsEmpFingerprint), deletedThere, true)) {
    // Yes replaces every finger found. No reloads the employee. Any other answer cancels the save.
    case kronivo::PromptYes: replaced = found; return StoredMeanwhileAnswer::Replace;
    case kronivo::PromptNo: return StoredMeanwhileAnswer::Reload;
    default: return StoredMeanwhileAnswer::Cancel;
    }
}

void TfrmEmpEnrollV2::ReloadEmployee()
{
    const int empID = CurrentEmpID();
    // Unsaved changes are dropped first. Selecting the same employee again then skips the question
    // and refreshes the frame, binder and photo.
    idmMain->CancelData();
    GoToEmployee(empID);
}

void TfrmEmpEnrollV2::ShowEmployeeAsStored()
{
    m_module->idsEmp->showStoredRows();
    m_fingerFrame->DropKeptImages();
    m_fingerFrame->RefreshFingerMarks();
    ShowPhoto();
    // The employee still exists, so only its list entry is refreshed.
    if (CurrentEmpID() > 0) {
        UpdateEmployeeList(1); // the list names the employee as stored
        return;
    }
    // Another desk removed the employee meanwhile.
    LoadEmployeeList();
    SelectListRow(m_list.empty() ? -1 : 0);
}

bool TfrmEmpEnrollV2::SaveEmployee()
{
    TVLMADODataset &emp = *m_module->idsEmp;
    TVLMADODataset &fingers = *m_module->idsEmpFingerprint;
    const bool recordLog = m_settings->DataConfig()->RecordUpdateLog;
    std::vector<int> replaced;
    try {
        // A finger row still being edited is posted first, so that the look for fingers stored
        // meanwhile and the save both see it.
        if (fingers.state() == TDataSetState::dsEdit || fingers.state() == TDataSetState::dsInsert)
            fingers.post();
        // Either the dataset state or the master state can mark a new employee.
        const bool inserting = emp.state() == TDataSetState::dsInsert || emp.masterState() == msInserting;
        const bool editing = !inserting && emp.masterState() == msEditing;
        if (emp.state() == TDataSetState::dsEdit || emp.state() == TDataSetState::dsInsert)
            m_module->CheckBeforePost();
        // Asked before anything is written. Cancel keeps the edit as it is; Reload drops it.
        switch (AskAboutFingersStoredMeanwhile(replaced)) {
        case StoredMeanwhileAnswer::Cancel: return false;
        case StoredMeanwhileAnswer::Reload: ReloadEmployee(); return false;
        default: break;
        }
        // The id passed in is read before posting, so it is -1 for a new employee whose key is
        // still null. The callback posts through UpdateData and returns the id read afterwards.
        m_save.SaveEmployee(m_module->Connection(), fingers, {CurrentEmpID(), editing, inserting, recordLog, replaced}, [this] {
            idmMain->UpdateData();
            return CurrentEmpID();
        });
        // 2 after an insert, 1 otherwise. Both add or refresh the employee's entry.
        UpdateEmployeeList(inserting ? 2 : 1);
        // A successful save starts a new collection of changes.
        m_save.SyncLog().BeginEdit();
    } catch (const EEnrolmentCheckRefused &) {
        return false;
    } catch (const EDatabaseError &e) {
        // The look before the write and the write are two steps: a finger
        // another desk stored in between refuses the write, and is asked
        // about as one found before it.
        std::vector<int> meanwhile;
        // Tries again only when the refusal came from fingers stored meanwhile that differ from
        // those already agreed to replace. Finding the same set again reports the error instead of
        // asking once more. If the look itself fails, the error is reported.
        if (FindFingersStoredMeanwhile(m_module->Connection(), fingers, CurrentEmpID(), meanwhile, nullptr) && !meanwhile.empty()
            && meanwhile != replaced)
            return SaveEmployee();
        // Another desk changed the employee since this one read it: nothing
        // of the save was stored, and the window shows what is, out of
        // editing, before it says so.
        if (dynamic_cast<const EChangedMeanwhile *>(&e))
            ShowEmployeeAsStored();
        kronivo::showError(e.message());
        return false;
    } catch (const std::exception &e) {
        kronivo::showError(QString::fromUtf8(e.what()));
        return false;
    }
    // The pictures go into the archive only once the rows are stored.
    if (m_settings->DataConfig()->KeepFingerprintImages) {
        try {
            WriteImageArchive();
        } catch (const std::exception &e) {
            kronivo::showError(QStringLiteral("Cannot save fingerprint image: ") + QString::fromUtf8(e.what()));
        }
    }
    // Pictures kept for the save are dropped whether or not the archive was written.
    m_fingerFrame->DropKeptImages();
    m_fingerFrame->RefreshFingerMarks();
    return true;
}

void TfrmEmpEnrollV2::WriteImageArchive()
{
    const TField *code = m_module->idsEmp->findField(QStringLiteral("EMPCode"));
    const QString empCode = code ? code->asString() : QString();
    // Fingers that still have a stored row keep their pictures in the archive.
    std::vector<int> fingersWithRows;
    for (const SyncFingerRow &row : FingerRows())
        fingersWithRows.push_back(row.FingerIndex);
    TdmFPImageUpdate update;
    update.SetImagesFolder(m_settings->DataConfig()->FPImagesFolder);
    update.SetPassword(m_settings->DataConfig()->ArchivePassword);
    // Goes through each finger from 1 to 10. Finger 2 with new captures is stored; finger 5 with a
    // row but no new captures is left; finger 7 with neither has its entries deleted.
    for (int finger = 1; finger <= 10; ++finger) {
        TZuFingerTransaction transaction;
        transaction.EmpCode = empCode;
        transaction.FingerIndex = finger;
        std::vector<QImage> kept;
        if (m_fingerFrame->GetFingerImages(finger, kept) > 0) {
            transaction.Kind = TZuFingerTransaction::kStore;
            // Takes at most kImageCount pictures, in the order they were kept.
            for (int n = 0; n < transaction.GetImageCount() && n < int(kept.size()); ++n)
                transaction.SetImage(n, kept[std::size_t(n)]);
        } else if (std::find(fingersWithRows.begin(), fingersWithRows.end(), finger) != fingersWithRows.end()) {
            transaction.Kind = TZuFingerTransaction::kNothing;
        } else {
            transaction.Kind = TZuFingerTransaction::kDelete;
        }
        if (transaction.Kind != TZuFingerTransaction::kNothing)
            update.ApplyTransaction(transaction);
    }
}

bool TfrmEmpEnrollV2::DeleteEmployee()
{
    // No employee, or a new one that has not been stored yet.
    if (CurrentEmpID() <= 0)
        return false;
    std::unique_ptr<TfrmEmpEnrollDeleteConfirm> confirm(kronivo::makeForm<TfrmEmpEnrollDeleteConfirm>(this));
    if (kronivo::runModal(*confirm) != QDialog::Accepted)
        return false;
    const int empID = CurrentEmpID();
    try {
        const TField *device = m_module->idsEmp->findField(QStringLiteral("DeviceCode"));
        const EnrolmentSave::EmployeeRemoval removal{empID,
                                                     device && !device->isNull() ? device->asString() : QString(),
                                                     {confirm->DeleteTimeLog(), confirm->DeleteTimeCards()},
                                                     m_settings->DataConfig()->RecordUpdateLog};
        // The callback removes the list entry while the record is still current, because
        // UpdateEmployeeList reads CurrentEmpID. Only then is the dataset row deleted.
        m_save.DeleteEmployee(m_module->Connection(), *m_module->idsEmpFingerprint, removal, [this] {
            UpdateEmployeeList(3);
            m_module->idsEmp->DeleteData();
        });
    } catch (const EDatabaseError &e) {
        kronivo::showError(e.message());
        // After a failure the list is reloaded and the employee is shown again if it is still
        // listed.
        LoadEmployeeList();
        GoToEmployee(empID);
        return false;
    } catch (const std::exception &e) {
        kronivo::showError(QString::fromUtf8(e.what()));
        LoadEmployeeList();
        GoToEmployee(empID);
        return false;
    }
    // After the deletion the first employee is shown, or none if the list is empty.
    SelectListRow(m_list.empty() ? -1 : 0);
    return true;
}

void TfrmEmpEnrollV2::SearchByFingerprint()
{
    TVLMBioSampleList samples;
    {
        // Kept in its own scope, so the query dataset goes away once the samples are loaded.
        TVLMADODataset all(m_module->Connection());
        all.setCommandText(kronivo::FingerprintsQuery());
        all.IsReadOnly = true;
        try {
            all.open();
        } catch (const std::exception &) {
            kronivo::showError(QStringLiteral("Cannot load fingerprint data"));
            return;
        }
        samples.LoadFromDataset(&all, 1);
    }
    TVLMVFFeatures probe;
    // A capture that does not succeed ends the search without a message.
    if (!CaptureFingerprint(probe, m_sensor, m_kit, 0))
        return;
    probe.UpdateGValue(m_kit->Kit());
    // The best candidate, as at the terminal: the first above the threshold may be a look-alike.
    TVLMBioSample *hit = m_kit->IdentifyBest(probe.GetFeatures(), kronivo::kSearchScoreThreshold, 255, &samples);
    if (!hit) {
        kronivo::showInformation(tr("ไม่พบข้อมูลในระบบ"));
        return;
    }
    // An employee who is not in the list is not shown.
    GoToEmployee(hit->EmpID());
}

void TfrmEmpEnrollV2::OpenSettings()
{
    // Uses the program-wide settings when there are some, saved through the settings module.
    // Otherwise the form's own copy is edited, there is no module to save to, and the loop ends
    // after one OK.
    TVLMConfigEnrolment *settings = ProgramEnrolmentConfig();
    TVLMAppSettingsDM *module = settings ? TVLMAppSettingsDM::GetAppSettingsDM() : nullptr;
    if (!settings)
        settings = m_settings.get();
    std::unique_ptr<TfrmEnrolmentConfig> dialog(kronivo::makeForm<TfrmEnrolmentConfig>(this));
    dialog->LoadFromSettings(settings);
    // OK writes the settings at once. One that cannot be written is said and
    // the dialog comes back with the choice, while the settings keep what
    // was stored, so that the end of the program does not write it unseen.
    for (;;) {
        if (kronivo::runModal(*dialog) != QDialog::Accepted)
            return;
        // A snapshot taken before the dialog writes into settings, so a failed save can restore
        // what was stored.
        const std::unique_ptr<TVLMConfigEnrolment> stored = zu::create<TVLMConfigEnrolment>();
        stored->Assign(settings);
        dialog->SaveToSettings(settings);
        QString error;
        if (!module || module->Save(&error))
            break;
        settings->Assign(stored.get());
        kronivo::showError(tr("จัดเก็บการตั้งค่าไม่สำเร็จ การตั้งค่ายังคงเป็นค่าเดิม") + QLatin1Char('\n') + error);
    }
    // The form's copy takes the new settings only once they were stored, or when there is nowhere
    // to store them.
    ApplySettings(settings);
}

void TfrmEmpEnrollV2::EditBranches()
{
    TVLMADODataset &emp = *m_module->idsEmp;
    // A new employee has no id yet to map branches to.
    if (emp.state() == TDataSetState::dsInsert || emp.masterState() == msInserting) {
        kronivo::showWarning(tr("จะต้องมีการจัดเก็บข้อมูลพนักงานใหม่ก่อน จึงจะแก้ไขสาขาได้"));
        return;
    }
    const int empID = CurrentEmpID();
    if (empID <= 0)
        return;
    const QString failure = tr("พบความผิดพลาดเกี่ยวกับข้อมูลสาขา ไม่สามารถบันทึกข้อมูล") + QLatin1Char('\n') + tr("เกี่ยวกับสาขาได้ ");
    TdmEmpBranchMap branches(m_module->Connection());
    // Any failing step gives the same warning.
    if (!branches.TableExists() || !branches.SetEmployee(empID) || !branches.Edit(this))
        kronivo::showWarning(failure);
}

void TfrmEmpEnrollV2::ShowPhoto()
{
    const TVLMADODataset &emp = *m_module->idsEmp;
    // A missing, null or undecodable photo shows an empty label.
    const TField *photo = emp.active() && !emp.isEmpty() ? emp.findField(QStringLiteral("Photo")) : nullptr;
    QImage picture;
    if (photo && !photo->isNull())
        picture.loadFromData(photo->asBytes());
    m_photo->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

QString PhotoFileFilter()
{
    // Every format the installed image plug-ins read (TIFF and WebP among them).
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    // The same pattern from formats that share a name is listed only once.
    patterns.removeDuplicates();
    // Translated in the form's context, so a caller outside the form gets the same text that tr()
    // gives inside it.
    return QCoreApplication::translate("TfrmEmpEnrollV2", "รูปภาพ") + QStringLiteral(" (") + patterns.join(u' ')
           + QStringLiteral(")");
}

void TfrmEmpEnrollV2::LoadPhotoFile(const QString &file)
{
    QString why;
    const QImage picture = kronivo::readPictureFile(file, &why);
    if (picture.isNull()) {
        kronivo::showError(tr("ไม่สามารถอ่านรูปได้") + QStringLiteral(": ") + file + QStringLiteral("\n") + why);
        return;
    }
    SetPhoto(picture);
}

void TfrmEmpEnrollV2::PastePhoto()
{
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull()) {
        kronivo::showInformation(tr("ไม่มีรูปในคลิปบอร์ด"));
        return;
    }
    SetPhoto(picture);
}

void TfrmEmpEnrollV2::SetPhoto(const QImage &picture)
{
    if (picture.isNull())
        return;
    // The picture goes through the converter dialog, and only its JPEG result is stored.
    std::unique_ptr<TfrmImageConverter> dialog(kronivo::makeForm<TfrmImageConverter>(picture, this));
    if (kronivo::runModal(*dialog) != QDialog::Accepted) {
        // On cancel the stored photo is shown again.
        ShowPhoto();
        return;
    }
    TVLMADODataset &emp = *m_module->idsEmp;
    // A browsed record is put into editing first, so that the field write becomes part of its
    // changes.
    if (emp.state() == TDataSetState::dsBrowse)
        idmMain->EditData();
    if (TField *photo = emp.findField(QStringLiteral("Photo")))
        photo->setValue(dialog->ResultJpeg());
    ShowPhoto();
}

void TfrmEmpEnrollV2::QuickInput()
{
    TVLMADODataset &emp = *m_module->idsEmp;
    // There is no record whose fields could be filled.
    if (!emp.active() || (emp.state() == TDataSetState::dsBrowse && emp.isEmpty()))
        return;
    const QStringList &fields = TfrmEmpQuickInput::FieldNames();
    QStringList values;
    for (const QString &field : fields) {
        const TField *f = emp.findField(field);
        // Null or missing fields give empty strings, so values lines up with FieldNames by
        // position.
        values << (f && !f->isNull() ? f->asString() : QString());
    }
    std::unique_ptr<TfrmEmpQuickInput> dialog(kronivo::makeForm<TfrmEmpQuickInput>(this));
    dialog->SetValues(values);
    if (kronivo::runModal(*dialog) != QDialog::Accepted)
        return;
    if (emp.state() == TDataSetState::dsBrowse)
        idmMain->EditData();
    const QStringList typed = dialog->Values();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (TField *f = emp.findField(fields[i]))
            f->setAsString(typed.value(i).trimmed());
    }
    m_binder->refresh();
}

void TfrmEmpEnrollV2::CopyAddress(bool toRegistered)
{
    TVLMADODataset &emp = *m_module->idsEmp;
    if (!emp.active() || emp.isEmpty())
        return;
    if (emp.state() == TDataSetState::dsBrowse)
        idmMain->EditData();
    const char *home[] = {"AddrHome", "AddrHomeProvince", "AddrHomePostcode"};
    const char *registered[] = {"AddrReg", "AddrRegProvince", "AddrRegPostCode"};
    // The three pairs match by index: address text, province, postcode.
    for (int i = 0; i < 3; ++i) {
        const QString from = QString::fromLatin1(toRegistered ? home[i] : registered[i]);
        const QString to = QString::fromLatin1(toRegistered ? registered[i] : home[i]);
        emp.fieldByName(to)->setValue(emp.fieldByName(from)->value());
    }
    // The controls show the copied values at once.
    m_binder->refresh();
}
