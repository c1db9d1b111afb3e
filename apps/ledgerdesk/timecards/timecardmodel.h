#pragma once
// The time card grid's model over a session's cards: one row per date, the
// day's status and type, twelve In/Out times with their flag colours, the
// excess punch, the four totals and the overtime approval. Edits go to the
// session (logged, recalculated); a time outside the day's window and a
// new status go through the window's hooks first.
#include "ledgerdesk/timecards/timecardrules.h"

#include <QtCore/QAbstractTableModel>

#include <functional>
#include <optional>

namespace ledgerdesk {

class TimeCardSession;

class TimeCardModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        colValid,
        colDay,
        colDate,
        colWorkingFlag,
        colEmpName, // the per-date rows' employee
        colStatus,
        colFirstTime, // In1, Out1 .. In6, Out6
        colExcess = colFirstTime + 12,
        colTotalWork,
        colTotalRegular,
        colTotalOp,
        colTotalOT,
        colOTAccept,
        colCount
    };
    static bool isTimeColumn(int column) { return column >= colFirstTime && column < colExcess; }
    static int placeOf(int column) { return column - colFirstTime; }

    explicit TimeCardModel(TimeCardSession &session, QObject *parent = nullptr);

    // The day for a time outside the day's window: nullopt keeps the value
    // as typed on the work date.
    using DayChooser =
        std::function<std::optional<kronivo::engine::Ms>(kronivo::engine::Ms workDate, kronivo::engine::Ms timeOfDay)>;
    void setDayChooser(DayChooser chooser) { m_chooseDay = std::move(chooser); }
    // A new status chosen in the grid; the window runs the questions and
    // the leave dialog.
    using StatusHandler = std::function<void(int row, kronivo::DayStatus status)>;
    void setStatusHandler(StatusHandler handler) { m_statusChanged = std::move(handler); }
    // A day type chosen; without a handler the session takes it.
    using DayTypeHandler = std::function<void(int row, kronivo::DayKind kind)>;
    void setDayTypeHandler(DayTypeHandler handler) { m_dayTypeChanged = std::move(handler); }
    // Totals as "h:mm" instead of decimal hours.
    void setMinutes(bool on);
    bool minutes() const { return m_minutes; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool readOnly() const { return m_readOnly; }

    // Status and day-type choices (code, caption).
    static QList<QPair<int, QString>> statusChoices();
    static QList<QPair<int, QString>> workingFlagChoices();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    QString cellText(int row, int column) const;
    // Enters a typed time (a QTime, or a full QDateTime) as the grid does.
    bool enterTime(int row, int column, const QVariant &typed);

private:
    void reset();
    void rowChanged(int row);

    TimeCardSession &m_session;
    DayChooser m_chooseDay;
    StatusHandler m_statusChanged;
    DayTypeHandler m_dayTypeChanged;
    bool m_minutes = false;
    bool m_readOnly = true;
};

} // namespace ledgerdesk
