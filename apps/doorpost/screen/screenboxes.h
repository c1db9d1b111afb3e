#pragma once
// The two painted areas of the terminal's screen: the clock, whose digits
// stand in fixed cells so they never shift as the time changes, and the
// day's punches, one row a punch.

#include <QtWidgets/QWidget>

class TVLMTimeLogRecords;

namespace kronivo {

class ClockBox : public QWidget {
    Q_OBJECT
public:
    explicit ClockBox(QWidget *parent = nullptr);
    QString Text() const { return m_text; }
    void SetText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

class PunchHistoryBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 6;
    static constexpr int kRowHeight = 27;  // at the design scale
    static constexpr int kLabelWidth = 80; // at the design scale

    explicit PunchHistoryBox(QWidget *parent = nullptr);
    // Not owned; the screen keeps it while it is shown.
    void SetRecords(const TVLMTimeLogRecords *records);
    void SetScale(int numerator, int denominator);
    // What the rows show: the last kMaxRows punches, oldest first, as
    // ("IN" / "OUT" / "***", "dd-mm-yyyy hh:nn:ss").
    QList<QPair<QString, QString>> Rows() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TVLMTimeLogRecords *m_records = nullptr;
    int m_numerator = 1;
    int m_denominator = 1;
};

// "IN" for a stored in, "OUT" for a stored out, "***" otherwise.
QString InOutText(int storedFlag);

} // namespace kronivo
