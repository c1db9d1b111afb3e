/*
 * Builds the daily attendance window: a date box above the time card editor in per-date mode, with
 * the editor reading through a session over this window's own engine. Editing the box calls
 * SetDate, which settles the date, updates the box without calling itself again, retitles the
 * window and asks the session to load the day. The destructor deletes the editor explicitly,
 * because the session member it reads is only destroyed after the destructor body has run.
 */
#include "ledgerdesk/mainwindow/attendance.h"

#include "ledgerdesk/timecards/periodchoice.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timecardsession.h"
#include "ledgerdesk/today.h"

#include "ui/forms/datebox.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {
// Qt numbers the days from Monday as 1 to Sunday as 7, so 3 picks names[2]. An invalid date gives
// 0, which yields an empty string. The names are only marked for extraction here and are
// translated at the time of the call.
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
    , edtDate(new kronivo::DateBox)
    , m_engine(db)
    , m_session(std::make_unique<ledgerdesk::TimeCardSession>(m_engine))
{
    // These are the inherited data-editing actions, which have nothing to act on in this window.
    for (QAction *data : {actDMInsert, actDMDelete, actDMEdit, actDMUpdate, actDMCancel})
        data->setVisible(false);
    lblDatasetState->hide(); // these windows show no dataset of their own
    tbMain->hide();
    frmDetail = makeForm<TfrmTimeBillDetail>(*m_session);
    frmDetail->SetPerDateMode(true);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("lblDate"));
    top->addWidget(label);
    top->addWidget(edtDate);
    top->addStretch();
    layout->addLayout(top);
    frmDetail->setParent(ClientArea(), Qt::Widget);
    layout->addWidget(frmDetail, 1);
    // The lambda receives the new date, so a date typed into the box goes through the same path as
    // a call from code.
    connect(edtDate, &kronivo::DateBox::dateChanged, this, [this](const QDate &date) { SetDate(date); });
    resize(1180, 620);
}

TfrmTimeBillAttendance::~TfrmTimeBillAttendance()
{
    // The editor reads the session: it goes first.
    delete frmDetail;
}

void TfrmTimeBillAttendance::Translate()
{
    TVLMForm::Translate();
    if (auto *label = findChild<QLabel *>(QStringLiteral("lblDate")))
        label->setText(tr("วันที่"));
    // Before any date is shown, the title uses today's date, while the caption text stays unset.
    setWindowTitle(CaptionFor(m_date.isValid() ? m_date : ledgerdesk::Today()));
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
    // An invalid date becomes the date of the engine's Now. The same day as before returns early,
    // with no reload.
    const QDate day = date.isValid() ? date : zu::toQDateTime(engine::fromMs(m_engine.Now())).date();
    if (day == m_date)
        return;
    m_date = day;
    {
        // Without the blocker, setting the box would emit dateChanged and run SetDate again.
        const QSignalBlocker block(edtDate);
        edtDate->setDate(day);
    }
    setWindowTitle(CaptionFor(day));
    SetCaptionText(CaptionFor(day));
    // m_date already holds the new day, even when loading it fails.
    if (!m_session->LoadDay(day))
        showError(m_session->ErrorString());
}
