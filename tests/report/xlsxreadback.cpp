#include "xlsxreadback.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <algorithm>

namespace kronivo::test {

namespace {

// A word of a cell that survives any reader's layout whole: plain ASCII,
// three characters or more, no placeholder left over (codes such as "E1000"
// alone or in "รหัส E001", captions such as "Hours"). The first such word of
// the first sheet, in reference order.
QString knownCellText(const ReadWorkbook &book)
{
    if (book.sheets.isEmpty())
        return {};
    for (const ReadCell &cell : book.sheets.first().cells) {
        if (cell.type.isEmpty())
            continue;
        for (const QString &word : cell.value.split(u' ', Qt::SkipEmptyParts)) {
            const bool plain = word.size() >= 3 && std::all_of(word.begin(), word.end(), [](QChar c) {
                                   return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-');
                               });
            if (plain)
                return word;
        }
    }
    return {};
}

bool runProgram(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool ok = process.waitForFinished(180000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return ok;
}

// Why LibreOffice Calc, a reader that did not write the workbook, does not
// show its known cell; empty when it does (or, outside CI, when Calc is not
// installed).
QString checkWithCalc(const QString &fileName, const ReadWorkbook &book)
{
    const QString known = knownCellText(book);
    if (known.isEmpty())
        return {};
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty()) {
        return qEnvironmentVariable("CI") == QLatin1String("true")
                   ? QStringLiteral("LibreOffice Calc or pdftotext is not installed (scripts/install-deps); CI=true needs them")
                   : QString();
    }
    // One profile for the test program, removed when it ends: Calc starts
    // faster the second time, and test programs running at once do not share it.
    static const QTemporaryDir profileDir(QDir::temp().filePath(QStringLiteral("kronivo-calc-XXXXXX")));
    const QString profile = profileDir.path();
    QTemporaryDir out;
    const QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                QStringLiteral("--headless"),
                                QStringLiteral("--convert-to"),
                                QStringLiteral("pdf"),
                                QStringLiteral("--outdir"),
                                out.path(),
                                QFileInfo(fileName).absoluteFilePath()};
    const QString pdf = QDir(out.path()).filePath(QFileInfo(fileName).completeBaseName() + QStringLiteral(".pdf"));
    QString text;
    if (!runProgram(soffice, arguments) || !QFileInfo::exists(pdf))
        return QStringLiteral("LibreOffice Calc could not open %1").arg(fileName);
    if (!runProgram(pdftotext, {pdf, QStringLiteral("-")}, &text) || !text.contains(known))
        return QStringLiteral("LibreOffice Calc does not show \"%1\" of %2").arg(known, fileName);
    return {};
}

} // namespace

ReadWorkbook readWorkbook(const QString &fileName)
{
    ReadWorkbook book = report::readXlsxWorkbook(fileName);
    if (book.error.isEmpty())
        book.error = checkWithCalc(fileName, book);
    return book;
}

} // namespace kronivo::test
