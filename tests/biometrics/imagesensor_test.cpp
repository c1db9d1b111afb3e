/*
 * Exercises the image sensor base class through a reader class whose attached devices are a vector
 * the test edits, and through a sensor that counts the driver calls it receives. SetUp registers
 * that class with one attached reader before each fixture test, and TearDown unregisters it. plug
 * edits the vector and then tells the class's monitor, which is how unplug and replug reach an
 * open sensor. The tests cover the open and capture-wish rules, hotplug reopening, cross-thread
 * delivery, cropping before flipping, listener order, sensor creation by type, captions, serial
 * matching and the manager's copy of its info.
 */
#include "biometrics/readers/imagesensor.h"
#include "biometrics/readers/imagesensorclass.h"
#include "biometrics/readers/imagesensormanager.h"
#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/readerdrivers.h"
#include "biometrics/readers/readerserial.h"
#include "biometrics/threads/eventwait.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtCore/QTranslator>
#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A type value served only by this test's class; the creation test casts a different value to get
// a type that no registered class serves.
constexpr auto kFakeType = static_cast<TVLMImageSensorType>(90);

// A reader class whose "attached devices" are a list the test edits.
class FakeSensorClass : public ImageSensorClass {
public:
    QString ClassName() const override { return QStringLiteral("FakeSensor"); }
    TVLMImageSensorType DeviceType() const override { return kFakeType; }
    QString Caption() const override { return QStringLiteral("Fake reader"); }
    std::unique_ptr<TVLMImageSensor> CreateSensor() override;
    // Appends one entry per attached pair, in vector order, each with this class's type and 500
    // DPI; several pairs with one serial are all listed.
    void EnumerateDevices(TVLMImageSensorInfoList &list) override
    {
        for (const auto &[serial, id] : attached) {
            auto *info = list.AddNew();
            info->SetDeviceType(kFakeType);
            info->SetDeviceSerial(serial);
            info->SetDeviceID(id);
            info->SetDPI(500);
        }
    }
    // Builds info for any serial, attached or not, so tests can ask to open a missing reader;
    // matching here is exact, and with no match the ID stays unset.
    TVLMImageSensorWritableInfo device(const QString &serial) const
    {
        TVLMImageSensorWritableInfo info;
        info.SetDeviceType(kFakeType);
        info.SetDeviceSerial(serial);
        for (const auto &[s, id] : attached)
            if (s == serial)
                info.SetDeviceID(id);
        info.SetDPI(500);
        return info;
    }

    // Serial and ID of each reader the class reports; SetUp, plug and some tests edit it directly.
    std::vector<std::pair<QString, qint64>> attached;
    // When true, IsConnected reports false even after ConnectByInfo has found the device.
    bool silentConnect = false;
};

class FakeSensor : public TVLMImageSensor {
public:
    explicit FakeSensor(FakeSensorClass &c)
        : TVLMImageSensor(c)
        , m_class(c)
    {}
    // Closing here, before the base destructor runs, still dispatches to this class's overrides.
    ~FakeSensor() override { Close(); }

    // One touch on the reader as a real driver reports it.
    void touch(const TVLMGrayBitmap &image)
    {
        // capturing is checked only once, so a listener that stops capture midway must be silenced
        // by the base class, as the listener test expects.
        if (!capturing)
            return;
        DoSensorEvent(secFingerTouch);
        TVLMImageSensorBuffer buffer(image);
        DoImageAcquired(buffer);
        DoSensorEvent(secImageReady);
    }

    int starts = 0;
    int stops = 0;
    int disconnects = 0;
    bool capturing = false;
    QStringList connectedSerials;
    std::function<void()> duringConnect; // what the event loop serves while the driver connects

protected:
    bool ConnectByInfo(const TVLMImageSensorInfo &info) override
    {
        // The callback is cleared before it runs, so an open that it triggers from inside does not
        // run it a second time.
        if (duringConnect)
            std::exchange(duringConnect, nullptr)();
        // Like a real driver: the device is looked up by its serial.
        const bool found = std::any_of(m_class.attached.begin(), m_class.attached.end(),
                                       [&](const auto &d) { return SameSerial(d.first, info.DeviceSerial()); });
        if (found)
            connectedSerials << info.DeviceSerial();
        return found;
    }
    // Reports the class flag rather than whether ConnectByInfo succeeded; the silent-device test
    // expects Open to fail and DoDisconnect to run once when this is false.
    bool IsConnected() const override { return !m_class.silentConnect; }
    void DoDisconnect() override
    {
        ++disconnects;
        capturing = false;
    }
    bool DoStartCapture() override
    {
        ++starts;
        capturing = true;
        return true;
    }
    bool DoStopCapture() override
    {
        ++stops;
        capturing = false;
        return true;
    }

private:
    FakeSensorClass &m_class;
};

std::unique_ptr<TVLMImageSensor> FakeSensorClass::CreateSensor()
{
    return std::make_unique<FakeSensor>(*this);
}

class ImageSensorTest : public ::testing::Test {
protected:
    // An ASSERT failure in SetUp ends the test before its body runs.
    void SetUp() override
    {
        cls.attached = {{"{0A1B-2C3D}", 11}};
        ASSERT_TRUE(RegisterImageSensorClass(&cls));
    }
    void TearDown() override { UnregisterImageSensorClass(&cls); }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a function that returns
    // void.
    std::unique_ptr<FakeSensor> openedSensor(bool capture)
    {
        auto sensor = std::make_unique<FakeSensor>(cls);
        EXPECT_TRUE(sensor->Open(cls.device("{0A1B-2C3D}")));
        if (capture) {
            EXPECT_TRUE(sensor->StartCapture());
        }
        return sensor;
    }
    // Removal erases every attached entry that matches the serial or the ID, and arrival appends
    // one entry. The monitor gets the info as passed, so an empty serial reaches it empty while
    // the vector records the default serial, which the driver lookup can still find.
    void plug(bool removed, const QString &serial, qint64 id)
    {
        TVLMImageSensorWritableInfo info;
        info.SetDeviceType(kFakeType);
        info.SetDeviceSerial(serial);
        info.SetDeviceID(id);
        if (removed) {
            cls.attached.erase(std::remove_if(cls.attached.begin(), cls.attached.end(),
                                              [&](const auto &d) { return d.first == serial || d.second == id; }),
                               cls.attached.end());
        } else {
            cls.attached.push_back({serial.isEmpty() ? QStringLiteral("{0A1B-2C3D}") : serial, id});
        }
        GetImageSensorMonitor(&cls)->DoDeviceChange(removed, info);
    }

    FakeSensorClass cls;
};

TEST_F(ImageSensorTest, OpenAndCaptureWishFollowTheirRules)
{
    // Each step: operation, expected result, expected starts of the driver.
    struct Step {
        char op; // O open, C close, S start, T stop
        bool result;
        int starts;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    // Traced: in the second case the first start fails but is remembered, so the start after
    // opening also fails and starts nothing until a stop clears the wish. In the last case the
    // wish does not survive Close, so the reopened sensor needs a new start, which is the driver's
    // second.
    const Case cases[] = {
        {"start after open", {{'O', true, 0}, {'S', true, 1}, {'S', false, 1}}},
        {"start before open keeps the wish but starts nothing",
         {{'S', false, 0}, {'O', true, 0}, {'S', false, 0}, {'T', true, 0}, {'S', true, 1}}},
        {"stop while closed clears the wish", {{'S', false, 0}, {'T', false, 0}, {'O', true, 0}, {'S', true, 1}}},
        {"close stops capture", {{'O', true, 0}, {'S', true, 1}, {'C', true, 1}, {'O', true, 1}, {'S', true, 2}}},
    };
    for (const Case &c : cases) {
        // A new sensor for each case keeps the counters at zero.
        FakeSensor sensor(cls);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step &step = c.steps[i];
            bool result = false;
            switch (step.op) {
            case 'O': result = sensor.Open(cls.device("{0A1B-2C3D}")); break;
            case 'C': result = sensor.Close(); break;
            case 'S': result = sensor.StartCapture(); break;
            case 'T': result = sensor.StopCapture(); break;
            }
            EXPECT_EQ(result, step.result) << c.name << ", step " << i;
            EXPECT_EQ(sensor.starts, step.starts) << c.name << ", step " << i;
        }
    }
}

TEST_F(ImageSensorTest, OpenFailsForAMissingOrSilentDevice)
{
    FakeSensor sensor(cls);
    // "FFFF" is not attached, so the lookup fails before any connect and LastError carries that
    // exact text.
    EXPECT_FALSE(sensor.Open(cls.device("FFFF")));
    EXPECT_FALSE(sensor.IsOpened());
    EXPECT_EQ(sensor.LastError(), "Device not found");

    // A connection that will never report a finger is a failed open, and the
    // half-made connection is taken down again.
    cls.silentConnect = true;
    EXPECT_FALSE(sensor.Open(cls.device("{0A1B-2C3D}")));
    EXPECT_FALSE(sensor.IsOpened());
    EXPECT_EQ(sensor.disconnects, 1);
    EXPECT_FALSE(sensor.LastError().isEmpty());
}

TEST_F(ImageSensorTest, UnplugAndReplugReopensByTheRememberedSerialAndRestartsCapture)
{
    auto sensor = openedSensor(true);

    // Unplugging stops the driver capture once and leaves the sensor waiting for the device rather
    // than closed for good.
    plug(true, "{0A1B-2C3D}", 11);
    EXPECT_FALSE(sensor->IsOpened());
    EXPECT_EQ(sensor->State(), TVLMImageSensor::kStateWaitingForDevice);
    EXPECT_EQ(sensor->stops, 1);

    // Another reader arriving is not ours.
    plug(false, "FFFF", 12);
    EXPECT_FALSE(sensor->IsOpened());

    // The driver names the arrival by a new ID and no serial: the reader
    // reopens with its remembered info, serial included.
    plug(false, QString(), 13);
    // Entry 13 is stored under the default serial, so the lookup by the remembered serial finds
    // it; starts reaches 2 because the capture wish outlived the unplug.
    ASSERT_TRUE(sensor->IsOpened());
    EXPECT_EQ(sensor->connectedSerials.last(), "{0A1B-2C3D}");
    EXPECT_EQ(sensor->State(), TVLMImageSensor::kStateIdle);
    EXPECT_TRUE(sensor->CaptureRequested());
    EXPECT_EQ(sensor->starts, 2);
}

TEST_F(ImageSensorTest, AnArrivalServedWhileOpeningDoesNotOpenTwice)
{
    auto sensor = openedSensor(true);
    plug(true, "{0A1B-2C3D}", 11);
    // The second arrival is served in the middle of the reopen's connect, and exactly one reopen
    // must follow.
    sensor->duringConnect = [&] { plug(false, "{0A1B-2C3D}", 14); };
    plug(false, "{0A1B-2C3D}", 13);
    EXPECT_TRUE(sensor->IsOpened());
    EXPECT_EQ(sensor->connectedSerials.size(), 2); // the first open and one reopen
    EXPECT_EQ(sensor->starts, 2);
}

TEST_F(ImageSensorTest, RemovalOfAnotherReaderLeavesThisOneOpen)
{
    auto sensor = openedSensor(true);
    // The entry is added first so that plug has something to erase.
    cls.attached.push_back({"FFFF", 12});
    plug(true, "FFFF", 12);
    EXPECT_TRUE(sensor->IsOpened());
    EXPECT_TRUE(sensor->capturing);
}

TEST_F(ImageSensorTest, ReplugWithoutCaptureReopensWithoutStartingIt)
{
    auto sensor = openedSensor(false);
    plug(true, "{0A1B-2C3D}", 11);
    // The arrival's serial differs in case and punctuation but matches under SameSerial, so the
    // lookup by the remembered serial still finds it.
    plug(false, "0a1b2c3d", 13);
    EXPECT_TRUE(sensor->IsOpened());
    EXPECT_FALSE(sensor->CaptureRequested());
    EXPECT_EQ(sensor->starts, 0);
}

TEST_F(ImageSensorTest, PlugAndPlayFromADriverThreadReachesListenersOnTheUserInterfaceThread)
{
    auto sensor = openedSensor(true);
    QThread *heardOn = nullptr;
    auto monitor = GetImageSensorMonitor(&cls);
    sensor->MonitorHandler()->SetCallback([&](TVLMImageSensor *, TVLMImageSensorMonitor *, bool, const TVLMImageSensorInfo &) {
        heardOn = QThread::currentThread();
    });

    // The removal notice comes from a plain std::thread, as a driver callback would.
    std::thread driverThread([&] {
        TVLMImageSensorWritableInfo info;
        info.SetDeviceSerial("{0A1B-2C3D}");
        monitor->DoDeviceChange(true, info);
    });
    driverThread.join();
    // After join the callback still has not run, so it did not run inside DoDeviceChange on the
    // driver thread.
    EXPECT_EQ(heardOn, nullptr); // not on the driver thread
    // Waits up to 60000 ms for the delivery.
    ASSERT_TRUE(kronivo::WaitUntil([&] { return heardOn != nullptr; }, 60000));
    EXPECT_EQ(heardOn, QCoreApplication::instance()->thread());
}

TEST_F(ImageSensorTest, ImagesAreCroppedBeforeTheyAreFlipped)
{
    // One row 10 20 30 255: trimming first leaves 10 20 30; flipping first
    // would leave nothing to trim.
    TVLMGrayBitmap row(4, 1);
    row.GetPixels() = {10, 20, 30, 255};
    struct Case {
        const char *name;
        int cropMode;
        QRect rect;
        int flipMode;
        std::vector<std::uint8_t> expected;
    };
    // Traced: trimming drops the 255 column and leaves 10 20 30, and mirroring or turning a single
    // row both reverse it. The rectangle keeps columns 1 to 3, which is 20 30 255, and mirroring
    // gives 255 30 20.
    const Case cases[] = {
        {"trim, then mirror", cmTrimWhiteMargins, {}, fmMirrorRows, {30, 20, 10}},
        {"trim, then turn", cmTrimWhiteMargins, {}, fmTurnHalf, {30, 20, 10}},
        {"rectangle, then mirror", cmRectangle, QRect(1, 0, 3, 1), fmMirrorRows, {255, 30, 20}},
    };
    for (const Case &c : cases) {
        auto sensor = openedSensor(true);
        sensor->SetCropEnabled(true);
        sensor->SetCropMode(c.cropMode);
        sensor->SetCropRect(c.rect);
        sensor->SetFlipEnabled(true);
        sensor->SetFlipMode(c.flipMode);
        TVLMImageSensorBuffer seen;
        sensor->SetOnImageAcquired([&](TVLMImageSensor *, const TVLMImageSensorBuffer &b) { seen = b; });
        sensor->touch(row);
        EXPECT_EQ(seen.GetPixels(), c.expected) << c.name;
        // The 500 DPI comes from the device info that Open was given.
        EXPECT_EQ(seen.DPI(), 500) << c.name;
    }
}

TEST_F(ImageSensorTest, ListenersHearTouchImageAndReadyInOrderAndNothingAfterStop)
{
    auto sensor = openedSensor(true);
    QStringList heard;
    sensor->SetOnImageAcquired([&](TVLMImageSensor *, const TVLMImageSensorBuffer &) { heard << "first:image"; });
    sensor->SetOnSensorEvent([&](TVLMImageSensor *, int code) { heard << QStringLiteral("first:%1").arg(code); });
    sensor->GetEventHandlers().Add([&](TVLMImageSensor *, const TVLMImageSensorBuffer &) { heard << "listener:image"; },
                                   [&](TVLMImageSensor *, int code) { heard << QStringLiteral("listener:%1").arg(code); });
    TVLMGrayBitmap image(2, 2);
    sensor->touch(image);
    // Each event reaches the SetOn handler before the added listener; the codes heard as 0 and 1
    // are the touch and ready events that touch sends around the image.
    EXPECT_EQ(heard, QStringList({"first:0", "listener:0", "first:image", "listener:image", "first:1", "listener:1"}));

    // A driver that still has an image in flight when capture stops.
    heard.clear();
    sensor->StopCapture();
    TVLMImageSensorBuffer late(image);
    sensor->DoSensorEvent(secFingerTouch);
    sensor->DoImageAcquired(late);
    EXPECT_TRUE(heard.isEmpty());

    // A listener that stops capture mid-delivery silences the rest.
    sensor->StartCapture();
    heard.clear();
    sensor->SetOnSensorEvent([&](TVLMImageSensor *s, int code) {
        heard << QStringLiteral("first:%1").arg(code);
        s->StopCapture();
    });
    sensor->touch(image);
    // After the stop, neither the added listener nor the image and ready events that touch still
    // sends are heard.
    EXPECT_EQ(heard, QStringList({"first:0"}));
}

TEST_F(ImageSensorTest, ReconnectReopensAndRestoresCapture)
{
    FakeSensor closed(cls);
    // A sensor that was never opened has no info to reconnect with.
    EXPECT_FALSE(closed.Reconnect());

    auto sensor = openedSensor(true);
    ASSERT_TRUE(sensor->Reconnect());
    EXPECT_TRUE(sensor->IsOpened());
    EXPECT_TRUE(sensor->capturing);
    // Two connects under the same serial: the first open and the reconnect.
    EXPECT_EQ(sensor->connectedSerials, QStringList({"{0A1B-2C3D}", "{0A1B-2C3D}"}));
}

TEST_F(ImageSensorTest, CreateImageSensorPicksTheClassByDeviceType)
{
    TVLMImageSensorWritableInfo unknown = cls.device("{0A1B-2C3D}");
    unknown.SetDeviceType(static_cast<TVLMImageSensorType>(91));
    // An unregistered type and a null info both give null.
    EXPECT_EQ(CreateImageSensor(&unknown), nullptr);
    EXPECT_EQ(CreateImageSensor(nullptr), nullptr);

    const auto attached = cls.device("{0A1B-2C3D}");
    auto opened = CreateImageSensor(&attached);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsOpened());

    const auto missing = cls.device("FFFF");
    // With the third argument true a failed open yields null; with it false the sensor comes back
    // unopened.
    EXPECT_EQ(CreateImageSensor(&missing, true, true), nullptr);
    auto kept = CreateImageSensor(&missing, true, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->IsOpened());
}

TEST(ImageSensorRegistry, AClassWhoseDriverFailsToStartStaysAbsent)
{
    class BrokenDriver : public FakeSensorClass {
    public:
        // A local subclass whose driver startup always fails.
        bool DriverStartup() override { return false; }
    } broken;
    broken.attached = {{"AB12", 1}};
    EXPECT_FALSE(RegisterImageSensorClass(&broken));
    const auto classes = RegisteredImageSensorClasses();
    EXPECT_EQ(std::count(classes.begin(), classes.end(), &broken), 0);
    TVLMImageSensorInfoList list;
    // Its attached serial must not show up in a refreshed device list either.
    list.Refresh();
    EXPECT_EQ(list.FindBySerial("AB12"), nullptr);
}

// The device dialog lists each type as its driver states it, registered or
// not, in the program's language; a class registered by other means too.
TEST_F(ImageSensorTest, EachReaderTypeReadsAsItsDriverStatesIt)
{
    EXPECT_EQ(ReaderTypeCaption(istUareU), QStringLiteral("DigitalPersona U.are.U 4000"));
    EXPECT_EQ(ReaderTypeCaption(istSimulated), QStringLiteral("เครื่องอ่านลายนิ้วมือจำลอง (Simulated)"));
    EXPECT_EQ(ReaderTypeCaption(kFakeType), QStringLiteral("Fake reader"));
    EXPECT_EQ(ReaderTypeCaption(42), QStringLiteral("42")) << "a type no driver serves reads as its number";

    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/kronivo/lang/biometrics_en.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&english));
    // Declared after english, so the guard removes the translator before english is destroyed,
    // even when an expectation fails.
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    EXPECT_EQ(ReaderTypeCaption(istSimulated), QStringLiteral("Simulated fingerprint reader"));
    EXPECT_EQ(ReaderTypeCaption(istUareU), QStringLiteral("DigitalPersona U.are.U 4000"));
}

TEST_F(ImageSensorTest, DeviceListFindsReadersBySerial)
{
    TVLMImageSensorInfoList list;
    list.Refresh();
    ASSERT_EQ(list.Count(), 1);
    // Braces, dashes and case are ignored in the match, yet a prefix or an empty serial finds
    // nothing.
    EXPECT_EQ(list.FindBySerial("0a1b2c3d"), list.GetItem(0));
    EXPECT_EQ(list.FindBySerial("0A1B"), nullptr);
    EXPECT_EQ(list.FindBySerial(""), nullptr);
}

TEST(SameSerial, OneRuleForEveryComparison)
{
    struct Case {
        const char *a;
        const char *b;
        bool same;
    };
    const Case cases[] = {
        {"{6B1C0D2E-33AF-4B7C-9D10-0E5F1A2B3C4D}", "6b1c0d2e33af4b7c9d100e5f1a2b3c4d", true},
        {"12-AB", "12ab", true},
        {"XYZ123", "123", false}, // letters beyond F still tell readers apart
        {"AB12", "AB13", false},
        {"", "", false},
        {"{-}", "", false},
    };
    // Each pair is checked in both orders. Empty serials never match, not even each other, and
    // neither does "{-}", which has no digits left.
    for (const Case &c : cases) {
        EXPECT_EQ(SameSerial(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameSerial(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
    // Only hex digits remain, so X and Z are dropped while the case of the others is kept.
    EXPECT_EQ(HexDigitsOnly("{12-ab-XZ}"), "12ab");
}

TEST_F(ImageSensorTest, ManagerKeepsItsOwnCopy)
{
    TdmImageSensorManager manager;
    auto info = std::make_unique<TVLMImageSensorWritableInfo>(cls.device("{0A1B-2C3D}"));
    // The original object is destroyed right after it is handed over; reading the serial
    // afterwards shows that the manager holds its own copy.
    manager.SetSensorInfo(info.get());
    info.reset();
    ASSERT_NE(manager.GetSensorInfo(), nullptr);
    EXPECT_EQ(manager.GetSensorInfo()->DeviceSerial(), "{0A1B-2C3D}");
    // Passing null clears the stored info.
    manager.SetSensorInfo(nullptr);
    EXPECT_EQ(manager.GetSensorInfo(), nullptr);
}

} // namespace
