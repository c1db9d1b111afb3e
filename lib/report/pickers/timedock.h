#pragma once
// The date-range pickers: the dock reports show ("from" and "to", both
// today at first), and the condition form that writes the range into a
// condition item on a date field (the previous month at first).

#include "report/pickers/whereitemform.h"

#include "zu/values/zudatetime.h"

class QLabel;
namespace kronivo {
class DateBox;
}

class TfrmTimeDock : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmTimeDock(QWidget *parent = nullptr);

    TDateTime GetStartDate() const; // 0 when empty
    TDateTime GetEndDate() const;
    void SetStartDate(TDateTime date);
    void SetEndDate(TDateTime date);
    void ClearStartDate();
    void ClearEndDate();
    bool IsValid() const { return GetStartDate() != 0 && GetEndDate() != 0; }

    void Translate() override;

protected:
    void FormCreate() override;

private:
    QLabel *m_caption, *m_fromLabel, *m_toLabel;
    kronivo::DateBox *edtDateST;
    kronivo::DateBox *edtDateSP;
};

class TfrmWIDate : public TVLMWHEREItemForm {
    Q_OBJECT
public:
    explicit TfrmWIDate(QWidget *parent = nullptr);

    QString FieldName = QStringLiteral("WorkDate");
    TDateTime BeginDate() const;
    TDateTime EndDate() const;
    void SetRange(TDateTime begin, TDateTime end);

    void Translate() override;

protected:
    void FormCreate() override;
    void BuildWHEREItem(TWHEREItem &item) override;

private:
    QLabel *m_beginLabel, *m_endLabel;
    kronivo::DateBox *dteBegin;
    kronivo::DateBox *dteEnd;
};
