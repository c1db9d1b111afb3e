// What the report windows and the programs read from files someone else may
// have put in place: a layout, a template, a stored preview, a picture, an
// export layout, a shortcut. Each refuses what is no regular file at once,
// naming it, instead of holding the window on a pipe or reading a device
// without end.
#include "framework/files/layoutini.h"
#include "framework/model/vlmbasiclist.h"
#include "reportengine/layout/layoutxml.h"
#include "reportengine/render/pagefile.h"
#include "reportengine/xlsx/xlsxpackage.h"
#include "ui/forms/imagefile.h"
#include "zu/program/zuexecutable.h"

#include "support/hostilefiles.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using kronivo::test::HostileFile;

struct Reader {
    const char *what;
    const char *fileName;
    // Reads the file; false when it was refused, with *error naming it.
    std::function<bool(const QString &, QString *)> read;
};

TEST(RefusedFiles, EachReaderRefusesAPipeOrADeviceAtOnceNamingIt)
{
    const Reader readers[] = {
        {"a report layout", "Report.rav",
         [](const QString &path, QString *error) { return kronivo::report::loadReportProject(path, error) != nullptr; }},
        {"an Excel template", "Template.xlsx",
         [](const QString &path, QString *error) {
             kronivo::report::XlsxPackage package;
             const bool loaded = package.load(path);
             *error = package.errorString();
             return loaded;
         }},
        {"a stored preview", "pages.ndr",
         [](const QString &path, QString *error) { return kronivo::report::PageFileReader::open(path, error) != nullptr; }},
        {"a picture", "background.png",
         [](const QString &path, QString *error) { return !kronivo::readPictureFile(path, error).isNull(); }},
        {"a shortcut of the folder runner", "start.desktop",
         [](const QString &path, QString *error) {
             const zu::DesktopEntryCommand command = zu::readDesktopEntry(path);
             *error = command.error;
             return !command.program.isEmpty();
         }},
    };
    for (const HostileFile kind : {HostileFile::Fifo, HostileFile::EndlessDevice}) {
        for (const Reader &reader : readers) {
            SCOPED_TRACE(std::string(reader.what) + " that is " + kronivo::test::hostileFileName(kind));
            QTemporaryDir dir;
            const QString path = dir.filePath(QString::fromLatin1(reader.fileName));
            kronivo::test::makeHostileFile(path, kind);
            bool read = true;
            QString error;
            ASSERT_TRUE(kronivo::test::returnsWithoutWaiting([&] { read = reader.read(path, &error); }, path));
            EXPECT_FALSE(read);
            EXPECT_TRUE(error.contains(path) && error.contains(QLatin1String("not a regular file"))) << error.toStdString();
        }
    }
}

TEST(RefusedFiles, AnExportLayoutThatIsAPipeIsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Payroll.ini"));
    kronivo::test::makeHostileFile(path, HostileFile::Fifo);
    TVLMBasicList list;
    bool loaded = true;
    ASSERT_TRUE(kronivo::test::returnsWithoutWaiting(
        [&] { loaded = LoadListFromIniFile(&list, path, QStringLiteral("DataView")); }, path));
    EXPECT_FALSE(loaded);
}

} // namespace
