#include "ledgerdesk/timecards/periodchoice.h"

#include "timebill/payschedulestore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>

using namespace kronivo;

namespace ledgerdesk {

int FillPeriodBox(QComboBox *box, Database &db, int typeId, int year)
{
    const QVariant chosen = box->currentData();
    const QSignalBlocker block(box);
    box->clear();
    TVLMPayScheduleList list;
    if (typeId > 0 && LoadPaySchedules(db, typeId, year, list)) {
        for (int i = 0; i < list.Count(); ++i) {
            const TVLMPayScheduleItem &period = list.GetItem(i);
            box->addItem(QStringLiteral("%1   %2   %3")
                             .arg(period.ScheduleNo)
                             .arg(ThaiMonthName(period.MonthOf),
                                  zu::toQDateTime(period.PaymentDate).toString(QStringLiteral("dd/MM/yyyy"))),
                         period.PK_PayRLMScheduleID);
        }
    }
    box->setCurrentIndex(box->findData(chosen));
    return box->count();
}

QString ThaiMonthName(int month)
{
    static const char *const names[] = {"มกราคม",  "กุมภาพันธ์", "มีนาคม",  "เมษายน", "พฤษภาคม",  "มิถุนายน",
                                        "กรกฎาคม", "สิงหาคม",  "กันยายน", "ตุลาคม",  "พฤษจิกายน", "ธันวาคม"};
    return month >= 1 && month <= 12 ? QCoreApplication::translate("TfrmTimeBillPaySchedule", names[month - 1]) : QString();
}

} // namespace ledgerdesk
