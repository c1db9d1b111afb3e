#include "ui/forms/askingtabwidget.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QTabBar>

namespace kronivo {

// The tab bar of the widget: each way the operator chooses a tab goes
// through the page's question first.
class AskingTabWidget::Bar : public QTabBar {
public:
    explicit Bar(AskingTabWidget &tabs)
        : QTabBar(&tabs)
        , m_tabs(tabs)
    {}

protected:
    bool event(QEvent *event) override
    {
        // A tab's mnemonic.
        if (event->type() != QEvent::Shortcut)
            return QTabBar::event(event);
        bool handled = false;
        m_tabs.chooseAsked([&] { handled = QTabBar::event(event); });
        return handled;
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // The press is taken here whole: the question's window takes the
        // release, which would otherwise leave the tab bar pressed.
        const int clicked = tabAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || clicked < 0 || clicked == currentIndex() || !isTabEnabled(clicked)
            || !m_tabs.asksBeforeLeaving())
            return QTabBar::mousePressEvent(event);
        event->accept();
        if (m_tabs.mayLeave())
            setCurrentIndex(clicked);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        m_tabs.chooseAsked([&] { QTabBar::keyPressEvent(event); });
    }
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent *event) override
    {
        m_tabs.chooseAsked([&] { QTabBar::wheelEvent(event); });
    }
#endif

private:
    AskingTabWidget &m_tabs;
};

AskingTabWidget::AskingTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new Bar(*this));
}

void AskingTabWidget::setLeaveCheck(QWidget *page, std::function<bool()> mayLeave)
{
    m_leaveChecks.insert(page, std::move(mayLeave));
}

void AskingTabWidget::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab and Ctrl+Shift+Tab.
    chooseAsked([&] { QTabWidget::keyPressEvent(event); });
}

bool AskingTabWidget::asksBeforeLeaving() const
{
    return m_leaveChecks.contains(currentWidget());
}

bool AskingTabWidget::mayLeave()
{
    const std::function<bool()> check = m_leaveChecks.value(currentWidget());
    return !check || check();
}

void AskingTabWidget::chooseAsked(const std::function<void()> &operatorAction)
{
    if (!asksBeforeLeaving())
        return operatorAction();
    QTabBar *bar = tabBar();
    const int shown = currentIndex();
    int chosen = shown;
    {
        // Unheard, the tab bar's choice does not reach the pages: the tab
        // goes back before anything is drawn.
        const QSignalBlocker unheard(bar);
        operatorAction();
        chosen = bar->currentIndex();
        if (chosen != shown)
            bar->setCurrentIndex(shown);
    }
    if (chosen != shown && mayLeave())
        setCurrentIndex(chosen);
}

} // namespace kronivo
