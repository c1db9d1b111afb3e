/*
 * A database configuration dialog over a TVLMInitConfig with three editable parts: the main
 * connection string, an encryption checkbox, and the local-cache connection string. The main
 * string's password is split out into a masked field of its own. ShowConnString puts
 * kHiddenPassword in its place in the text. BuildConnString puts the typed password back in before
 * the Build prompt or the save sees the string. Edits set m_modified unless m_loading is on, which
 * is the case while the fields are being filled. Cancel, Escape and the close box all go through
 * btnCancelClick, which asks before losing a modified state.
 */
#include "frmtethra.h"

#include "connpassword.h"

#include "framework/config/initconfig.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;
using namespace kronivo::linkset;

TfrmTethra::TfrmTethra(TVLMInitConfig &config, QWidget *parent)
    : QDialog(parent)
    , m_config(config)
    , m_dataLink(&PromptDataLink)
{
    setWindowTitle(QStringLiteral("Kronivo - Database Configuration"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);

    auto *mainPage = new QWidget(pages);
    auto *mainLayout = new QGridLayout(mainPage);
    edtConnString = new QPlainTextEdit(mainPage);
    btnBuild = new QPushButton(QStringLiteral("Build..."), mainPage);
    edtPassword = new QLineEdit(mainPage);
    edtPassword->setEchoMode(QLineEdit::Password);
    chkEnableEncrypt = new QCheckBox(QStringLiteral("Encrypt connection string"), mainPage);
    mainLayout->addWidget(new QLabel(QStringLiteral("ADO Connection String"), mainPage), 0, 0, 1, 2);
    mainLayout->addWidget(edtConnString, 1, 0);
    mainLayout->addWidget(btnBuild, 1, 1, Qt::AlignTop);
    mainLayout->addWidget(new QLabel(QStringLiteral("Database Password"), mainPage), 2, 0, 1, 2);
    mainLayout->addWidget(edtPassword, 3, 0);
    mainLayout->addWidget(chkEnableEncrypt, 4, 0, 1, 2);
    pages->addTab(mainPage, QStringLiteral("Main Database Connection"));

    auto *localPage = new QWidget(pages);
    auto *localLayout = new QGridLayout(localPage);
    memLocalConn = new QPlainTextEdit(localPage);
    Button1 = new QPushButton(QStringLiteral("Build..."), localPage);
    localLayout->addWidget(new QLabel(QStringLiteral("ADO Connection String"), localPage), 0, 0, 1, 2);
    localLayout->addWidget(memLocalConn, 1, 0);
    localLayout->addWidget(Button1, 1, 1, Qt::AlignTop);
    pages->addTab(localPage, QStringLiteral("Local Cache Database Connection"));
    layout->addWidget(pages, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSave = new QPushButton(QStringLiteral("Save && Exit"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // Fills made by Load or ShowConnString run with m_loading set, so only the operator's own
    // edits count as changes.
    const auto changed = [this] {
        if (!m_loading)
            m_modified = true;
    };
    connect(edtConnString, &QPlainTextEdit::textChanged, this, changed);
    connect(memLocalConn, &QPlainTextEdit::textChanged, this, changed);
    // A new password alone is a change worth asking about.
    connect(edtPassword, &QLineEdit::textChanged, this, changed);
    // clicked, not toggled: setChecked in Load emits no clicked, so filling the box never counts
    // as a change.
    connect(chkEnableEncrypt, &QCheckBox::clicked, this, changed);
    connect(btnBuild, &QPushButton::clicked, this, &TfrmTethra::btnBuildClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmTethra::btnBuildLocalClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmTethra::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmTethra::btnCancelClick);
    resize(520, 320);
    // Load comes after the signals are connected, which is why it must hold m_loading while it
    // fills the fields.
    Load();
}

void TfrmTethra::Load()
{
    m_loading = true;
    // ShowConnString restores m_loading to the true it finds here, so the flag stays up until the
    // local string and checkbox are filled too.
    ShowConnString(m_config.GetConnString());
    memLocalConn->setPlainText(m_config.ReadLocalConnString());
    chkEnableEncrypt->setChecked(m_config.IsConnStringEncrypted());
    m_loading = false;
    // Cleared last, after every field holds the config's values, so the dialog opens unmodified.
    m_modified = false;
}

void TfrmTethra::ShowConnString(const QString &connString)
{
    QString password;
    // With addWhenMissing false, a string without a password is shown as it is and the password
    // field is left empty.
    const QString shown = ReplacePassword(connString, kHiddenPassword, &password, false);
    // The old flag is saved and restored so this works both inside Load and from btnBuildClick,
    // where m_loading must end up false again.
    const bool loading = m_loading;
    m_loading = true;
    edtConnString->setPlainText(shown);
    edtPassword->setText(password);
    m_loading = loading;
}

QString TfrmTethra::BuildConnString() const
{
    // An empty password field removes the password part; a typed password for a string that has
    // none is added at its end.
    return ReplacePassword(edtConnString->toPlainText().trimmed(), edtPassword->text(), nullptr, true);
}

void TfrmTethra::btnBuildClick()
{
    const QString current = BuildConnString();
    // The prompt gets the real password, not kHiddenPassword; nullopt means nothing was built.
    const std::optional<QString> built = m_dataLink ? m_dataLink(this, current) : std::nullopt;
    if (built && *built != current) {
        ShowConnString(*built);
        // Set by hand because ShowConnString's fill is guarded by m_loading.
        m_modified = true;
    }
}

void TfrmTethra::btnBuildLocalClick()
{
    const std::optional<QString> built = m_dataLink ? m_dataLink(this, memLocalConn->toPlainText().trimmed()) : std::nullopt;
    // This setPlainText runs with m_loading false, so textChanged marks the dialog modified
    // through the changed lambda.
    if (built)
        memLocalConn->setPlainText(*built);
}

void TfrmTethra::btnSaveClick()
{
    // The writes stop at the first failure and its lastError is shown; the writes already made are
    // not undone here, and the dialog stays open.
    if (!m_config.SetConnStringEncrypted(chkEnableEncrypt->isChecked()) || !m_config.SetConnString(BuildConnString())
        || !m_config.WriteLocalConnString(memLocalConn->toPlainText().trimmed())) {
        showError(m_config.lastError());
        return;
    }
    m_modified = false;
    accept();
}

void TfrmTethra::btnCancelClick()
{
    if (m_modified) {
        PromptRequest question;
        question.kind = PromptKind::Warning;
        question.text = QStringLiteral("Quit without saving?");
        question.buttons = PromptYes | PromptNo;
        if (prompts().ask(question) != PromptYes)
            return;
    }
    // Modified() reads false once the dialog has closed either way.
    m_modified = false;
    // The base QDialog::reject, since this class's reject() override calls back into
    // btnCancelClick and would loop.
    QDialog::reject();
}

void TfrmTethra::reject()
{
    btnCancelClick(); // the Escape key and the close box
}
