// The libfprint driver against libfprint's virtual image device, which
// receives its "finger" over a Unix socket: two native 32-bit integers (width,
// height; negative widths are commands), then width x height grey bytes.

#include "biometrics/images/imaginghelpers.h"
#include "biometrics/readers/imagesensorinfolist.h"
#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/libfprint/fprintcontext.h"
#include "biometrics/readers/libfprint/fprintglib.h"
#include "biometrics/readers/libfprint/fprintimagesensor.h"
#include "biometrics/threads/eventwait.h"
#include "fingerprintimages.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using kronivo::WaitUntil;

// Waits for what must come end when it comes, or after a minute.
constexpr int kDeliveryTimeoutMs = 60000;
constexpr int kQuietPeriodMs = 1000;
constexpr qint32 kCommandRemoveDevice = -5;

// The test's end of the virtual device's socket. Writes never block: the
// device reads on this same thread, from the event loop that runs meanwhile.
class VirtualFinger {
public:
    explicit VirtualFinger(const QString &path)
        : m_path(path)
    {}
    ~VirtualFinger() { disconnect(); }

    bool connect()
    {
        disconnect();
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = m_path.toLocal8Bit();
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        return WaitUntil(
            [&] { return ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 || errno == EISCONN; },
            kDeliveryTimeoutMs);
    }
    void disconnect()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    bool sendHeader(qint32 first, qint32 second)
    {
        const qint32 header[2] = {first, second};
        return send(QByteArray(reinterpret_cast<const char *>(header), sizeof(header)));
    }
    bool sendImage(const TVLMGrayBitmap &image)
    {
        return sendHeader(image.Width(), image.Height())
               && send(QByteArray(reinterpret_cast<const char *>(image.GetPixels().data()), qsizetype(image.GetPixels().size())));
    }
    // Whether the device has read everything sent so far.
    bool allRead() const
    {
        int unread = 0;
        return m_fd >= 0 && ::ioctl(m_fd, SIOCOUTQ, &unread) == 0 && unread == 0;
    }

private:
    bool send(const QByteArray &bytes)
    {
        qsizetype sent = 0;
        return WaitUntil(
            [&] {
                const ssize_t n = ::send(m_fd, bytes.constData() + sent, std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
                if (n > 0)
                    sent += n;
                return sent == bytes.size();
            },
            kDeliveryTimeoutMs);
    }

    QString m_path;
    int m_fd = -1;
};

class FprintImageSensorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        socketPath = folder.filePath(QStringLiteral("finger.sock"));
        // libfprint reads its environment when the context is created, at registration.
        qputenv("FP_VIRTUAL_IMAGE", socketPath.toLocal8Bit());
        ASSERT_TRUE(RegisterImageSensorClass(&FprintImageSensorClass::Instance()));
        finger = std::make_unique<VirtualFinger>(socketPath);
    }
    void TearDown() override
    {
        sensor.reset();
        finger.reset();
        UnregisterImageSensorClass(&FprintImageSensorClass::Instance());
        qunsetenv("FP_VIRTUAL_IMAGE");
    }

    const TVLMImageSensorInfo *virtualDevice()
    {
        devices.Refresh();
        for (int i = 0; i < devices.Count(); ++i)
            if (devices.GetItem(i)->HardwareInfo().Description1 == QLatin1String("virtual_image"))
                return devices.GetItem(i);
        return nullptr;
    }

    // The virtual device checks for ridges, so its fingers must be real ones.
    bool haveFingerprint()
    {
        fingerprint = kronivo::test::LoadFingerprint(QStringLiteral("fvc2002_db1_b/101_1.png"));
        return !fingerprint.IsEmpty();
    }

    // Opens the virtual device, starts capture and records what arrives.
    void openAndCapture()
    {
        const TVLMImageSensorInfo *info = virtualDevice();
        ASSERT_NE(info, nullptr);
        sensor = CreateImageSensor(info);
        ASSERT_NE(sensor, nullptr);
        sensor->SetOnImageAcquired([this](TVLMImageSensor *, const TVLMImageSensorBuffer &image) {
            heard << QStringLiteral("image");
            images.push_back(image);
            threads.push_back(QThread::currentThread());
        });
        sensor->SetOnSensorEvent([this](TVLMImageSensor *, int code) {
            heard << QString::number(code);
            threads.push_back(QThread::currentThread());
        });
        ASSERT_TRUE(sensor->StartCapture());
        ASSERT_TRUE(finger->connect());
    }

    // Whether the reader's capture is under way at the device, waiting for a
    // finger (libfprint's own state of the device, read by its name). The
    // virtual device drops a finger that comes before, as a real reader
    // sees none laid on it before it looks; a busy machine may start the
    // capture late.
    bool awaitingFinger() const
    {
        kronivo::FprintContext *context = kronivo::FprintContext::Instance();
        FpDevice *device = context && sensor ? context->FindBySerial(sensor->GetInfo().DeviceSerial()) : nullptr;
        if (!device)
            return false;
        GParamSpec *stateProperty = g_object_class_find_property(G_OBJECT_GET_CLASS(device), "fpi-image-device-state");
        if (!stateProperty || !G_IS_PARAM_SPEC_ENUM(stateProperty))
            return false;
        int state = -1;
        g_object_get(device, "fpi-image-device-state", &state, nullptr);
        const GEnumValue *value = g_enum_get_value(G_PARAM_SPEC_ENUM(stateProperty)->enum_class, state);
        return value && std::strcmp(value->value_nick, "await-finger-on") == 0;
    }
    // Lays the finger once the capture looks for one.
    bool layFinger(const TVLMGrayBitmap &image)
    {
        return WaitUntil([this] { return awaitingFinger(); }, kDeliveryTimeoutMs) && finger->sendImage(image);
    }

    TVLMGrayBitmap expectedDelivery() const
    {
        TVLMGrayBitmap trimmed = fingerprint; // the driver's default clean-up
        TrimWhiteMargins(trimmed);
        return trimmed;
    }

    QTemporaryDir folder;
    QString socketPath;
    TVLMGrayBitmap fingerprint;
    std::unique_ptr<VirtualFinger> finger;
    TVLMImageSensorInfoList devices;
    std::unique_ptr<TVLMImageSensor> sensor;
    QStringList heard;
    std::vector<TVLMImageSensorBuffer> images;
    std::vector<QThread *> threads;
};

#define REQUIRE_FINGERPRINT()                                                                                                    \
    if (!haveFingerprint())                                                                                                      \
    GTEST_SKIP() << "fingerprint images not found in " << kronivo::test::FingerprintFolder().toStdString()                       \
                 << " (set KRONIVO_FINGERPRINTS)"

TEST_F(FprintImageSensorTest, ListsTheVirtualDeviceWithSerialAndDefaultResolution)
{
    const TVLMImageSensorInfo *info = virtualDevice();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->DeviceType(), istUareU);
    EXPECT_FALSE(info->DeviceSerial().isEmpty());
    EXPECT_NE(info->DeviceID(), 0);
    EXPECT_FALSE(info->DeviceName().isEmpty());
    EXPECT_EQ(info->DPI(), 500);

    TVLMImageSensorInfoList again;
    again.Refresh();
    ASSERT_NE(again.FindBySerial(info->DeviceSerial()), nullptr);
    EXPECT_EQ(again.FindBySerial(info->DeviceSerial())->DeviceID(), info->DeviceID());
}

TEST_F(FprintImageSensorTest, ARealImageArrivesAsTheSamePixelsAfterTheTouchOnTheUserInterfaceThread)
{
    REQUIRE_FINGERPRINT();
    openAndCapture();
    ASSERT_TRUE(layFinger(fingerprint));
    ASSERT_TRUE(WaitUntil([&] { return heard.contains("1"); }, kDeliveryTimeoutMs)) << heard.join(' ').toStdString();
    EXPECT_EQ(heard, QStringList({"0", "image", "1"}));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0] == expectedDelivery());
    EXPECT_EQ(images[0].DPI(), 500);
    for (QThread *thread : threads)
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());

    // Capture goes on by itself: a second finger arrives as well.
    heard.clear();
    ASSERT_TRUE(layFinger(fingerprint));
    EXPECT_TRUE(WaitUntil([&] { return heard.contains("1"); }, kDeliveryTimeoutMs));
    EXPECT_EQ(images.size(), 2u);
}

TEST_F(FprintImageSensorTest, AnImageWithoutRidgesIsRefusedButTheTouchIsClosedAndCaptureGoesOn)
{
    REQUIRE_FINGERPRINT();
    openAndCapture();
    ASSERT_TRUE(layFinger(TVLMGrayBitmap(fingerprint.Width(), fingerprint.Height())));
    ASSERT_TRUE(WaitUntil([&] { return heard.contains("1"); }, kDeliveryTimeoutMs));
    EXPECT_EQ(heard, QStringList({"0", "1"}));
    EXPECT_TRUE(images.empty());

    ASSERT_TRUE(layFinger(fingerprint));
    ASSERT_TRUE(WaitUntil([&] { return images.size() == 1; }, kDeliveryTimeoutMs));
}

TEST_F(FprintImageSensorTest, NothingArrivesAfterStopCaptureAndCaptureRestarts)
{
    REQUIRE_FINGERPRINT();
    openAndCapture();
    ASSERT_TRUE(WaitUntil([this] { return awaitingFinger(); }, kDeliveryTimeoutMs));
    ASSERT_TRUE(sensor->StopCapture());
    ASSERT_TRUE(finger->sendImage(fingerprint));
    // The device has taken the finger in; still nothing arrives.
    ASSERT_TRUE(WaitUntil([&] { return finger->allRead(); }, kDeliveryTimeoutMs));
    EXPECT_FALSE(WaitUntil([&] { return !heard.isEmpty(); }, kQuietPeriodMs));

    // The virtual device drops a finger that comes while nobody captures;
    // a restarted capture takes the next one.
    ASSERT_TRUE(sensor->StartCapture());
    ASSERT_TRUE(layFinger(fingerprint));
    ASSERT_TRUE(WaitUntil([&] { return heard.contains("1"); }, kDeliveryTimeoutMs));
    EXPECT_EQ(heard, QStringList({"0", "image", "1"}));
}

TEST_F(FprintImageSensorTest, ReconnectReopensTheDeviceBySerialAndKeepsCapturing)
{
    REQUIRE_FINGERPRINT();
    openAndCapture();
    ASSERT_TRUE(sensor->Reconnect()) << sensor->LastError().toStdString();
    EXPECT_TRUE(sensor->IsOpened());
    // The reopened device listens on a fresh socket.
    ASSERT_TRUE(finger->connect());
    ASSERT_TRUE(layFinger(fingerprint));
    ASSERT_TRUE(WaitUntil([&] { return heard.contains("1"); }, kDeliveryTimeoutMs));
    EXPECT_EQ(images.size(), 1u);
}

TEST_F(FprintImageSensorTest, RemovedDeviceClosesTheReaderWhichWaitsForIt)
{
    openAndCapture();
    ASSERT_TRUE(finger->sendHeader(kCommandRemoveDevice, 0));
    ASSERT_TRUE(WaitUntil([&] { return !sensor->IsOpened(); }, kDeliveryTimeoutMs));
    EXPECT_EQ(sensor->State(), TVLMImageSensor::kStateWaitingForDevice);
    EXPECT_FALSE(sensor->GetInfo().DeviceSerial().isEmpty());
}

TEST_F(FprintImageSensorTest, OpeningAnUnknownSerialFails)
{
    TVLMImageSensorWritableInfo unknown;
    unknown.SetDeviceType(istUareU);
    unknown.SetDeviceSerial(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    auto reader = CreateImageSensor(&unknown, true, false);
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->IsOpened());
    EXPECT_EQ(reader->LastError(), "Device not found");
}

} // namespace
