// ledgerdesk, the time card manager. Its windows come later; today it runs
// the unattended build: "ledgerdesk -auto" (add "-prv" for the previous
// pay period), without display, login or splash. DB.ini is read from
// KRONIVO_HOME, else the program's folder; KRONIVO_TODAY=yyyy-MM-dd[ HH:mm]
// fixes the clock. Exit status 0 on success (warnings on standard error), 1 on
// failure or while another unattended build of the database runs, 2 without
// -auto.

#include "autorun.h"

#include <QtCore/QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Horalog Manager"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = ledgerdesk::runUnattended(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
