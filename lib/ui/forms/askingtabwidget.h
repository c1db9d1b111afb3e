#pragma once
// A tab widget whose pages may hold data not saved yet. Before the operator
// takes another tab (a click on it, Ctrl+Tab, the arrow keys or the wheel on
// the tab bar) the page in front is asked whether it may be left: the page
// asks its own question (save, drop, or stay) and, when it says no, stays in
// front with its tab still chosen. The other page is shown only once the
// answer allows it, so a refused change shows nothing of it. A tab chosen by
// the program is not asked about.
#include <QtCore/QHash>
#include <QtWidgets/QTabWidget>

#include <functional>

namespace kronivo {

class AskingTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit AskingTabWidget(QWidget *parent = nullptr);

    // Asked before `page` is left for another tab; true when it may be left.
    // A page without one is left without a question.
    void setLeaveCheck(QWidget *page, std::function<bool()> mayLeave);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Bar;
    // Whether the page in front asks before it is left.
    bool asksBeforeLeaving() const;
    // The page in front asked: true when it may be left.
    bool mayLeave();
    // Lets what the operator did on the tabs choose its tab unheard (the
    // page in front stays), then takes that tab once the page may be left.
    void chooseAsked(const std::function<void()> &operatorAction);

    QHash<QWidget *, std::function<bool()>> m_leaveChecks;
};

} // namespace kronivo
