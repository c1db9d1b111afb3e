/*
 * Fills a combo box with one type's pay periods for a year, and rebuilds each entry's text from
 * parts kept in item roles. Because of that, a change of language can rewrite the texts without
 * reading the database again. FillPeriodBox stores each period's number, month and payment date
 * beside its key and then calls RetranslatePeriodBox. RetranslatePeriodBox joins those parts
 * through periodText, and ThaiMonthName turns the month number into its translated name.
 */
#include "ledgerdesk/timecards/periodchoice.h"

#include "timebill/stores/payschedulestore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>

using namespace kronivo;

namespace ledgerdesk {

namespace {
// What an entry's text is made of, kept with it so that the text can
// follow the language.
constexpr int kNumberRole = Qt::UserRole + 1;
constexpr int kMonthRole = Qt::UserRole + 2;
constexpr int kPaidRole = Qt::UserRole + 3;

QString periodText(const QComboBox &box, int index)
{
    // Three spaces separate the parts. The month name and payment date go through one two-argument
    // arg, so a '%' inside the month name is not taken as a marker.
    return QStringLiteral("%1   %2   %3")
        .arg(box.itemData(index, kNumberRole).toInt())
        .arg(ThaiMonthName(box.itemData(index, kMonthRole).toInt()), box.itemData(index, kPaidRole).toString());
}
} // namespace

int FillPeriodBox(QComboBox *box, Database &db, int typeId, int year)
{
    // The key chosen before is read ahead of the clear so that it can be chosen again. The blocker
    // keeps the box's signals quiet through the clear, the refill and the reselection, until the
    // function returns.
    const QVariant chosen = box->currentData();
    const QSignalBlocker block(box);
    box->clear();
    TVLMPayScheduleList list;
    // A type of 0 or less, or a failed load, leaves the box empty; the load's error is not
    // reported here.
    if (typeId > 0 && LoadPaySchedules(db, typeId, year, list)) {
        for (int i = 0; i < list.Count(); ++i) {
            const TVLMPayScheduleItem &period = list.GetItem(i);
            box->addItem(QString(), period.PK_PayRLMScheduleID);
            // Item i is the one just added, because the box was cleared first.
            box->setItemData(i, period.ScheduleNo, kNumberRole);
            box->setItemData(i, period.MonthOf, kMonthRole);
            box->setItemData(i, zu::toQDateTime(period.PaymentDate).toString(QStringLiteral("dd/MM/yyyy")), kPaidRole);
        }
        RetranslatePeriodBox(box);
    }
    // findData gives -1 when the earlier key is no longer listed, which leaves the box with no
    // current entry.
    box->setCurrentIndex(box->findData(chosen));
    return box->count();
}

void RetranslatePeriodBox(QComboBox *box)
{
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, periodText(*box, i));
}

QString ThaiMonthName(int month)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "มกราคม"),   QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "กุมภาพันธ์"),
        QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "มีนาคม"),    QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "เมษายน"),
        QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "พฤษภาคม"),  QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "มิถุนายน"),
        QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "กรกฎาคม"),  QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "สิงหาคม"),
        QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "กันยายน"),   QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "ตุลาคม"),
        QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "พฤษจิกายน"), QT_TRANSLATE_NOOP("TfrmTimeBillPaySchedule", "ธันวาคม")};
    // Month 1 reads names[0], and a month outside 1..12 gives an empty name. The lookup uses the
    // same context the marks above were made under.
    return month >= 1 && month <= 12 ? QCoreApplication::translate("TfrmTimeBillPaySchedule", names[month - 1]) : QString();
}

} // namespace ledgerdesk
