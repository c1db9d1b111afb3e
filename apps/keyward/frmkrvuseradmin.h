#pragma once
// The account list of the user administration program: every account but
// the administrator's, with insert, edit, delete and password changes. A new
// account is given a password before it is first saved.
#include "frmpasswordconfirm.h"

#include "ui/older/olderforms.h"

#include <functional>
#include <memory>
#include <optional>

class QModelIndex;

class QLabel;
class QTableView;

namespace kronivo {
class Database;
class DataSetGridModel;
class SqlUserStore;
} // namespace kronivo

class TfrmKRVUserAdmin : public older::TVLMForm {
    Q_OBJECT
public:
    TfrmKRVUserAdmin(kronivo::Database &db, QWidget *parent = nullptr);
    ~TfrmKRVUserAdmin() override;

    TVLMADODataset *idsUserList() const { return m_users.get(); }
    QTableView *Grid() const { return m_grid; }
    bool IsOpen() const;

    // Asks for a new password (and the old one first when a check of it is
    // given); nullopt when cancelled. The password dialog by default.
    using PasswordPrompt = std::function<std::optional<QString>(QWidget *parent, const OldPasswordCheck &checkOld)>;
    void SetPasswordPrompt(PasswordPrompt prompt) { m_askPassword = std::move(prompt); }
    // The clock of the administrator's failed tries (milliseconds since 1970
    // UTC; the system's by default).
    void SetThrottleClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // False when the selected account must not be deleted (the
    // administrator, or the question answered No).
    bool idsUserListBeforeDelete();
    bool actChangePasswordUpdate() const;
    void actChangePasswordExecute();
    void Action1Execute();
    void DeleteSelected();
    void SaveSelected();

    QAction *actChangePassword;
    QAction *Action1;
    QLabel *lblHeader;

protected:
    void FormCreate() override;

private:
    // The grid's cursor moved to another account: the dataset follows it,
    // once the account being edited was saved or dropped.
    void GridRowChosen(const QModelIndex &index);
    void UpdateOwnActions();
    // The account's name and description, captioned "UserName" and
    // "Description" on either database; the key, the password's verifier
    // and the other columns never show.
    void ShowAccountColumns();
    // Before a row is written: its name trimmed and not another account's
    // in any letter case; a new row asks for its password. Throws when the
    // row must not be written.
    void CheckAccountBeforePost();
    void GiveNewAccountAPassword();

    kronivo::Database &m_db;
    std::unique_ptr<kronivo::SqlUserStore> m_store;
    std::unique_ptr<TVLMADODataset> m_users;
    kronivo::DataSetGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    PasswordPrompt m_askPassword;
    std::function<qint64()> m_clock;
    bool m_placingCursor = false;
};

// The password dialog as a prompt.
std::optional<QString> AskPasswordWithDialog(QWidget *parent, const OldPasswordCheck &checkOld);
