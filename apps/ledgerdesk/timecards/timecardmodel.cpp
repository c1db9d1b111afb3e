/*
 * Presents the session's day cards to the time card grid: each cell reads its card from
 * TimeCardSession, with no copy kept in the model. Edits are not stored here but passed to the
 * session's setters or to the window's handlers, and the session's loaded and cardChanged signals
 * drive a model reset or dataChanged. Typed times go through enterTime, which turns text, a QTime
 * or a QDateTime into milliseconds, places them by the shift and may ask the day chooser. The
 * model starts read-only; setReadOnly(false) is needed before any cell accepts an edit.
 */
#include "ledgerdesk/timecards/timecardmodel.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "timebill/status/specworkflags.h"
#include "timeobject/attendance/daystatus.h"
#include "ui/forms/timebox.h"
#include "ui/language/langman.h"
#include "ui/uiparameters.h"

#include <QtCore/QDateTime>
#include <QtGui/QBrush>

using namespace kronivo;
using namespace kronivo::engine;

namespace ledgerdesk {

namespace {
// Shows only the time of day as hh:mm, dropping the date and seconds; a moment 7 h 5 min 40 s
// after midnight shows as 07:05, and kNoTime shows blank.
QString clockText(Ms time)
{
    if (time == kNoTime)
        return QString();
    const Ms ofDay = time - dateOf(time);
    return QStringLiteral("%1:%2")
        .arg(ofDay / kMsPerHour, 2, 10, QLatin1Char('0'))
        .arg(ofDay % kMsPerHour / kMsPerMinute, 2, 10, QLatin1Char('0'));
}

// Decimal totals use English number format with two places, so 7.5 hours shows 7.50 in any
// interface language, and zero shows a dash; in minutes mode hoursAsClock formats the value
// instead.
QString totalText(double hours, bool minutes)
{
    if (minutes)
        return hoursAsClock(hours);
    return hours == 0 ? QStringLiteral("-") : QLocale(QLocale::English).toString(hours, 'f', 2);
}

// Turns an edited value into milliseconds and reports validity through ok: a QTime gives the time
// of day only, a QDateTime a full moment with its date, and anything else is parsed as typed text.
Ms timeOfDayOf(const QVariant &typed, bool *ok)
{
    *ok = true;
    if (typed.typeId() == QMetaType::QTime) {
        const QTime t = typed.toTime();
        *ok = t.isValid();
        return Ms(t.msecsSinceStartOfDay());
    }
    if (typed.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = typed.toDateTime();
        *ok = dt.isValid();
        return toMs(zu::fromQDateTime(dt));
    }
    const QTime t = parseTypedTime(typed.toString());
    *ok = t.isValid();
    return Ms(t.msecsSinceStartOfDay());
}
} // namespace

TimeCardModel::TimeCardModel(TimeCardSession &session, QObject *parent)
    : QAbstractTableModel(parent)
    , m_session(session)
{
    // A load can change the row count, so it resets the model; one card's change refreshes only
    // its row.
    connect(&session, &TimeCardSession::loaded, this, &TimeCardModel::reset);
    connect(&session, &TimeCardSession::cardChanged, this, &TimeCardModel::rowChanged);
}

void TimeCardModel::reset()
{
    beginResetModel();
    endResetModel();
}

// A row outside the range, as the -1 from setMinutes, refreshes every cell instead of one row.
void TimeCardModel::rowChanged(int row)
{
    if (row < 0 || row >= rowCount()) {
        emit dataChanged(index(0, 0), index(std::max(0, rowCount() - 1), colCount - 1));
        return;
    }
    emit dataChanged(index(row, 0), index(row, colCount - 1));
}

// The text of every total changes, so every row is refreshed.
void TimeCardModel::setMinutes(bool on)
{
    m_minutes = on;
    rowChanged(-1);
}

// Codes and captions come in the order GetSpecWorkFlags holds them.
QList<QPair<int, QString>> TimeCardModel::statusChoices()
{
    QList<QPair<int, QString>> choices;
    const TVLMSpecWorkFlags &flags = GetSpecWorkFlags();
    for (int i = 0; i < flags.GetCount(); ++i)
        choices << qMakePair(flags.GetItem(i).GetCode(), flags.GetItem(i).GetCaption());
    return choices;
}

// The day-type editor offers only these two kinds.
QList<QPair<int, QString>> TimeCardModel::workingFlagChoices()
{
    return {{kronivo::codeOf(kronivo::DayKind::Working), tr("ทำงาน")}, {kronivo::codeOf(kronivo::DayKind::Off), tr("หยุด")}};
}

int TimeCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_session.RowCount();
}

int TimeCardModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : colCount;
}

// Reads the card for each cell; a time column maps to a place, so colFirstTime + 3 is place 3, the
// second Out.
QString TimeCardModel::cellText(int row, int column) const
{
    const DayCard &card = m_session.Card(row);
    if (isTimeColumn(column))
        return clockText(card.places.at(size_t(placeOf(column))).time);
    switch (column) {
    case colDay: return shortDayName(weekDayOf(card.workDate));
    case colDate: {
        const QDate date = zu::toQDateTime(fromMs(card.workDate)).date();
        // An invalid date shows ### instead of day/month such as 5/11.
        return date.isValid() ? QStringLiteral("%1/%2").arg(date.day()).arg(date.month()) : QStringLiteral("###");
    }
    // A day kind with no caption among the choices shows its numeric code.
    case colWorkingFlag:
        for (const auto &[code, caption] : workingFlagChoices())
            if (kronivo::dayKindOf(code) == card.workingFlag)
                return caption;
        return QString::number(kronivo::codeOf(card.workingFlag));
    // The language setting picks which form of the name the session returns.
    case colEmpName: return m_session.RowEmployeeName(row, GetLangMan().GetLanguageID() == kronivo::ui::kLangThai);
    case colStatus: {
        const TVLMSpecWorkFlag *status = GetSpecWorkFlags().FindByCode(kronivo::codeOf(card.specWorkFlag));
        return status ? status->GetCaption() : QString();
    }
    case colExcess: return clockText(card.tmExcess);
    case colTotalWork: return totalText(card.totalWork, m_minutes);
    case colTotalRegular: return totalText(card.totalRegular, m_minutes);
    case colTotalOp: return totalText(card.totalOp, m_minutes);
    case colTotalOT: return totalText(card.totalOT, m_minutes);
    default: return QString();
    }
}

QVariant TimeCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const DayCard &card = m_session.Card(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The two check columns show no text, only their check box.
        return column == colValid || column == colOTAccept ? QVariant() : QVariant(cellText(index.row(), column));
    case Qt::EditRole:
        if (isTimeColumn(column)) {
            const Ms time = card.places.at(size_t(placeOf(column))).time;
            // An empty time opens the editor at 00:00; a set time is cut to its time of day.
            return time == kNoTime ? QVariant(QTime(0, 0)) : QVariant(QTime::fromMSecsSinceStartOfDay(int(time - dateOf(time))));
        }
        // Combo editors get the numeric code, not the caption.
        if (column == colStatus)
            return kronivo::codeOf(card.specWorkFlag);
        if (column == colWorkingFlag)
            return kronivo::codeOf(card.workingFlag);
        return cellText(index.row(), column);
    case Qt::CheckStateRole:
        // A per-date row of an employee without a card that day is empty.
        if (m_session.IsPerDate() && card.pk == 0)
            return {};
        if (column == colValid)
            return card.isValid ? Qt::Checked : Qt::Unchecked;
        if (column == colOTAccept)
            return card.isOTAccept ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole: {
        // The row colour depends on validity, status and day kind together.
        const QColor colour = timeCardRowColour(card.isValid, card.specWorkFlag, card.workingFlag);
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::ForegroundRole: {
        if (isTimeColumn(column)) {
            // Even places are In times and odd places Out; the flag colour takes that into
            // account.
            const QColor colour = timeCardTimeColour(card.places.at(size_t(placeOf(column))).flags, placeOf(column) % 2 == 0);
            return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
        }
        // In minutes mode the four totals are drawn in blue.
        if (m_minutes && column >= colTotalWork && column <= colTotalOT)
            return QBrush(Qt::blue);
        return {};
    }
    case Qt::TextAlignmentRole:
        return column >= colTotalWork && column <= colTotalOT ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                              : QVariant(Qt::AlignCenter);
    default: return {};
    }
}

QVariant TimeCardModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (isTimeColumn(section))
        return placeOf(section) % 2 == 0 ? tr("เข้า") : tr("ออก");
    switch (section) {
    case colValid: return tr("ครบ");
    case colDay: return tr("วัน");
    case colDate: return tr("วันที่");
    case colWorkingFlag: return tr("สถานะวัน");
    case colEmpName: return tr("ชื่อ - นามสกุล");
    case colStatus: return tr("สถานะ");
    case colExcess: return tr("ลงเกิน");
    case colTotalWork: return tr("รวม");
    case colTotalRegular: return tr("เวลางาน");
    case colTotalOp: return tr("ปฏิบัติงาน");
    case colTotalOT: return tr("OT");
    case colOTAccept: return tr("ให้ OT");
    default: return {};
    }
}

Qt::ItemFlags TimeCardModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Read-only, the default, leaves every cell with the base flags.
    if (!index.isValid() || m_readOnly)
        return f;
    const int column = index.column();
    // Day, date, name, excess and totals are never editable.
    if (isTimeColumn(column) || column == colStatus || column == colWorkingFlag)
        f |= Qt::ItemIsEditable;
    if (column == colOTAccept)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TimeCardModel::enterTime(int row, int column, const QVariant &typed)
{
    // Only time columns of existing rows are accepted.
    if (!isTimeColumn(column) || row < 0 || row >= rowCount())
        return false;
    const DayCard &card = m_session.Card(row);
    // An invalid, null or blank value clears the place to kNoTime rather than being refused.
    if (!typed.isValid() || typed.isNull() || (typed.typeId() == QMetaType::QString && typed.toString().trimmed().isEmpty())) {
        m_session.SetTime(row, placeOf(column), kNoTime);
        return true;
    }
    bool ok = false;
    const Ms entered = timeOfDayOf(typed, &ok);
    if (!ok)
        return false;
    // resolveTypedTime places the time by the work date and shift; when it marks the day as
    // uncertain and a chooser is set, the chosen day plus the time of day replaces its value,
    // while nullopt keeps entry.value.
    const TimeEntry entry = resolveTypedTime(entered, card.workDate, m_session.Work().shift);
    Ms value = entry.value;
    if (entry.askDay && m_chooseDay) {
        if (const auto day = m_chooseDay(card.workDate, entry.timeOfDay))
            value = *day + entry.timeOfDay;
    }
    m_session.SetTime(row, placeOf(column), value);
    return true;
}

bool TimeCardModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || m_readOnly)
        return false;
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::CheckStateRole && column == colOTAccept) {
        // The OT mark goes straight to the session; unticking passes false.
        m_session.SetOTAccept(row, value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    // Time edits return enterTime's result, so unparsable text is refused.
    if (isTimeColumn(column))
        return enterTime(row, column, value);
    if (column == colWorkingFlag) {
        const kronivo::DayKind kind = kronivo::dayKindOf(value.toInt());
        // A handler, when set, takes the change instead of the session; the model does not touch
        // the card then.
        if (m_dayTypeChanged)
            m_dayTypeChanged(row, kind);
        else
            m_session.SetWorkingFlag(row, kind);
        return true;
    }
    if (column == colStatus) {
        // A null status is refused, whereas the day kind accepts any integer.
        if (!value.isValid() || value.isNull())
            return false;
        const kronivo::DayStatus status = kronivo::dayStatusOf(value.toInt());
        if (m_statusChanged)
            m_statusChanged(row, status);
        else
            m_session.SetStatus(row, status);
        return true;
    }
    // Other columns and roles are refused.
    return false;
}

} // namespace ledgerdesk
