// The wait cursor over bursts of commands.
#include "dataset/connection/dbconnsbusy.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>

#include <gtest/gtest.h>

namespace {

using kronivo::BusyCursorShape;

// Test double for IBusyCursor. It keeps every shape in the order it was set, so a test can spot a
// Default between two Waits (flicker) and count how many restores happened.
struct RecordingCursor : kronivo::IBusyCursor {
    QList<BusyCursorShape> shapes;
    void setCursorShape(BusyCursorShape shape) override { shapes << shape; }
};

// Runs the event loop until the cursor shows `shape` last, or the limit
// passes (a minute by default: a busy machine may run the restore late).
qint64 msUntil(RecordingCursor &cursor, BusyCursorShape shape, int limitMs = 60000)
{
    // The loop polls with processEvents, waiting up to 10 ms per pass, so the delayed restore
    // timer gets a chance to fire. The returned time is the limit or more when the shape never
    // showed last.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limitMs && (cursor.shapes.isEmpty() || cursor.shapes.last() != shape))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return clock.elapsed();
}

// Three scopes run one after another with no gap. Each one ends before the next begins, yet the
// cursor must go to Wait once and must not show Default until the restore delay has run out.
TEST(BusyCursor, BurstKeepsTheWaitCursorAndRestoresAfterTheDelay)
{
    RecordingCursor cursor;
    kronivo::BusyCursor busy(&cursor);
    for (int i = 0; i < 3; ++i) {
        kronivo::BusyScope command(&busy);
        EXPECT_TRUE(busy.IsBusy());
    }
    EXPECT_FALSE(busy.IsBusy());
    // A Default recorded as soon as a scope ends would make the cursor flick back between
    // commands.
    EXPECT_FALSE(cursor.shapes.contains(BusyCursorShape::Default)) << "flickered";
    EXPECT_EQ(cursor.shapes.value(0), BusyCursorShape::Wait);

    // The restore must wait for kBusyCursorRestoreDelayMs. The 10 ms slack allows the timer to
    // fire slightly early as measured by this clock.
    EXPECT_GE(msUntil(cursor, BusyCursorShape::Default), kronivo::kBusyCursorRestoreDelayMs - 10);
    EXPECT_EQ(cursor.shapes.count(BusyCursorShape::Default), 1);
}

// Nested Begin/End calls must show Wait only once. The last End only schedules the restore, so a
// Begin that comes before the delay has run out must cancel it.
TEST(BusyCursor, NestedCommandsShowTheCursorOnceAndACommandCancelsThePendingRestore)
{
    RecordingCursor cursor;
    kronivo::BusyCursor busy(&cursor);
    busy.BeginBusy();
    busy.BeginBusy();
    busy.EndBusy();
    EXPECT_TRUE(busy.IsBusy());
    busy.EndBusy();
    busy.BeginBusy(); // before the restore delay ran out
    // Waits three restore delays. The call is expected to run out its whole limit, because Default
    // must never appear while the new command is busy.
    msUntil(cursor, BusyCursorShape::Default, 3 * kronivo::kBusyCursorRestoreDelayMs);
    EXPECT_FALSE(cursor.shapes.contains(BusyCursorShape::Default));
    busy.EndBusy();
    msUntil(cursor, BusyCursorShape::Default);
    EXPECT_EQ(cursor.shapes.count(BusyCursorShape::Default), 1) << "restored after the last command";
}

// An EndBusy with no command open must leave the count at zero. The next BeginBusy then still
// makes the cursor busy and shows Wait.
TEST(BusyCursor, UnmatchedEndDoesNotSwallowTheNextCommand)
{
    RecordingCursor cursor;
    kronivo::BusyCursor busy(&cursor);
    busy.EndBusy();
    busy.BeginBusy();
    EXPECT_TRUE(busy.IsBusy());
    EXPECT_EQ(cursor.shapes.last(), BusyCursorShape::Wait);
    busy.EndBusy();
}

} // namespace
