// The sound played for each outcome, and key codes typed on the main screen.
#include "doorpostfixture.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/outputs/soundplayer.h"
#include "doorpost/outputs/timeiosounddisplaypeer.h"
#include "doorpost/punchroad/controller/timeiocontroller.h"
#include "doorpost/punchroad/inputs/timeiokeycodeinputpeer.h"
#include "doorpost/punchroad/peers/timeioinput.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/storage/gatelogdatastorage.h"
#include "doorpost/screen/frmgetkeycode.h"
#include "doorpost/screen/keycodebox.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

namespace kronivo::test {
namespace {

// Adds nothing to DoorpostTest; the test relies on the fixture for homeFolder() and
// SetSoundPlayer().
class SoundTest : public DoorpostTest {};

// One display peer is fed a table of process results, and each case checks which sound item's path
// the silent player recorded, or that none was recorded.
TEST_F(SoundTest, EachOutcomePlaysItsItemAndATouchThatStoresNothingNeverSoundsIn)
{
    auto config = zu::create<TVLMGatelogConfig>();
    // Item i plays "<i>.wav" from the data folder (a name without a folder).
    for (int i = 0; i < 7; ++i) {
        const QString name = QStringLiteral("%1.wav").arg(i);
        // Writes an empty file so item i's file exists in the data folder; the closing case shows
        // that a missing file plays nothing, so without these files every case would expect a
        // sound and get none.
        QFile(QDir(homeFolder()).filePath(name)).open(QIODevice::WriteOnly);
        config->Sounds()->GetSound(i)->FileName = name;
    }
    auto silent = std::make_unique<SilentSoundPlayer>();
    // A raw pointer is kept for reading Played() after ownership moves into SetSoundPlayer; it is
    // used only until SetSoundPlayer(nullptr) at the end.
    SilentSoundPlayer *player = silent.get();
    SetSoundPlayer(std::move(silent));
    TVLMTimeIOSoundDisplayPeer peer;
    // The configuration must reach the peer before any OnResult, since the item file names come
    // from it.
    peer.SetConfig(config.get());

    using enum kronivo::PunchStored;
    // kNothingTried is -1, which is not one of the storage statuses named beside it, and stands
    // for results where no store was attempted.
    constexpr int kNothingTried = -1, kStored = TGatelogDataStorage::ssStored, kRefused = TGatelogDataStorage::ssRefused,
                  kUnavailable = TGatelogDataStorage::ssUnavailable;
    // Each row builds one result; "cached in" shows that an unavailable store still plays item 0
    // when the punch was cached, while "database and cache failed" falls to item 3.
    const struct {
        const char *what;
        bool found, badSample;
        int storeStatus;
        bool cached;
        kronivo::PunchStored storedFlag;
        int expected; // the item played, -1 none
    } cases[] = {
        {"stored in", true, false, kStored, false, In, 0},
        {"stored out", true, false, kStored, false, Out, 1},
        {"not found", false, false, kNothingTried, false, In, 2},
        {"stored as neither", true, false, kStored, false, Neither, 3},
        {"stored as automatic", true, false, kStored, false, kronivo::storedAs(kronivo::PunchInOut::Automatic), 3},
        {"no attendance: nothing stored", true, false, kNothingTried, false, In, 3},
        {"database and cache failed", true, false, kUnavailable, false, In, 3},
        {"bad sample", false, true, kNothingTried, false, In, 4},
        {"duplicate", true, false, kRefused, false, Duplicate, 6},
        {"cached in", true, false, kUnavailable, true, In, 0},
        {"unknown flag", true, false, kStored, false, kronivo::punchStoredOf(9), -1},
    };
    for (const auto &c : cases) {
        TVLMTimeIOProcessResult result;
        result.Found = c.found;
        result.BadSample = c.badSample;
        result.StoreStatus = c.storeStatus;
        result.Cached = c.cached;
        result.Punch().SetStoredFlag(kronivo::codeOf(c.storedFlag));
        // Played() grows across all cases, so its size before the call lets mid(before) keep only
        // what this OnResult played; with 3 paths already recorded, mid(3) holds just the new one.
        const qsizetype before = player->Played().size();
        peer.OnResult(result);
        const QStringList played = player->Played().mid(before);
        if (c.expected < 0)
            EXPECT_TRUE(played.isEmpty()) << c.what;
        else
            EXPECT_EQ(played, QStringList{QDir(homeFolder()).filePath(QStringLiteral("%1.wav").arg(c.expected))}) << c.what;
    }

    // A missing file plays nothing.
    config->Sounds()->GetSound(0)->FileName = QStringLiteral("absent.wav");
    // Re-applies the configuration so the peer takes up the changed file name of item 0 before the
    // next result.
    peer.ApplyConfig();
    TVLMTimeIOProcessResult in;
    in.Found = true;
    in.StoreStatus = 0;
    const qsizetype before = player->Played().size();
    peer.OnResult(in);
    EXPECT_EQ(player->Played().size(), before);
    // Clears the global player so later tests do not play into this one; `player` must not be used
    // after this.
    SetSoundPlayer(nullptr);
}

class KeyCodeTest : public DoorpostTest {};

TEST_F(KeyCodeTest, TypedCodesAreSubmittedInCapitalsAndEmptyOrCancelledOnesAreNot)
{
    // The watcher's hook records the key code of every input that starts the punch road, so
    // `submitted` lists exactly the codes the peer handed to the controller.
    TVLMTimeIOController controller;
    QStringList submitted;
    TVLMTimeIODisplayPeer watcher;
    watcher.SetInputStartedHook([&](TVLMTimeIODisplayPeer *, TVLMTimeIOInput &input) { submitted << input.KeyCode(); });
    controller.AddDisplayPeer(&watcher);
    auto config = zu::create<TVLMGatelogConfig>();
    config->InputDevices()->KeyboardDeviceName = QStringLiteral("Front desk keypad");
    TVLMTimeIOKeycodeInputPeer peer;
    auto box = std::make_unique<KeyCodeBox>(nullptr);
    // The box is moved into the peer; `codes` keeps a raw pointer to reach its dialog while the
    // peer owns it.
    KeyCodeBox *codes = box.get();
    peer.SetPrompt(std::move(box));
    peer.SetController(&controller);
    // The device name check on the next line shows that the configuration set on the controller
    // reached the key-code peer.
    controller.SetConfig(config.get());
    EXPECT_EQ(peer.DeviceName(), QStringLiteral("Front desk keypad"));

    // What the employee types into the box, then how it ends.
    auto typeThen = [&](const QString &text, Qt::Key end, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // AskForCode shows the dialog and does not return until it closes, so the typing is queued
        // on a zero-delay timer that runs inside that wait; text, end and mods are copied because
        // the lambda runs after typeThen's parameters might be gone.
        QTimer::singleShot(0, [&, text, end, mods] {
            TfrmGetKeyCode *box = codes->Dialog();
            // An ASSERT here leaves only this lambda, not the test.
            ASSERT_TRUE(box && box->isVisible());
            QTest::keyClicks(box->CodeEdit(), text);
            QTest::keyClick(box->CodeEdit(), end, mods);
            // If the end key did not close the box, it is cancelled so that AskForCode returns.
            if (box->isVisible())
                box->Cancel(); // the case failed; do not hang
        });
        peer.AskForCode();
    };
    // " ab12 " is trimmed and capitalised to "AB12"; blanks only are empty and not submitted;
    // Escape and Ctrl+G close the box without submitting, so only AB12 arrives.
    typeThen(QStringLiteral(" ab12 "), Qt::Key_Return);
    typeThen(QStringLiteral("   "), Qt::Key_Return);
    typeThen(QStringLiteral("C3"), Qt::Key_Escape);
    typeThen(QStringLiteral("D4"), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(submitted, QStringList{QStringLiteral("AB12")});

    // Another input while the box is open cancels the typing.
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(codes->Dialog()->CodeEdit(), QStringLiteral("E5"));
        // A code arriving from elsewhere while the box is open is submitted, and the half-typed
        // "E5" is dropped from the edit, as the checks below show.
        peer.SubmitCode(QStringLiteral("F6")); // stands for a finger on a reader
    });
    peer.AskForCode();
    EXPECT_EQ(submitted, (QStringList{QStringLiteral("AB12"), QStringLiteral("F6")}));
    EXPECT_TRUE(codes->Dialog()->CodeEdit()->text().isEmpty());
}

} // namespace
} // namespace kronivo::test
