// The tab widget that asks its page before another tab is taken: every way
// the operator takes a tab asks once, while the page asked is still the one
// in front; a page that refuses stays there with its tab, and the other page
// is never shown; a page that agrees is left for the tab taken.
#include "ui/forms/askingtabwidget.h"

#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(AskingTabWidget, EachWayToAnotherTabAsksThePageInFront)
{
    const auto wheelDown = [](QTabBar *bar) {
        const QPointF at = bar->tabRect(0).center();
        QWheelEvent wheel(at, bar->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    };
    const struct {
        const char *name;
        std::function<void(QTabBar *)> take;
    } ways[] = {
        {"click", [](QTabBar *bar) { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center()); }},
        {"Ctrl+Tab", [](QTabBar *bar) { QTest::keyClick(bar, Qt::Key_Tab, Qt::ControlModifier); }},
        {"Ctrl+Shift+Tab", [](QTabBar *bar) { QTest::keyClick(bar, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Right", [](QTabBar *bar) { QTest::keyClick(bar, Qt::Key_Right); }},
        {"wheel", wheelDown},
    };
    for (const auto &way : ways)
        for (const bool agrees : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (agrees ? ", agreed" : ", refused"));
            kronivo::AskingTabWidget tabs;
            auto *asked = new QLabel(QStringLiteral("entries"));
            auto *other = new QLabel(QStringLiteral("other"));
            tabs.addTab(asked, QStringLiteral("Entries"));
            tabs.addTab(other, QStringLiteral("Other"));
            int questions = 0;
            bool inFrontWhileAsked = true;
            tabs.setLeaveCheck(asked, [&] {
                ++questions;
                inFrontWhileAsked = inFrontWhileAsked && tabs.tabBar()->currentIndex() == 0 && asked->isVisible()
                                    && !other->isVisible();
                return agrees;
            });
            tabs.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
            way.take(tabs.tabBar());
            EXPECT_EQ(questions, 1);
            EXPECT_TRUE(inFrontWhileAsked) << "the other tab is not shown before the answer";
            EXPECT_EQ(tabs.currentWidget(), agrees ? other : asked);
            EXPECT_EQ(tabs.tabBar()->currentIndex(), tabs.currentIndex()) << "the tab bar shows the page in front";
            EXPECT_EQ(other->isVisible(), agrees);
        }
}

} // namespace
