/*
 * Describes keyward to the program shell. On start it prepares the user tables of the main
 * connection, asking for the administrator's password if one is needed. It then shows the
 * administrator login, and each successful login opens the account list as a modal dialog. A
 * failed preparation ends the program with kExitStartupFailed after the reason is written to err.
 */
#include "keywardprogram.h"

#include "dmuseradmininit.h"
#include "frmadminlogin.h"
#include "frmkrvuseradmin.h"
#include "frmpasswordconfirm.h"

#include "dataset/connection/dbconns.h"
#include "ui/prompts/promptservice.h"

namespace keyward {

namespace {

// Keeps the init module, the user store and the login form alive together; the shell is handed the
// shared pointer, so the store the login points to lasts as long as the login. Members are
// destroyed in reverse order, so login goes before store.
struct UserAdministration {
    UserAdministration(kronivo::Database &db, TdmUserAdminInit::FirstPasswordPrompt askFirstPassword)
        : init(db, std::move(askFirstPassword))
        , store(&db)
    {}
    TdmUserAdminInit init;
    kronivo::SqlUserStore store;
    std::unique_ptr<TfrmAdminLogin> login;
};

} // namespace

kronivo::ProgramDescription Program()
{
    kronivo::ProgramDescription program;
    program.command = QStringLiteral("keyward");
    program.database = true;
    program.englishTexts = true;
    program.mainWindow = [](kronivo::ProgramContext &context) {
        kronivo::Database &db = context.connections->connMain();
        // The first-password prompt passes an empty check, so the dialog asks for no old password.
        auto parts = std::make_shared<UserAdministration>(db, [] {
            kronivo::showInformation(QStringLiteral("Please choose the Administrator password"));
            return AskPasswordWithDialog(nullptr, {});
        });
        if (!parts->init.DataModuleCreate()) {
            *context.err << "keyward: " << parts->init.ErrorText() << "\n";
            return kronivo::EndProgram(kronivo::kExitStartupFailed, parts);
        }
        parts->login.reset(kronivo::makeForm<TfrmAdminLogin>(parts->store));
        parts->login->SetThrottle(&parts->store);
        parts->login->OnLoggedIn = [&db](TfrmAdminLogin &) {
            // Every login builds a fresh account list and destroys it as soon as its exec returns.
            std::unique_ptr<TfrmKRVUserAdmin> list(kronivo::makeForm<TfrmKRVUserAdmin>(db));
            list->exec();
        };
        return kronivo::ShowWindow(parts, parts->login.get());
    };
    return program;
}

} // namespace keyward
