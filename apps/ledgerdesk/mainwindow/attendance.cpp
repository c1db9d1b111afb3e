#include "ledgerdesk/mainwindow/attendance.h"

#include "ledgerdesk/timecards/periodchoice.h"
#include "ledgerdesk/timecards/timecardrules.h"

#include "dataset/sqlvalue.h"
#include "timebill/specworkflags.h"
#include "timeobject/employeestore.h"
#include "ui/promptservice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtGui/QBrush>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {
QString timeText(const QVariant &value)
{
    const QVariant t = fromSqlValue(value, ColumnType::DateTime);
    return t.isNull() ? QString() : zu::toQDateTime(t.toDouble()).toString(QStringLiteral("HH:mm"));
}

QString weekdayName(int dayOfWeek)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("TfrmTimeBillAttendance", "จันทร์"), QT_TRANSLATE_NOOP("TfrmTimeBillAttendance", "อังคาร"),
        QT_TRANSLATE_NOOP("TfrmTimeBillAttendance", "พุธ"),   QT_TRANSLATE_NOOP("TfrmTimeBillAttendance", "พฤหัสบดี"),
        QT_TRANSLATE_NOOP("TfrmTimeBillAttendance", "ศุกร์"),  QT_TRANSLATE_NOOP("TfrmTimeBillAttendance", "เสาร์"),
        QT_TRANSLATE_NOOP("TfrmTimeBillAttendance", "อาทิตย์")};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QCoreApplication::translate("TfrmTimeBillAttendance", names[dayOfWeek - 1])
                                            : QString();
}
} // namespace

TfrmTimeBillAttendance::TfrmTimeBillAttendance(Database &db, QWidget *parent)
    : TVLMForm(parent)
    , edtDate(new QDateEdit)
    , grdAttendance(new QTableView)
    , mdlAttendance(new QStandardItemModel(this))
    , m_db(db)
{
    for (QAction *data : {actDMInsert, actDMDelete, actDMEdit, actDMUpdate, actDMCancel})
        data->setVisible(false);
    lblDatasetState->hide(); // these windows show no dataset of their own
    tbMain->hide();
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("lblDate"));
    top->addWidget(label);
    top->addWidget(edtDate);
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(grdAttendance, 1);
    edtDate->setCalendarPopup(true);
    edtDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    grdAttendance->setModel(mdlAttendance);
    grdAttendance->verticalHeader()->hide();
    grdAttendance->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAttendance->horizontalHeader()->setStretchLastSection(true);
    connect(edtDate, &QDateEdit::dateChanged, this, [this](const QDate &date) { SetDate(date); });
    resize(980, 560);
}

void TfrmTimeBillAttendance::Translate()
{
    TVLMForm::Translate();
    if (auto *label = findChild<QLabel *>(QStringLiteral("lblDate")))
        label->setText(tr("วันที่"));
    QStringList headers = {tr("รหัสพนักงาน"), tr("ชื่อ - นามสกุล"), tr("สถานะ")};
    for (int pair = 1; pair <= 3; ++pair)
        headers << tr("เข้า %1").arg(pair) << tr("ออก %1").arg(pair);
    headers << tr("รวม") << tr("OT");
    mdlAttendance->setHorizontalHeaderLabels(headers);
    setWindowTitle(CaptionFor(m_date.isValid() ? m_date : QDate::currentDate()));
    if (m_date.isValid())
        SetCaptionText(CaptionFor(m_date));
}

QString TfrmTimeBillAttendance::CaptionFor(const QDate &date)
{
    return tr("ตารางลงเวลา - วัน") + weekdayName(date.dayOfWeek()) + tr("ที่ ") + QString::number(date.day()) + QStringLiteral(" ")
           + ledgerdesk::ThaiMonthName(date.month()) + QStringLiteral(" ") + QString::number(date.year());
}

void TfrmTimeBillAttendance::SetDate(const QDate &date)
{
    const QDate day = date.isValid() ? date : QDate::currentDate();
    if (day == m_date)
        return;
    m_date = day;
    {
        const QSignalBlocker block(edtDate);
        edtDate->setDate(day);
    }
    setWindowTitle(CaptionFor(day));
    SetCaptionText(CaptionFor(day));
    Reload();
}

void TfrmTimeBillAttendance::Reload()
{
    mdlAttendance->removeRows(0, mdlAttendance->rowCount());
    const TDateTime first = zu::fromQDateTime(m_date.startOfDay());
    QSqlQuery q = m_db.query(kronivo::EmployeesWithDayCardQuery(), {toSqlValue(first, ColumnType::DateTime, m_db.dialect()),
                                                                    toSqlValue(first + 1, ColumnType::DateTime, m_db.dialect())});
    if (!q.isActive()) {
        showError(m_db.errorString());
        return;
    }
    while (q.next()) {
        QList<QStandardItem *> row;
        row << new QStandardItem(q.value(0).toString())
            << new QStandardItem(
                   QStringLiteral("%1%2  %3").arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString()));
        const bool hasCard = !q.value(4).isNull();
        const TVLMSpecWorkFlag *status = hasCard ? GetSpecWorkFlags().FindByCode(q.value(4).toInt()) : nullptr;
        row << new QStandardItem(status ? status->GetCaption() : QString());
        for (int c = 5; c <= 10; ++c)
            row << new QStandardItem(timeText(q.value(c)));
        for (int c = 11; c <= 12; ++c)
            row << new QStandardItem(hasCard ? QLocale(QLocale::English).toString(q.value(c).toDouble(), 'f', 2) : QString());
        if (hasCard) {
            const QColor colour = ledgerdesk::timeCardRowColour(
                q.value(13).toInt() != 0, kronivo::dayStatusOf(q.value(4).toInt()), kronivo::dayKindOf(q.value(14).toInt()));
            if (colour.isValid())
                for (QStandardItem *item : row)
                    item->setBackground(colour);
        }
        mdlAttendance->appendRow(row);
    }
    grdAttendance->resizeColumnsToContents();
}
