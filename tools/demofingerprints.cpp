#include "demofingerprints.h"

#include "biometrics/biosample.h"
#include "biometrics/empfingerprintstore.h"
#include "biometrics/verifinger.h"
#include "timeobject/employeestore.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace kronivo::dbprep {

namespace {

constexpr int kFirstFingerNumber = 101;
constexpr double kInchesPerMetre = 0.0254;

// The image as row-after-row grey bytes, with the resolution it carries.
bool extractImage(TVLMVeriFinger &veriFinger, const QString &path, TVLMVFFeatures &features, QString *error)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull()) {
        *error = QStringLiteral("cannot read the fingerprint image %1").arg(path);
        return false;
    }
    std::vector<std::uint8_t> pixels(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.data() + std::size_t(y) * std::size_t(image.width()), image.constScanLine(y),
                    std::size_t(image.width()));
    const int dpi = image.dotsPerMeterX() > 0 ? int(std::lround(image.dotsPerMeterX() * kInchesPerMetre)) : kDemoDefaultDpi;
    if (!veriFinger.Extract(pixels.data(), image.width(), image.height(), features, dpi)) {
        *error = QStringLiteral("no fingerprint template could be taken from %1").arg(path);
        return false;
    }
    return true;
}

// The demonstration employees that get a finger, in employee-code order.
bool demoEmployees(Database &db, std::vector<int> *ids, QString *error)
{
    if (!LoadActiveEmployeeKeys(db, *ids, error))
        return false;
    if (int(ids->size()) < kDemoFingerprintEmployees) {
        *error = QStringLiteral("the database holds fewer than %1 active employees").arg(kDemoFingerprintEmployees);
        return false;
    }
    ids->resize(std::size_t(kDemoFingerprintEmployees));
    return true;
}

} // namespace

QString demoFingerprintImage(const QString &folder, int employee, int impression)
{
    return QDir(folder).filePath(QStringLiteral("%1_%2.png").arg(kFirstFingerNumber + employee).arg(impression));
}

bool hasDemoFingerprintImages(const QString &folder, QString *missing)
{
    for (int employee = 0; employee < kDemoFingerprintEmployees; ++employee) {
        for (int impression = 1; impression <= kDemoImpressions; ++impression) {
            const QString path = demoFingerprintImage(folder, employee, impression);
            if (!QFileInfo(path).isFile()) {
                if (missing)
                    *missing = path;
                return false;
            }
        }
    }
    return true;
}

bool addDemoFingerprints(Database &db, const QString &folder, QString *error)
{
    QString message;
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QString missing;
    if (!hasDemoFingerprintImages(folder, &missing))
        return fail(QStringLiteral("fingerprint image %1 not found").arg(missing));
    std::vector<int> employees;
    if (!demoEmployees(db, &employees, &message))
        return fail(message);

    TVLMVeriFinger veriFinger;
    veriFinger.SetAcceptLowQuality(true); // as the capture dialog does
    std::vector<std::unique_ptr<TVLMBioSample>> samples;
    for (int n = 0; n < kDemoFingerprintEmployees; ++n) {
        std::vector<TVLMVFFeatures> impressions(kDemoEnrolledImpressions);
        for (int i = 0; i < kDemoEnrolledImpressions; ++i)
            if (!extractImage(veriFinger, demoFingerprintImage(folder, n, i + 1), impressions[std::size_t(i)], &message))
                return fail(message);
        TVLMVFFeatures enrolled;
        if (!veriFinger.GeneralizeFeatures({&impressions[0], &impressions[1], &impressions[2]}, enrolled))
            return fail(QStringLiteral("the impressions of finger %1 do not agree").arg(kFirstFingerNumber + n));
        auto sample = std::make_unique<TVLMBioSample>();
        sample->SetEmpID(employees[std::size_t(n)]);
        sample->SetFingerIndex(kDemoFingerIndex);
        sample->SetFromFeatures(enrolled, veriFinger.Kit());
        samples.push_back(std::move(sample));
    }
    std::vector<TVLMBioSample *> toSave;
    for (const auto &sample : samples)
        toSave.push_back(sample.get());
    if (!SaveEmpFingerprints(db.sql(), toSave, &message))
        return fail(message);
    return true;
}

bool addDemoFingerprints(const ConnectionString &target, const QString &folder, QString *error)
{
    Database db = Database::open(target);
    if (!db.isOpen()) {
        if (error)
            *error = db.errorString();
        return false;
    }
    return addDemoFingerprints(db, folder, error);
}

} // namespace kronivo::dbprep
