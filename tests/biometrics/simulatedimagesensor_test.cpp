/*
 * Tests reading the resolution that an image file states, and the simulated readers. Those readers
 * are fed by code or by files dropped into folders under a root, found through the registered
 * class's device list, and opened and captured through the common sensor API. Deliveries arrive
 * later from the event loop, so the tests wait on what the handlers recorded. TearDown destroys
 * the sensor first, then clears the folder root and detaches every simulated reader, because the
 * readers and the class are single instances shared by all tests.
 */
#include "biometrics/images/statedresolution.h"
#include "biometrics/readers/imagesensorinfolist.h"
#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/simulated/simulatedimagesensor.h"
#include "biometrics/readers/simulated/simulatedreaders.h"
#include "biometrics/threads/eventwait.h"
#include "support/hostilefiles.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <gtest/gtest.h>

namespace {

using kronivo::SimulatedReaders;
using kronivo::WaitUntil;

// Generous: the wait ends as soon as the finger arrives, and a machine busy
// with a parallel test run can hold the event thread back for seconds.
constexpr int kDeliveryTimeoutMs = 60000;

TVLMGrayBitmap gradient(int width, int height)
{
    // Values stay below 250, so no pixel is pure white.
    TVLMGrayBitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, std::uint8_t((x * 7 + y * 13) % 250));
    return image;
}

QImage greyImage(const TVLMGrayBitmap &bitmap)
{
    // Copied row by row because QImage scan lines can be padded past the image width.
    QImage file(bitmap.Width(), bitmap.Height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(file.scanLine(y), bitmap.GetPixels().data() + y * bitmap.Width(), std::size_t(bitmap.Width()));
    return file;
}

QByteArray encoded(const QImage &image, const char *format)
{
    // If the save fails, the bytes stay empty.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The PNG without its pHYs chunk: a file that states no resolution (Qt
// always writes one).
QByteArray withoutPhys(QByteArray png)
{
    // Four bytes before the chunk type is its length field, and 21 bytes cover the length, the
    // type, the 9 data bytes and the CRC. When pHYs is absent, indexOf gives -1 and at is -5, so
    // the PNG is returned whole; at > 8 also keeps the 8-byte signature untouched.
    const qsizetype at = png.indexOf("pHYs") - 4;
    if (at > 8)
        png.remove(at, 4 + 4 + 9 + 4);
    return png;
}

TEST(StatedResolution, OnlyWhatTheFileItselfSays)
{
    QImage image(8, 8, QImage::Format_Grayscale8);
    image.fill(128);
    image.setDotsPerMeterX(22402); // 569 dpi
    image.setDotsPerMeterY(22402);
    QByteArray aspectOnly = encoded(image, "PNG");
    // The unit byte follows the chunk type and the two 4-byte per-axis values.
    aspectOnly[aspectOnly.indexOf("pHYs") + 4 + 8] = 0; // unit: none, only an aspect ratio
    QByteArray bmpWithout = encoded(image, "BMP");
    // Past the 14-byte file header, offset 24 of the info header holds the horizontal and vertical
    // pixels per metre; zeroing both 4-byte fields leaves no resolution.
    std::memset(bmpWithout.data() + 14 + 24, 0, 8);
    const struct {
        const char *title;
        QByteArray file;
        int dpi;
    } cases[] = {
        {"PNG in pixels per metre", encoded(image, "PNG"), 569},
        {"PNG without pHYs", withoutPhys(encoded(image, "PNG")), 0},
        {"PNG with an aspect ratio only", aspectOnly, 0},
        {"BMP in pixels per metre", encoded(image, "BMP"), 569},
        {"BMP stating none", bmpWithout, 0},
        {"JPEG in dots per inch", encoded(image, "JPEG"), 569},
        {"not an image", QByteArray("P5 8 8 255\n"), 0},
        {"cut short", encoded(image, "PNG").left(20), 0},
    };
    // Only files that state a physical unit give 569. A missing chunk, an aspect ratio without a
    // unit, zeroed BMP fields, a header of no tested format and a PNG cut off after 20 bytes,
    // before any pHYs, all give 0.
    for (const auto &c : cases)
        EXPECT_EQ(kronivo::StatedResolution(c.file), c.dpi) << c.title;
}

TEST(StatedResolution, AFileThatIsNoRegularFileStatesNothingAtOnce)
{
    using kronivo::test::HostileFile;
    for (const HostileFile kind : {HostileFile::Fifo, HostileFile::EndlessDevice, HostileFile::Folder}) {
        SCOPED_TRACE(kronivo::test::hostileFileName(kind));
        QTemporaryDir dir;
        const QString path = dir.filePath("touch.png");
        kronivo::test::makeHostileFile(path, kind);
        // Starting at -1 shows whether the call ran at all.
        int dpi = -1;
        ASSERT_TRUE(kronivo::test::returnsWithoutWaiting([&] { dpi = kronivo::StatedResolutionOfFile(path); }, path));
        EXPECT_EQ(dpi, 0);
    }
}

class SimulatedImageSensorTest : public ::testing::Test {
protected:
    // The simulated class is a single instance, registered afresh for each test.
    void SetUp() override { ASSERT_TRUE(RegisterImageSensorClass(&SimulatedImageSensorClass::Instance())); }
    void TearDown() override
    {
        sensor.reset();
        SimulatedReaders::Instance().SetFolderRoot({});
        for (const auto &device : SimulatedReaders::Instance().Devices())
            SimulatedReaders::Instance().Detach(device.DeviceSerial());
        UnregisterImageSensorClass(&SimulatedImageSensorClass::Instance());
    }

    // An ASSERT failure here ends only this helper, and the test body goes on.
    void openAndCapture(const QString &serial)
    {
        TVLMImageSensorInfoList devices;
        devices.Refresh();
        const TVLMImageSensorInfo *info = devices.FindBySerial(serial);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->DeviceType(), istSimulated);
        sensor = CreateImageSensor(info);
        ASSERT_NE(sensor, nullptr);
        // The handlers record event codes and images in arrival order.
        sensor->SetOnImageAcquired([this](TVLMImageSensor *, const TVLMImageSensorBuffer &image) {
            heard << QStringLiteral("image");
            images.push_back(image);
        });
        sensor->SetOnSensorEvent([this](TVLMImageSensor *, int code) { heard << QString::number(code); });
        ASSERT_TRUE(sensor->StartCapture());
    }

    std::unique_ptr<TVLMImageSensor> sensor;
    QStringList heard;
    std::vector<TVLMImageSensorBuffer> images;
};

TEST_F(SimulatedImageSensorTest, CodeFedFingerArrivesAndTheReaderSurvivesAReplug)
{
    auto &readers = SimulatedReaders::Instance();
    ASSERT_TRUE(readers.Attach("SIM-0001", {}, 500));
    EXPECT_FALSE(readers.Attach("sim0001")); // the same reader by the serial rule
    openAndCapture("SIM-0001");

    const TVLMGrayBitmap finger = gradient(12, 8);
    ASSERT_TRUE(readers.Feed("SIM-0001", finger));
    EXPECT_TRUE(heard.isEmpty()); // delivered from the event loop, not inside Feed
    ASSERT_TRUE(WaitUntil([&] { return heard.contains("1"); }, kDeliveryTimeoutMs));
    EXPECT_EQ(heard, QStringList({"0", "image", "1"}));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0] == finger);
    // The 500 is the DPI passed to Attach.
    EXPECT_EQ(images[0].DPI(), 500);

    readers.Detach("SIM-0001");
    EXPECT_FALSE(sensor->IsOpened());
    EXPECT_EQ(sensor->State(), TVLMImageSensor::kStateWaitingForDevice);
    // A detached reader takes no more fingers.
    EXPECT_FALSE(readers.Feed("SIM-0001", finger));

    // Reattaching reopens the waiting sensor without any call on the sensor.
    ASSERT_TRUE(readers.Attach("SIM-0001"));
    ASSERT_TRUE(sensor->IsOpened());
    heard.clear();
    ASSERT_TRUE(readers.Feed("SIM-0001", finger));
    EXPECT_TRUE(WaitUntil([&] { return heard.contains("1"); }, kDeliveryTimeoutMs));
    EXPECT_EQ(images.size(), 2u);
}

TEST_F(SimulatedImageSensorTest, FingerQueuedBeforeStopCaptureIsNotDelivered)
{
    auto &readers = SimulatedReaders::Instance();
    ASSERT_TRUE(readers.Attach("SIM-0002"));
    openAndCapture("SIM-0002");
    ASSERT_TRUE(readers.Feed("SIM-0002", gradient(4, 4)));
    sensor->StopCapture();
    bool flushed = false;
    // This call is queued after the feed and the stop; once it has run, the test expects nothing
    // to have been heard.
    QMetaObject::invokeMethod(
        &readers, [&] { flushed = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(WaitUntil([&] { return flushed; }, kDeliveryTimeoutMs));
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(SimulatedImageSensorTest, FolderDevicesTakeDroppedImageFiles)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("front-desk"));
    const QString deviceFolder = QDir(root.path()).filePath("front-desk");
    // A file lying there before the reader is seen is no finger.
    QImage old(5, 5, QImage::Format_Grayscale8);
    old.fill(0);
    ASSERT_TRUE(old.save(QDir(deviceFolder).filePath("old.png")));

    auto &readers = SimulatedReaders::Instance();
    readers.SetFolderRoot(root.path());
    // Once the root is set, the subfolder appears as a reader, and the device list finds it under
    // FRONTDESK.
    ASSERT_NE(readers.Find("front-desk"), nullptr);
    openAndCapture("FRONTDESK");

    const TVLMGrayBitmap finger = gradient(20, 10);
    QImage file = greyImage(finger);
    file.setDotsPerMeterX(22402); // 569 dpi, as the file says
    file.setDotsPerMeterY(22402);
    ASSERT_TRUE(file.save(QDir(deviceFolder).filePath("finger.png")));

    ASSERT_TRUE(WaitUntil([&] { return heard.contains("1"); }, kDeliveryTimeoutMs));
    // Only one image arrives: old.png, which was there before the reader was seen, is not
    // delivered.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0] == finger);
    EXPECT_EQ(images[0].DPI(), 569);

    // A file that states nothing is read at the reader's resolution, not
    // at a screen's 96 dpi.
    QFile bare(QDir(deviceFolder).filePath("bare.png"));
    ASSERT_TRUE(bare.open(QIODevice::WriteOnly));
    bare.write(withoutPhys(encoded(greyImage(finger), "PNG")));
    bare.close();
    ASSERT_TRUE(WaitUntil([&] { return images.size() == 2; }, kDeliveryTimeoutMs));
    EXPECT_TRUE(images[1] == finger);
    EXPECT_EQ(images[1].DPI(), SimulatedReaders::kDefaultDpi);

    // Whoever may copy images into the folder may put a pipe or a device
    // there too: refused, and the next finger arrives as before.
    kronivo::test::makeHostileFile(QDir(deviceFolder).filePath("pipe.png"), kronivo::test::HostileFile::Fifo);
    kronivo::test::makeHostileFile(QDir(deviceFolder).filePath("zero.png"), kronivo::test::HostileFile::EndlessDevice);
    kronivo::test::FifoWatchdog watchdog(QDir(deviceFolder).filePath("pipe.png"));
    // The third image arrives only if the reader gets past both hostile files.
    ASSERT_TRUE(file.save(QDir(deviceFolder).filePath("again.png")));
    ASSERT_TRUE(WaitUntil([&] { return images.size() == 3; }, kDeliveryTimeoutMs));
    EXPECT_FALSE(watchdog.released()) << "the reader waited on the pipe";

    // Taking the folder away unplugs the reader.
    ASSERT_TRUE(QDir(deviceFolder).removeRecursively());
    // Waits until the sensor sees the removal and closes.
    ASSERT_TRUE(WaitUntil([&] { return !sensor->IsOpened(); }, kDeliveryTimeoutMs));
    EXPECT_EQ(sensor->State(), TVLMImageSensor::kStateWaitingForDevice);
}

} // namespace
