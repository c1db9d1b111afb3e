// The dock manager: one form at a time in a host, the way the previous one
// leaves, and its size when a framed window becomes a docked form.
#include "ui/forms/vlmbaseform.h"
#include "ui/forms/vlmdockman.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Returns a new top-level form of the given size. The tests assert isWindow on it before docking,
// so they can tell whether docking removed the frame.
TVLMBaseForm *framedForm(int width, int height)
{
    auto *form = kronivo::makeForm<TVLMBaseForm>();
    form->resize(width, height);
    return form;
}

TEST(DockMan, FramedFormKeepsItsClientSizeAndLosesItsFrame)
{
    QWidget site;
    site.resize(500, 400);
    site.show();
    TVLMDockMan dock;
    dock.SetDockSite(&site);
    // With no alignment the host does not resize the form, so the size check only measures whether
    // the client size survived losing the frame.
    dock.DockAlign = kronivo::Align::None;
    QPointer<TVLMBaseForm> form = framedForm(300, 200);
    ASSERT_TRUE(form->isWindow());
    EXPECT_TRUE(dock.DockForm(form));
    EXPECT_FALSE(form->isWindow());
    EXPECT_EQ(form->parentWidget(), &site);
    EXPECT_EQ(form->size(), QSize(300, 200));
    EXPECT_TRUE(form->isVisible());

    // This second manager keeps its default alignment, under which the docked form must take
    // exactly the host's contentsRect.
    TVLMDockMan client;
    client.SetDockSite(&site);
    client.UndockBehavior = TVLMDockMan::uaHide;
    QPointer<TVLMBaseForm> filling = framedForm(100, 100);
    client.DockForm(filling);
    EXPECT_EQ(filling->geometry(), site.contentsRect()) << "client alignment fills the host";
}

TEST(DockMan, DockingASecondFormUndocksTheFirstByBehaviour)
{
    struct Case {
        TVLMDockMan::TVLMUndockAction action;
        bool alive;
        bool hidden;
        bool floating;
    };
    // Each row lists the undock action followed by what must hold for the first form afterwards:
    // still alive, hidden, floating. uaFree destroys it, uaClose and uaHide leave it hidden inside
    // the site, and uaFloat leaves it shown as its own window.
    const Case cases[] = {{TVLMDockMan::uaFree, false, true, false},
                          {TVLMDockMan::uaClose, true, true, false},
                          {TVLMDockMan::uaHide, true, true, false},
                          {TVLMDockMan::uaFloat, true, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.action));
        QWidget site;
        site.show();
        TVLMDockMan dock;
        dock.SetDockSite(&site);
        dock.UndockBehavior = c.action;
        QList<QWidget *> before;
        int after = 0;
        // after must equal before.size() - 1: AfterDock for the earlier form has already run, and
        // AfterDock for this one has not.
        dock.BeforeDock = [&](TVLMDockMan &, QWidget *control) {
            before << control;
            EXPECT_EQ(after, before.size() - 1) << "BeforeDock runs before the docking";
        };
        dock.AfterDock = [&](TVLMDockMan &) { ++after; };
        QPointer<TVLMBaseForm> first = framedForm(200, 100);
        QPointer<TVLMBaseForm> second = framedForm(200, 100);
        dock.DockForm(first);
        dock.DockForm(second);
        EXPECT_EQ(before, (QList<QWidget *>{first.data(), second.data()}));
        // A freed form only disappears from its QPointer once deferred deletions are delivered, so
        // this flush must come before the aliveness check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(after, 2);
        EXPECT_EQ(dock.DockedForm(), second.data());
        EXPECT_TRUE(second->isVisible());
        EXPECT_EQ(!first.isNull(), c.alive);
        if (first) {
            EXPECT_EQ(first->isHidden(), c.hidden);
            EXPECT_EQ(first->isWindow(), c.floating);
            EXPECT_EQ(first->parentWidget() == &site, !c.floating);
            // A floating form has no parent to delete it, while a hidden one still belongs to site
            // and goes with it at the end of the loop body.
            if (c.floating)
                delete first;
        }
    }
}

TEST(DockMan, RedockingFreedAndForeignControls)
{
    QWidget site;
    site.show();
    TVLMDockMan dock;
    dock.SetDockSite(&site);
    dock.UndockBehavior = TVLMDockMan::uaFree;
    // A null form is refused outright.
    EXPECT_FALSE(dock.DockForm(nullptr));

    QPointer<TVLMBaseForm> form = framedForm(100, 100);
    dock.DockForm(form);
    // Docking the form that is already docked must not treat it as the previous form and free it
    // under uaFree.
    dock.DockForm(form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form.isNull()) << "docking the docked form again must not free it";
    EXPECT_EQ(dock.DockedForm(), form.data());

    QWidget elsewhere;
    auto *foreign = new QWidget(&elsewhere);
    // Undock reports success on a widget of another host but leaves its parent unchanged.
    EXPECT_TRUE(dock.Undock(foreign));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(foreign->parentWidget(), &elsewhere) << "a control of another host is left alone";

    // Deleting the docked form directly clears DockedForm, and Undock with nothing docked still
    // returns true.
    delete form;
    EXPECT_EQ(dock.DockedForm(), nullptr) << "a freed form drops out";
    EXPECT_TRUE(dock.Undock());

    TVLMDockMan orphan;
    {
        QWidget shortLived;
        // The site is destroyed at the end of the block, so the manager must notice and report no
        // site; docking is then refused.
        orphan.SetDockSite(&shortLived);
    }
    EXPECT_EQ(orphan.DockSite(), nullptr);
    EXPECT_FALSE(orphan.DockForm(framedForm(10, 10))) << "no host, no docking";
}

} // namespace
