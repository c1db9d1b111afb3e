#include "biometrics/eventwait.h"
#include "biometrics/imagesensorinfolist.h"
#include "biometrics/imagesensorregistry.h"
#include "biometrics/simulatedimagesensor.h"
#include "biometrics/simulatedreaders.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <gtest/gtest.h>

namespace {

using kronivo::SimulatedReaders;
using kronivo::WaitUntil;

constexpr int kDeliveryTimeoutMs = 5000;

TVLMGrayBitmap gradient(int width, int height)
{
    TVLMGrayBitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, std::uint8_t((x * 7 + y * 13) % 250));
    return image;
}

class SimulatedImageSensorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RegisterImageSensorClass(&TVLMSimulatedImageSensorClass::Instance())); }
    void TearDown() override
    {
        sensor.reset();
        SimulatedReaders::Instance().SetFolderRoot({});
        for (const auto &device : SimulatedReaders::Instance().Devices())
            SimulatedReaders::Instance().Detach(device.DeviceSerial());
        UnregisterImageSensorClass(&TVLMSimulatedImageSensorClass::Instance());
    }

    void openAndCapture(const QString &serial)
    {
        TVLMImageSensorInfoList devices;
        devices.Refresh();
        const TVLMImageSensorInfo *info = devices.FindBySerial(serial);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->DeviceType(), istSimulated);
        sensor = CreateImageSensor(info);
        ASSERT_NE(sensor, nullptr);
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
    EXPECT_EQ(images[0].DPI(), 500);

    readers.Detach("SIM-0001");
    EXPECT_FALSE(sensor->IsOpened());
    EXPECT_EQ(sensor->State(), TVLMImageSensor::kStateWaitingForDevice);
    EXPECT_FALSE(readers.Feed("SIM-0001", finger));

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
    ASSERT_NE(readers.Find("front-desk"), nullptr);
    openAndCapture("FRONTDESK");

    const TVLMGrayBitmap finger = gradient(20, 10);
    QImage file(finger.Width(), finger.Height(), QImage::Format_Grayscale8);
    for (int y = 0; y < finger.Height(); ++y)
        std::memcpy(file.scanLine(y), finger.GetPixels().data() + y * finger.Width(), std::size_t(finger.Width()));
    file.setDotsPerMeterX(22402); // 569 dpi, as the file says
    file.setDotsPerMeterY(22402);
    ASSERT_TRUE(file.save(QDir(deviceFolder).filePath("finger.png")));

    ASSERT_TRUE(WaitUntil([&] { return heard.contains("1"); }, kDeliveryTimeoutMs));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0] == finger);
    EXPECT_EQ(images[0].DPI(), 569);

    // Taking the folder away unplugs the reader.
    ASSERT_TRUE(QDir(deviceFolder).removeRecursively());
    ASSERT_TRUE(WaitUntil([&] { return !sensor->IsOpened(); }, kDeliveryTimeoutMs));
    EXPECT_EQ(sensor->State(), TVLMImageSensor::kStateWaitingForDevice);
}

} // namespace
