#include "frmkrvuseradmin.h"

#include "dmvlmuser.h"
#include "frmpasswordconfirm.h"

#include "dataset/binding/datamanager.h"
#include "dataset/connection/database.h"
#include "dataset/connection/loginstore.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"
#include "framework/login/passwordverifier.h"
#include "ui/forms/datasetgridmodel.h"
#include "ui/forms/gridhelpers.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace kronivo;

namespace {

// The administrator's row never shows, whatever the letter case of its name
// and the blanks around it.
const QString kUserListSql = QStringLiteral(
    "SELECT * FROM VLM_USER WHERE (lower(trim(UserName)) <> 'admin') AND (1=1) ORDER BY EMPID, PK_USERID");
// The columns the grid shows, with their captions: the names as the table
// declares them, whatever letter case the database gives its columns
// (PostgreSQL names them in small letters).
const QList<QPair<QString, QString>> kShownColumns = {{QStringLiteral("UserName"), QStringLiteral("UserName")},
                                                      {QStringLiteral("Description"), QStringLiteral("Description")}};

// Runs a save or delete the way the data actions do: a refusal is told.
template <class Work>
void reportingErrors(Work work)
{
    try {
        work();
    } catch (const EDatabaseError &e) {
        showError(e.message());
    } catch (const std::exception &e) {
        showError(QString::fromStdString(e.what()));
    }
}

} // namespace

std::optional<QString> AskPasswordWithDialog(QWidget *parent, const OldPasswordCheck &checkOld)
{
    std::unique_ptr<TfrmPasswordConfirm> dialog(makeForm<TfrmPasswordConfirm>(parent));
    dialog->SetShowOldPassword(bool(checkOld));
    dialog->SetOldPasswordCheck(checkOld);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->NewPassword();
}

TfrmKRVUserAdmin::TfrmKRVUserAdmin(Database &db, QWidget *parent)
    : older::TVLMForm(parent)
    , m_db(db)
    , m_store(std::make_unique<SqlUserStore>(&db))
    , m_users(std::make_unique<TVLMADODataset>(db.sql()))
    , m_askPassword(&AskPasswordWithDialog)
{
    setWindowTitle(QStringLiteral("Adminstration"));
    SetCaptionText(QStringLiteral("User accounts"));
    m_users->setCommandText(kUserListSql);
    m_users->setUpdateTable(QStringLiteral("VLM_USER"));
    SetDataset(m_users.get());

    const QIcon key = style()->standardIcon(QStyle::SP_DialogApplyButton);
    actChangePassword = new QAction(key, QStringLiteral("เปลี่ยน &Password"), this);
    Action1 = new QAction(key, QStringLiteral("เปลี่ยน P&assword Admin"), this);
    tbMain->addAction(actChangePassword);
    tbMain->addAction(Action1);
    connect(actChangePassword, &QAction::triggered, this, &TfrmKRVUserAdmin::actChangePasswordExecute);
    connect(Action1, &QAction::triggered, this, &TfrmKRVUserAdmin::Action1Execute);
    // Delete asks first and never takes the administrator; a new account
    // gets its password before it is saved.
    disconnect(actDMDelete, &QAction::triggered, this, nullptr);
    connect(actDMDelete, &QAction::triggered, this, &TfrmKRVUserAdmin::DeleteSelected);
    disconnect(actDMUpdate, &QAction::triggered, this, nullptr);
    connect(actDMUpdate, &QAction::triggered, this, &TfrmKRVUserAdmin::SaveSelected);
    // Every way a new row is written (the save action, or saving when the
    // window closes) passes here: no account without a password.
    m_users->beforePost = [this](TDataSet &) { CheckAccountBeforePost(); };
    connect(idmMain, &TVLMDataManager::changed, this, &TfrmKRVUserAdmin::UpdateOwnActions);

    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    lblHeader = new QLabel(QStringLiteral("  Kronivo User Administration"), ClientArea());
    lblHeader->setAutoFillBackground(true);
    QPalette white = lblHeader->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblHeader->setPalette(white);
    lblHeader->setMinimumHeight(32);
    lblHeader->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(lblHeader);
    m_grid = new QTableView(ClientArea());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);
    resize(520, 380);
}

TfrmKRVUserAdmin::~TfrmKRVUserAdmin()
{
    m_grid->setModel(nullptr);
    delete m_model;
    SetDataset(nullptr);
}

void TfrmKRVUserAdmin::GridRowChosen(const QModelIndex &index)
{
    if (m_placingCursor || !index.isValid() || !m_users->active() || index.row() == m_users->currentViewRow())
        return;
    const int target = index.row();
    const int column = index.column();
    // The account being edited is saved or dropped first; kept, the cursor
    // goes back to it. Either way the grid ends on the dataset's row (a save
    // or a drop shows the rows again).
    if (AskToLeaveUnsaved())
        m_users->moveToViewRow(target);
    const QScopedValueRollback placing(m_placingCursor, true);
    m_grid->setCurrentIndex(m_model->index(m_users->currentViewRow(), column));
}

void TfrmKRVUserAdmin::FormCreate()
{
    try {
        m_users->open();
    } catch (const std::exception &) {
        showError(QStringLiteral("Database error, cannot open user table"));
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    m_model = new DataSetGridModel(m_users.get());
    m_grid->setModel(m_model);
    ShowAccountColumns();
    // Whenever the rows are shown anew (a cancel, the rows as stored after a
    // refusal), the grid shows the same columns and the account the window holds.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ShowAccountColumns();
        const QScopedValueRollback placing(m_placingCursor, true);
        const TField *name = m_users->findField(QStringLiteral("UserName"));
        m_grid->setCurrentIndex(m_model->index(m_users->currentViewRow(), name ? name->index() : 0));
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmKRVUserAdmin::GridRowChosen);
    // A new account's row is typed into where it shows: the cursor goes to its name.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first) {
        if (const TField *name = m_users->findField(QStringLiteral("UserName")))
            m_grid->setCurrentIndex(m_model->index(first, name->index()));
    });
    UpdateOwnActions();
}

void TfrmKRVUserAdmin::ShowAccountColumns()
{
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const QString field = m_model->headerData(column, Qt::Horizontal, FieldNameRole).toString();
        const auto shown = std::find_if(kShownColumns.cbegin(), kShownColumns.cend(), [&field](const auto &named) {
            return named.first.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (shown != kShownColumns.cend())
            m_users->field(column)->setDisplayLabel(shown->second);
        m_grid->setColumnHidden(column, shown == kShownColumns.cend());
    }
}

bool TfrmKRVUserAdmin::IsOpen() const
{
    return m_users->active();
}

void TfrmKRVUserAdmin::UpdateOwnActions()
{
    actChangePassword->setEnabled(actChangePasswordUpdate());
}

bool TfrmKRVUserAdmin::actChangePasswordUpdate() const
{
    return m_users->active() && m_users->recordCount() > 0 && m_users->masterState() == msBrowsing;
}

bool TfrmKRVUserAdmin::idsUserListBeforeDelete()
{
    const QString name = m_users->fieldByName(QStringLiteral("UserName"))->asString();
    if (name.trimmed().compare(kAdminUserName, Qt::CaseInsensitive) == 0) {
        showWarning(QStringLiteral("Cannot delete Admininstrator account"));
        return false;
    }
    PromptRequest question;
    question.kind = PromptKind::Information;
    question.text = QStringLiteral("Selected account will be deleted permanently. Are you sure?");
    question.buttons = PromptYes | PromptNo;
    question.defaultButton = PromptNo;
    return prompts().ask(question) == PromptYes;
}

void TfrmKRVUserAdmin::DeleteSelected()
{
    if (!m_users->active() || m_users->recordCount() == 0 || !idsUserListBeforeDelete())
        return;
    reportingErrors([this] { m_users->DeleteData(); });
}

void TfrmKRVUserAdmin::CheckAccountBeforePost()
{
    // "Admin " beside "admin" would be two accounts that look one: names are
    // kept without surrounding blanks and are unique in any letter case.
    TField *name = m_users->fieldByName(QStringLiteral("UserName"));
    const QString trimmed = name->asString().trimmed();
    if (trimmed.isEmpty())
        throw EDatabaseError(QStringLiteral("An account needs a name; it was not saved"));
    if (trimmed != name->asString())
        name->setAsString(trimmed);
    UserRecord other;
    const IVLMUserStore::Lookup found = m_store->findUser(trimmed, other);
    if (found == IVLMUserStore::Lookup::Failed)
        throw EDatabaseError(m_store->lastError());
    const TField *key = m_users->findField(QStringLiteral("PK_USERID"));
    const bool itself = m_users->state() != TDataSetState::dsInsert && key && key->asInteger() == other.userId;
    if (found == IVLMUserStore::Lookup::Found && !itself)
        throw EDatabaseError(QStringLiteral("An account named \"%1\" exists already; it was not saved").arg(other.userName));
    GiveNewAccountAPassword();
}

void TfrmKRVUserAdmin::GiveNewAccountAPassword()
{
    TField *password = m_users->fieldByName(QStringLiteral("Password"));
    if (m_users->state() != TDataSetState::dsInsert || !password || !password->asString().isEmpty())
        return;
    const std::optional<QString> typed = m_askPassword(this, {});
    if (!typed || typed->isEmpty())
        throw EDatabaseError(QStringLiteral("A new account needs a password; it was not saved"));
    password->setAsString(MakePasswordVerifier(*typed));
}

void TfrmKRVUserAdmin::SaveSelected()
{
    reportingErrors([this] { m_users->UpdateData(true); });
}

void TfrmKRVUserAdmin::actChangePasswordExecute()
{
    if (!actChangePasswordUpdate())
        return;
    const std::optional<QString> typed = m_askPassword(this, {});
    if (!typed)
        return;
    bool saved = false;
    reportingErrors([&] {
        m_users->EditData();
        m_users->fieldByName(QStringLiteral("Password"))->setAsString(MakePasswordVerifier(*typed));
        m_users->UpdateData(false);
        saved = true;
    });
    if (saved)
        showInformation(QStringLiteral("Password has been changed"));
    else
        m_users->CancelData();
}

void TfrmKRVUserAdmin::Action1Execute()
{
    UserRecord admin;
    if (m_store->findUser(kAdminUserName, admin) != IVLMUserStore::Lookup::Found) {
        showWarning(QStringLiteral("Cannot find Administrator acccount"));
        return;
    }
    // The old password is a login of the administrator: its failed tries
    // count with the login's, and wait as long.
    const std::optional<QString> typed = m_askPassword(this, [this](const QString &old, QString *refusal) {
        return CheckAdministratorPassword(*m_store, m_store.get(), m_clock, old, *refusal, refusal);
    });
    if (!typed)
        return;
    // Written only over the password read before the question: another
    // desk's change meanwhile is kept and said.
    if (!m_store->updatePassword(admin.userId, admin.password, MakePasswordVerifier(*typed))) {
        showError(m_store->lastError());
        return;
    }
    showInformation(QStringLiteral("Administrator password has been changed"));
}
