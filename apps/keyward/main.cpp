// keyward, the user administration program: keeps the operator accounts of
// VLM_USER against which the time card manager and the enrolment program
// log in. The database is the one DB.ini names (KRONIVO_HOME, else the
// program's folder).

#include "dmuseradmininit.h"
#include "frmadminlogin.h"
#include "frmkrvuseradmin.h"
#include "frmpasswordconfirm.h"

#include "dataset/dbconns.h"
#include "framework/initconfig.h"
#include "ui/fontmanager.h"
#include "ui/promptservice.h"

#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TdmFontManager::Instance().SetDefaultFont(StandardFont());
    TDMDBConns connections(GetVLMInitConfig());
    const TDMDBConns::ConnectResult connected = connections.Connect();
    if (!connected.ok) {
        std::fprintf(stderr, "keyward: %s\n", qPrintable(connected.detail));
        kronivo::showError(connected.userText());
        return 1;
    }
    kronivo::Database &db = connections.connMain();
    TdmUserAdminInit init(db, [] {
        kronivo::showInformation(QStringLiteral("Please choose the Administrator password"));
        return AskPasswordWithDialog(nullptr, std::nullopt);
    });
    if (!init.DataModuleCreate()) {
        std::fprintf(stderr, "keyward: %s\n", qPrintable(init.ErrorText()));
        return 1;
    }
    kronivo::SqlUserStore store(&db);
    std::unique_ptr<TfrmAdminLogin> login(kronivo::makeForm<TfrmAdminLogin>(store));
    login->SetThrottle(&store);
    login->OnLoggedIn = [&db](TfrmAdminLogin &) {
        std::unique_ptr<TfrmKRVUserAdmin> list(kronivo::makeForm<TfrmKRVUserAdmin>(db));
        list->exec();
    };
    login->show();
    return app.exec();
}
