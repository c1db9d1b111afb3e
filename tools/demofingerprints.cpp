/*
 * Enrols demonstration fingers in two ways. addDemoFingerprints reads a fixed set of image files,
 * takes a template from each enrolled impression, generalizes them into one enrolled template per
 * employee and saves all samples together. addGeneratedDemoFingerprints draws fingers from fpsynth
 * instead: it tries seeds in order until a finger enrols and its later impressions are identified
 * against it. It then saves the enrolled fingers and writes the touch images, with a list
 * describing them, to an owner-only folder. Both stop at the first failure and report it through
 * an optional *error.
 */
#include "demofingerprints.h"

#include "biometrics/matching/verifinger.h"
#include "biometrics/stores/biosample.h"
#include "biometrics/stores/empfingerprintstore.h"
#include "biometrics/stores/keycode.h"
#include "fpsynth/impression.h"
#include "fpsynth/masterprint.h"
#include "timeobject/stores/employeestore.h"
#include "zu/files/zuatomicfile.h"
#include "zu/files/zuownerfiles.h"
#include "zu/files/zureadfile.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace kronivo::dbprep {

namespace {

// Image files are numbered from this value: employee 0, impression 2 is 101_2.png, and error
// messages name fingers by the same number.
constexpr int kFirstFingerNumber = 101;
// Converts between Qt's dots per metre and dpi: 19685 dots per metre times 0.0254 rounds to 500
// dpi.
constexpr double kInchesPerMetre = 0.0254;
// A fingerprint image is some hundred kilobytes; the longest read is far more.
constexpr qint64 kMaxFingerprintFileBytes = 64 * 1024 * 1024;

// The image as row-after-row grey bytes, with the resolution it carries.
bool extractImage(TVLMVeriFinger &veriFinger, const QString &path, TVLMVFFeatures &features, QString *error)
{
    // Only a regular file is read as an image: a pipe among a set's images
    // would hold the preparation for good.
    const FileReadResult file = readRegularFile(path, kMaxFingerprintFileBytes);
    if (!file.ok()) {
        *error = file.error;
        return false;
    }
    // Any format Qt can read is converted to one byte per pixel, the layout Extract is given.
    const QImage image = QImage::fromData(file.bytes).convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull()) {
        *error = QStringLiteral("cannot read the fingerprint image %1").arg(path);
        return false;
    }
    // Rows are copied one at a time because a QImage pads each scan line to a 32-bit boundary. A
    // 357-pixel row takes 360 bytes there but must take 357 bytes here.
    std::vector<std::uint8_t> pixels(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.data() + std::size_t(y) * std::size_t(image.width()), image.constScanLine(y),
                    std::size_t(image.width()));
    // An image with no stored resolution reports 0 dots per metre and falls back to
    // kDemoDefaultDpi.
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
    // Only the first kDemoFingerprintEmployees keys are kept; any further active employees get no
    // finger.
    ids->resize(std::size_t(kDemoFingerprintEmployees));
    return true;
}

// Enrolled fingers in one transaction.
bool saveSamples(Database &db, const std::vector<std::unique_ptr<TVLMBioSample>> &samples, QString *error)
{
    // Plain pointers are passed to the store, while the unique_ptrs in samples keep ownership
    // until after the save.
    std::vector<TVLMBioSample *> toSave;
    for (const auto &sample : samples)
        toSave.push_back(sample.get());
    return SaveEmpFingerprints(db.sql(), toSave, error);
}

} // namespace

QString demoFingerprintImage(const QString &folder, int employee, int impression)
{
    return QDir(folder).filePath(QStringLiteral("%1_%2.png").arg(kFirstFingerNumber + employee).arg(impression));
}

bool hasDemoFingerprintImages(const QString &folder, QString *missing)
{
    // Every impression file of every employee must exist, including those beyond the enrolled
    // ones. The first missing path is reported.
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
    // Helpers write into this local message, so they always get a valid pointer even when the
    // caller passes a null error.
    QString message;
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QString missing;
    // All files are checked before any is decoded, so a missing image fails before any extraction
    // work starts.
    if (!hasDemoFingerprintImages(folder, &missing))
        return fail(QStringLiteral("fingerprint image %1 not found").arg(missing));
    std::vector<int> employees;
    if (!demoEmployees(db, &employees, &message))
        return fail(message);

    TVLMVeriFinger veriFinger;
    veriFinger.SetAcceptLowQuality(true); // as the capture dialog does
    std::vector<std::unique_ptr<TVLMBioSample>> samples;
    for (int n = 0; n < kDemoFingerprintEmployees; ++n) {
        // Only the first kDemoEnrolledImpressions images of each finger are read, and the first
        // three of them go to GeneralizeFeatures.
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
    // Saved only after every finger has succeeded, so any failure above leaves no sample of this
    // set in the database.
    if (!saveSamples(db, samples, &message))
        return fail(message);
    return true;
}

bool addDemoFingerprints(const ConnectionString &target, const QString &folder, QString *error)
{
    // Opens the target itself and delegates; the connection lasts only for this call.
    Database db = Database::open(target);
    if (!db.isOpen()) {
        if (error)
            *error = db.errorString();
        return false;
    }
    return addDemoFingerprints(db, folder, error);
}

namespace {

// The starting seed is shared by all owners. Seeds are used up in order across employees, so the
// same database gets the same generated fingers every time.
constexpr std::uint64_t kGeneratedFirstSeed = 20250101;
constexpr int kGeneratedCandidates = 200; // fingers tried for each employee before giving up
constexpr int kSearchWholeRange = 255;    // a G-value window that spans every template

// The employees that get a generated finger: code and names, by code.
struct GeneratedOwner {
    int id = 0;
    QString code, thaiName, englishName;
};

bool generatedOwners(Database &db, std::vector<GeneratedOwner> *owners, QString *error)
{
    std::vector<int> active;
    if (!LoadActiveEmployeeKeys(db, active, error))
        return false;
    // One more than the enrolled count: the last owner's finger is generated but left to be
    // enrolled at the desk.
    const std::size_t wanted = std::size_t(kGeneratedEnrolledEmployees) + 1;
    if (active.size() < wanted) {
        *error = QStringLiteral("the database holds fewer than %1 active employees").arg(wanted);
        return false;
    }
    active.resize(wanted);
    QSqlQuery q = db.query(EmployeesByCodeQuery());
    if (!q.isActive()) {
        *error = db.errorString();
        return false;
    }
    // Owners follow the order of active, not of the query. Each row matching a kept key fills the
    // slot at that key's position, and rows for other employees are skipped.
    owners->assign(wanted, {});
    while (q.next()) {
        const auto at = std::find(active.begin(), active.end(), q.value(QStringLiteral("PK_EMPID")).toInt());
        if (at == active.end())
            continue;
        const auto text = [&q](const char *column) { return q.value(QLatin1String(column)).toString().trimmed(); };
        GeneratedOwner &owner = (*owners)[std::size_t(at - active.begin())];
        owner.id = *at;
        owner.code = text("EMPCode");
        // The Thai title is joined to the first name with no space, while the English parts are
        // separated by spaces. Trimming removes the spaces left at either end when a part is
        // empty.
        owner.thaiName = (text("TitleTH") + text("FirstNameTH") + u' ' + text("LastNameTH")).trimmed();
        owner.englishName = (text("TitleEN") + u' ' + text("FirstNameEN") + u' ' + text("LastNameEN")).trimmed();
    }
    return true;
}

// One generated finger: its impressions as images and as templates.
struct GeneratedFinger {
    std::vector<QImage> images;
    std::vector<TVLMVFFeatures> templates;
    TVLMVFFeatures enrolled;
};

QImage imageOf(const fpsynth::Impression &impression)
{
    QImage image(impression.width, impression.height, QImage::Format_Grayscale8);
    for (int y = 0; y < impression.height; ++y)
        std::memcpy(image.scanLine(y), impression.pixels.data() + std::size_t(y) * std::size_t(impression.width),
                    std::size_t(impression.width));
    // Each written image carries this resolution: at 500 dpi, 500 / 0.0254 rounds to 19685 dots
    // per metre, which extractImage reads back as 500.
    const int dotsPerMetre = int(std::lround(kDemoDefaultDpi / kInchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

// Draws the finger of one seed with `count` impressions; false when an
// impression gives no template or the first three do not generalize.
bool drawFinger(TVLMVeriFinger &veriFinger, std::uint64_t seed, int count, GeneratedFinger *finger)
{
    // The master decides the finger, and each impression varies it with its own seed.
    const fpsynth::MasterPrint master = fpsynth::makeMaster(seed);
    finger->images.clear();
    finger->templates = std::vector<TVLMVFFeatures>(std::size_t(count));
    for (int k = 0; k < count; ++k) {
        // Impression seeds are seed * 16 + k + 1; seed 20250101 gives 324001617 for k = 0. Up to
        // sixteen impressions of one finger therefore never reuse another finger's impression
        // seed.
        const fpsynth::Impression impression = fpsynth::makeImpression(master, seed * 16 + std::uint64_t(k) + 1);
        if (!veriFinger.Extract(impression.pixels.data(), impression.width, impression.height, finger->templates[std::size_t(k)],
                                kDemoDefaultDpi))
            return false;
        finger->images.push_back(imageOf(impression));
    }
    // The enrolled template comes from the first three templates. A failed extraction has already
    // returned false before this point.
    return veriFinger.GeneralizeFeatures({&finger->templates[0], &finger->templates[1], &finger->templates[2]}, finger->enrolled);
}

// Whether each impression from `first` on is recognised as the enrolled
// finger the way the terminal searches (best match at its threshold).
bool recognised(TVLMVeriFinger &veriFinger, const GeneratedFinger &finger, int first)
{
    // The list holds only this finger's enrolled template, so any match can only be to it.
    TVLMBioSampleList candidates;
    candidates.AddNew()->SetFromFeatures(finger.enrolled, veriFinger.Kit());
    // Every template from first onwards must be identified at the terminal threshold, and a single
    // miss rejects the finger.
    for (std::size_t k = std::size_t(first); k < finger.templates.size(); ++k)
        if (!veriFinger.IdentifyBest(finger.templates[k].GetFeatures(), kTerminalScoreThreshold, kSearchWholeRange, &candidates))
            return false;
    return true;
}

// The next finger from *seed on that enrols and whose touches are recognised;
// *seed then names the one after it.
bool findFinger(TVLMVeriFinger &veriFinger, std::uint64_t *seed, int impressions, GeneratedFinger *finger)
{
    for (int tried = 0; tried < kGeneratedCandidates; ++tried) {
        // The seed advances even on success. If 20250101 fails and 20250102 is accepted, the next
        // owner starts at 20250103.
        const std::uint64_t candidate = (*seed)++;
        if (drawFinger(veriFinger, candidate, impressions, finger) && recognised(veriFinger, *finger, kDemoEnrolledImpressions))
            return true;
    }
    // After kGeneratedCandidates failures, *seed has moved past every seed tried.
    return false;
}

QString touchLine(const DemoTouch &touch, const GeneratedOwner &owner, const QString &keyCode)
{
    QString what;
    // Three wordings: a capture still to be enrolled, a touch of an enrolled finger with its key
    // code, or a touch that matches only after enrolment.
    if (touch.forEnrolment)
        what = QStringLiteral("capture %1 of %2 to enrol it in fingerdesk").arg(touch.number).arg(kGeneratedEnrolmentCaptures);
    else if (touch.enrolled)
        what = QStringLiteral("enrolled, touch %1 (key code %2)").arg(touch.number).arg(keyCode);
    else
        what = QStringLiteral("touch %1, recognised once enrolled in fingerdesk").arg(touch.number);
    return QStringLiteral("%1  %2  %3 (%4), right index finger: %5")
        .arg(touch.file, owner.code, owner.thaiName, owner.englishName, what);
}

} // namespace

bool addGeneratedDemoFingerprints(Database &db, const QString &touchFolder, QString *error, std::vector<DemoTouch> *touches)
{
    QString message;
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    std::vector<GeneratedOwner> owners;
    if (!generatedOwners(db, &owners, &message))
        return fail(message);

    TVLMVeriFinger veriFinger;
    veriFinger.SetAcceptLowQuality(true); // as the capture dialog does
    std::vector<std::unique_ptr<TVLMBioSample>> samples;
    std::vector<DemoTouch> written;
    QStringList lines = {
        QStringLiteral("# Touch images of the demonstration's fingers (500 dpi): lay one on the terminal's simulated"),
        QStringLiteral("# reader by copying it into the reader's folder (README, \"Punching at the demo terminal\")."),
        QStringLiteral("# One line an image: file, employee code, name, finger, what the image is for."),
    };
    // Images are collected in memory and written only after the samples are saved.
    std::vector<std::pair<QString, QImage>> files;
    std::uint64_t seed = kGeneratedFirstSeed;
    for (std::size_t n = 0; n < owners.size(); ++n) {
        const GeneratedOwner &owner = owners[n];
        // Only the last owner is left unenrolled, because owners holds one more than
        // kGeneratedEnrolledEmployees.
        const bool enrolled = int(n) < kGeneratedEnrolledEmployees;
        // An enrolled finger is made of impressions 1-3 and touched with the
        // next ones; the one left to enrol has its captures first.
        const int firstTouch = enrolled ? kDemoEnrolledImpressions : kGeneratedEnrolmentCaptures;
        GeneratedFinger finger;
        // Draws enough impressions for the enrolment set or captures, plus kGeneratedTouches
        // touches.
        if (!findFinger(veriFinger, &seed, firstTouch + kGeneratedTouches, &finger))
            return fail(QStringLiteral("no generated finger for %1 could be enrolled").arg(owner.code));
        // A key code is made for every owner because the list lines show it, but only an enrolled
        // sample stores it.
        const QString keyCode = GenerateKeyCode(owner.code, kDemoFingerIndex);
        if (enrolled) {
            auto sample = std::make_unique<TVLMBioSample>();
            sample->SetEmpID(owner.id);
            sample->SetFingerIndex(kDemoFingerIndex);
            sample->SetFromFeatures(finger.enrolled, veriFinger.Kit());
            sample->SetKeyCode(keyCode);
            samples.push_back(std::move(sample));
        }
        for (int k = 0; k < firstTouch + kGeneratedTouches; ++k) {
            DemoTouch touch;
            touch.employeeId = owner.id;
            touch.empCode = owner.code;
            touch.enrolled = enrolled;
            touch.forEnrolment = k < firstTouch;
            if (enrolled && touch.forEnrolment)
                continue; // already enrolled: its captures stay unseen
            // Captures and touches are numbered from 1 separately: with firstTouch 3, k = 4 is
            // touch 2 and is written as <code>-touch-2.png.
            touch.number = touch.forEnrolment ? k + 1 : k - firstTouch + 1;
            touch.file = QStringLiteral("%1-%2-%3.png")
                             .arg(owner.code, touch.forEnrolment ? QStringLiteral("enrol") : QStringLiteral("touch"))
                             .arg(touch.number);
            lines << touchLine(touch, owner, keyCode);
            // Image k of the finger is paired with the list line just added for it.
            files.emplace_back(touch.file, finger.images[std::size_t(k)]);
            written.push_back(touch);
        }
    }

    // Samples are saved before the folder is touched, so a later write failure removes the files
    // but not these samples.
    if (!saveSamples(db, samples, &message))
        return fail(message);

    message.clear();
    // The touches are fingers of the enrolled: whoever could replace one
    // could punch for them, so the folder and its files are the owner's alone.
    QDir folder(touchFolder);
    if (!makeOwnerOnlyFolders(touchFolder, &message))
        return fail(QStringLiteral("cannot make the folder %1 (%2)").arg(touchFolder, message));
    // Removes every planned image name and the list, whether or not each was written yet, so a
    // failed run leaves no partial set behind.
    const auto removeWritten = [&] {
        for (const auto &[name, image] : files)
            folder.remove(name);
        folder.remove(kTouchListName);
    };
    for (const auto &[name, image] : files) {
        QByteArray png;
        QBuffer buffer(&png);
        // Each image is encoded to PNG in memory, then written atomically and owner-only, with
        // sync turned off for images.
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")
            || !writeFileAtomically(folder.filePath(name), png, {.ownerOnly = true, .sync = false}, &message)) {
            removeWritten();
            return fail(message.isEmpty() ? QStringLiteral("cannot write %1").arg(folder.filePath(name)) : message);
        }
    }
    // The list is written last, ending with a newline, so it appears only once every image it
    // names is already in place.
    if (!writeFileAtomically(folder.filePath(kTouchListName), (lines.join(u'\n') + u'\n').toUtf8(), {.ownerOnly = true},
                             &message)) {
        removeWritten();
        return fail(message);
    }
    // The touches are handed back only on success; on failure, *touches is left as it was.
    if (touches)
        *touches = std::move(written);
    return true;
}

} // namespace kronivo::dbprep
