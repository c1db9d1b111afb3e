// The demonstration made from a clone alone: kronivo-db's generated fingers
// in the database and the touch images left beside it, each named in
// touches.txt after the employee whose finger it is.
#include "biometrics/images/statedresolution.h"
#include "biometrics/matching/verifinger.h"
#include "biometrics/stores/biosamplelist.h"
#include "biometrics/stores/empfingerprints.h"
#include "dbprep/dbini.h"
#include "demofingerprints.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

using namespace kronivo;

namespace {

constexpr int kWholeGRange = 255;

// build/tests/tools/tools_tests -> build/tools/kronivo-db
QString kronivoDb()
{
    // KRONIVO_BUILD_DIR, when set, replaces the build root. The returned path may not exist, which
    // each test checks with QFile::exists before skipping.
    const QString buildDir = qEnvironmentVariable("KRONIVO_BUILD_DIR",
                                                  QCoreApplication::applicationDirPath() + QStringLiteral("/../.."));
    return QDir(buildDir).absoluteFilePath(QStringLiteral("tools/kronivo-db"));
}

// Runs kronivo-db with the given arguments and waits up to five minutes for it. The child inherits
// this process's environment unchanged, so the home comes only from --home.
int runDemoKronivoDb(const QStringList &arguments, QString *output)
{
    QProcess process;
    process.start(kronivoDb(), arguments);
    EXPECT_TRUE(process.waitForFinished(300000));
    *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitCode();
}

// One parsed line of touches.txt. file and empCode are its first two space-separated fields,
// keyCode is the text after "key code " when present, and enrol marks the captures kept for
// enrolling a finger.
struct TouchLine {
    QString file, empCode, keyCode;
    bool enrol = false;
};

// touches.txt: "<file>  <employee code>  <name>..., what it is for".
std::vector<TouchLine> readTouchList(const QString &folder)
{
    // If the list cannot be opened, the expectation fails and readAll yields nothing, so an empty
    // list is returned and the count check in the test rejects it.
    QFile file(QDir(folder).filePath(dbprep::kTouchListName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<TouchLine> lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        // Lines starting with '#' carry no touch.
        if (line.startsWith(u'#'))
            continue;
        // SkipEmptyParts lets runs of spaces separate the columns, and value() gives an empty
        // string for a missing field instead of failing.
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // The fields follow TouchLine's order: keyCode is left empty for now, and enrol is set
        // when the line's description contains "to enrol it".
        TouchLine touch{fields.value(0), fields.value(1), {}, line.contains(QStringLiteral("to enrol it"))};
        const int key = line.indexOf(QStringLiteral("key code "));
        if (key >= 0)
            touch.keyCode = line.mid(key + 9).chopped(1);
        lines.push_back(touch);
    }
    return lines;
}

// The template of an image file as the simulated reader hands it over.
QByteArray touchTemplate(TVLMVeriFinger &kit, const QString &path)
{
    // An 8-bit grayscale image holds one byte per pixel, the layout Extract is given.
    const QImage image = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    EXPECT_FALSE(image.isNull()) << path.toStdString();
    // Scan lines are copied row by row because QImage may pad each one to a 4-byte boundary, while
    // the buffer packs them at width bytes per row. For a 300-pixel-wide image, bytes 0–299 hold
    // row 0 and bytes 300–599 hold row 1.
    std::vector<std::uint8_t> pixels(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.data() + std::size_t(y) * std::size_t(image.width()), image.constScanLine(y),
                    std::size_t(image.width()));
    // The resolution the file states is both checked against kDemoDefaultDpi and passed to
    // Extract.
    EXPECT_EQ(StatedResolutionOfFile(path), dbprep::kDemoDefaultDpi) << path.toStdString();
    TVLMVFFeatures features;
    EXPECT_TRUE(kit.Extract(pixels.data(), image.width(), image.height(), features, StatedResolutionOfFile(path)))
        << path.toStdString();
    return features.GetFeatures();
}

// The employee the terminal names for the touch, or 0 for nobody.
int identified(TVLMVeriFinger &kit, TVLMBioSampleList &samples, const QByteArray &touch)
{
    // Searches every sample in the list against kTerminalScoreThreshold, with kWholeGRange as the
    // range argument. A null result means no sample matched, and it is reported as 0.
    const TVLMBioSample *found = kit.IdentifyBest(touch, kTerminalScoreThreshold, kWholeGRange, &samples);
    return found ? found->EmpID() : 0;
}

// Runs the demo into a fresh home and checks each listed touch against the samples the database
// holds. A touch of an enrolled employee must identify its owner, with the line's key code; a
// touch of an unenrolled finger must match nobody. The first three enrolment captures, generalised
// and added as a sample, must then make the verification capture and every unenrolled touch
// identify their employee. The test also checks that the README's examples name an enrollable
// employee and that the folder holds only the listed files.
TEST(DemoTouches, EachTouchIsRecognisedAsTheEmployeeItsLineNamesAndTheFingerToEnrolAfterEnrolment)
{
    // Skipped rather than failed when the program is not built.
    if (!QFile::exists(kronivoDb()))
        GTEST_SKIP() << "kronivo-db is not built at " << kronivoDb().toStdString();
    QTemporaryDir home;
    QString output;
    ASSERT_EQ(runDemoKronivoDb({QStringLiteral("demo"), QStringLiteral("--home"), home.path()}, &output), 0)
        << output.toStdString();
    const QString touches = home.filePath(QStringLiteral("touches"));
    EXPECT_TRUE(output.contains(touches)) << "says where the touch images are: " << output.toStdString();

    QString error;
    // The database is reached through the main connection the demo recorded in the home's DB.ini,
    // not through a fixed file name.
    Database db = Database::open(ConnectionString::parse(dbprep::readDbIniConnection(home.path(), &error)));
    ASSERT_TRUE(db.isOpen()) << error.toStdString();
    // Maps employee codes to primary keys, because touches.txt names employees by code while
    // samples carry the key.
    std::map<QString, int> employeeOf;
    QSqlQuery employees = db.query(QStringLiteral("SELECT EMPCode, PK_EMPID FROM HR_EMP"));
    while (employees.next())
        employeeOf[employees.value(0).toString()] = employees.value(1).toInt();
    TdmEmpFingerprints fingerprints(db.sql());
    TVLMBioSampleList samples;
    ASSERT_TRUE(fingerprints.LoadSamples(samples));
    ASSERT_EQ(samples.GetCount(), dbprep::kGeneratedEnrolledEmployees);
    // Records which employees have an enrolled sample. If one employee had several, the last one's
    // key code would be kept.
    std::map<int, QString> keyCodeOf;
    for (int i = 0; i < samples.GetCount(); ++i)
        keyCodeOf[samples.GetItem(i)->EmpID()] = samples.GetItem(i)->KeyCode();

    TVLMVeriFinger kit;
    // The kit is shared by extraction, identification and generalisation below, so this setting
    // applies to all of them.
    kit.SetAcceptLowQuality(true);
    const std::vector<TouchLine> lines = readTouchList(touches);
    // kGeneratedTouches touches for each enrolled employee and for one more, plus the enrolment
    // captures. With 2 enrolled employees, 3 touches and 4 captures, that is (2+1)×3+4 = 13 lines.
    ASSERT_EQ(int(lines.size()),
              (dbprep::kGeneratedEnrolledEmployees + 1) * dbprep::kGeneratedTouches + dbprep::kGeneratedEnrolmentCaptures);
    QStringList listed;
    QList<QByteArray> captures;
    std::vector<std::pair<int, QByteArray>> toEnrol; // touches of the finger not enrolled yet
    for (const TouchLine &line : lines) {
        SCOPED_TRACE(line.file.toStdString());
        listed << line.file;
        // Checked first because operator[] below would otherwise insert the code with key 0.
        ASSERT_EQ(employeeOf.count(line.empCode), 1u) << "names an employee of the database";
        const int employee = employeeOf[line.empCode];
        const QByteArray touch = touchTemplate(kit, QDir(touches).filePath(line.file));
        // Enrolment captures are kept for later, touches of enrolled employees must identify their
        // owner now, and all other touches must match nobody and are kept to check after
        // enrolment.
        if (line.enrol) {
            captures << touch;
        } else if (keyCodeOf.count(employee)) {
            EXPECT_EQ(identified(kit, samples, touch), employee);
            EXPECT_EQ(keyCodeOf[employee], line.keyCode) << "the key code the line gives is the finger's";
        } else {
            EXPECT_EQ(identified(kit, samples, touch), 0) << "not enrolled yet: nobody's";
            toEnrol.emplace_back(employee, touch);
        }
    }
    // The README's fingerlite example enrols an employee whose captures lie here.
    QFile readme(QStringLiteral(KRONIVO_TEST_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    // examples counts the matches, so the check at the end fails if the README names no fingerlite
    // example at all.
    int examples = 0;
    for (auto named =
             QRegularExpression(QStringLiteral(R"(fingerlite /EmpCode=(\w+))")).globalMatch(QString::fromUtf8(readme.readAll()));
         named.hasNext(); ++examples) {
        // captured(1) is the code after "/EmpCode=", and a line marked for enrolment must name it.
        const QString code = named.next().captured(1);
        EXPECT_TRUE(
            std::any_of(lines.begin(), lines.end(), [&](const TouchLine &line) { return line.enrol && line.empCode == code; }))
            << "the README's fingerlite example names " << code.toStdString() << ", whose finger the demo cannot enrol";
    }
    EXPECT_GT(examples, 0);

    // The list file itself lies in the folder, so it is added before both sides are compared in
    // name order.
    listed << dbprep::kTouchListName;
    listed.sort();
    EXPECT_EQ(QDir(touches).entryList(QDir::Files, QDir::Name), listed) << "every image is listed, and nothing else lies there";

    // Enrolled at the desk from its captures (three and the verification),
    // the last finger is recognised as its owner among all the others.
    ASSERT_EQ(int(captures.size()), dbprep::kGeneratedEnrolmentCaptures);
    // The first entry's employee receives the new sample.
    ASSERT_FALSE(toEnrol.empty());
    TVLMVFFeatures enrolled;
    // Only the first three captures go into the template; captures[3] is left out and serves as
    // the verification touch.
    ASSERT_TRUE(kit.Generalize(captures.mid(0, 3), enrolled));
    // The new sample joins the in-memory list that identified() searches, alongside the loaded
    // ones.
    TVLMBioSample *added = samples.AddNew();
    added->SetFromFeatures(enrolled, kit.Kit());
    added->SetEmpID(toEnrol.front().first);
    EXPECT_EQ(identified(kit, samples, captures[3]), toEnrol.front().first) << "the verification capture";
    // Only the first entry's employee was enrolled, so this passes only if every unenrolled touch
    // belongs to that employee.
    for (const auto &[employee, touch] : toEnrol)
        EXPECT_EQ(identified(kit, samples, touch), employee);
}

// Touch images that cannot be written leave no database behind either.
TEST(DemoTouches, AFolderThatCannotBeMadeFailsThePreparationAndLeavesNothing)
{
    if (!QFile::exists(kronivoDb()))
        GTEST_SKIP() << "kronivo-db is not built at " << kronivoDb().toStdString();
    QTemporaryDir home;
    // A plain file named blocker stands where a folder is needed, so making blocker/touches fails.
    QFile blocker(home.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString output;
    EXPECT_EQ(runDemoKronivoDb({QStringLiteral("demo"), QStringLiteral("--home"), home.path(), QStringLiteral("--touches"),
                                home.filePath(QStringLiteral("blocker/touches"))},
                               &output),
              1);
    EXPECT_TRUE(output.contains(QStringLiteral("cannot make the folder"))) << output.toStdString();
    // The home must hold only blocker afterwards: no database, no DB.ini and no partial touches
    // folder.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("blocker")});
}

} // namespace
