#include "dataset/connection/driverwarnings.h"

#include "dataset/connection/pgconnection.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <libpq-fe.h>

#include <mutex>

namespace kronivo {

namespace {

// The driver's own words, as its warning begins.
constexpr QLatin1String kStatementNotFreed("Unable to free statement:");
// How the library labels a message that ends the connection.
constexpr QLatin1String kFatal("FATAL:");

QtMessageHandler g_nextHandler = nullptr;

void dropStatementNotFreed(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(kStatementNotFreed))
        return;
    g_nextHandler(type, context, text);
}

void passNotice(void *, const char *message)
{
    const QString text = QString::fromUtf8(message).trimmed();
    if (!text.startsWith(kFatal))
        qWarning("%s", qPrintable(text));
}

} // namespace

void quietenPostgresConnection(const QSqlDatabase &db)
{
    static std::once_flag installed;
    // qInstallMessageHandler answers Qt's default handler when none was set.
    std::call_once(installed, [] { g_nextHandler = qInstallMessageHandler(dropStatementNotFreed); });
    if (PGconn *conn = pg::linkOf(db))
        PQsetNoticeProcessor(conn, passNotice, nullptr);
}

} // namespace kronivo
