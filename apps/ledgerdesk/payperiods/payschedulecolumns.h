#pragma once
// The pay periods of a list as grid records: choice mark, number, month,
// year, payment, begin and end dates; written values go back into the
// periods (dates into the period's span). Rows whose mark is set are
// painted in the mark colour.
#include "ui/forms/vlmcxlistdatasource.h"

#include "timebill/payperiods/payschedule.h"

#include <QtGui/QColor>

class TVLMPayScheduleColumns : public TVLMcxListDatasource {
    Q_OBJECT
public:
    enum ColumnId { ciSelected = 0, ciScheduleNo, ciMonthOf, ciYearOf, ciPaymentDate, ciBeginDate, ciEndDate };

    explicit TVLMPayScheduleColumns(QObject *parent = nullptr);

    void SetPayScheduleList(TVLMPayScheduleList *list);
    TVLMPayScheduleList *PayScheduleList() const { return m_periods; }
    void SetMarkColor(const QColor &color) { m_markColor = color; }

    // A colour given as the grid component stores it (blue, green, red bytes).
    static QColor ColorFromBgr(int bgr);

    int GetRecordCount() const override;
    QVariant GetRecordValue(int record, int columnId) const override;
    void SetRecordValue(int record, int columnId, const QVariant &value) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    // The user ticked or unticked a period.
    void markEdited();

private:
    TVLMPayScheduleList *m_periods = nullptr;
    QColor m_markColor;
};
