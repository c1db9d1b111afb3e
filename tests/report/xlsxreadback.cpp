#include "xlsxreadback.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <algorithm>
#include <cmath>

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

// The day numbers of 1990 to 2100: a number in this range under the General
// format is a date or a moment that a spreadsheet shows as a bare number.
constexpr double kFirstPlausibleDay = 32874;
constexpr double kLastPlausibleDay = 73051;

QString dateShownAsNumber(const ReadWorkbook &book)
{
    for (const ReadSheet &sheet : book.sheets) {
        for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
            const ReadCell &cell = it.value();
            bool isNumber = false;
            const double number = cell.value.toDouble(&isNumber);
            if (cell.type.isEmpty() && cell.formula.isEmpty() && isNumber && cell.numberFormat.isEmpty()
                && number >= kFirstPlausibleDay && number < kLastPlausibleDay)
                return QStringLiteral("%1!%2 holds the day number %3 in the General format")
                    .arg(sheet.name, it.key(), cell.value);
        }
    }
    return {};
}

// What a spreadsheet shows for a day number under a date or time format
// made of d, dd, m, mm, yy, yyyy, h, hh, ss and separators, or under the
// elapsed hours [h]:mm; empty for any other format (a month's name, AM/PM).
QString shownByFormat(double dayNumber, const QString &format)
{
    if (format.compare(QLatin1String("[h]:mm"), Qt::CaseInsensitive) == 0) {
        const qint64 minutes = std::llround(dayNumber * 24 * 60);
        return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    static const QRegularExpression token(QStringLiteral("yyyy|yy|dd|d|mm|m|hh|h|ss|[/:. -]|."));
    const QDateTime moment =
        QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(std::llround(dayNumber * 86400.0) * 1000));
    QStringList tokens;
    for (auto match = token.globalMatch(format); match.hasNext();)
        tokens.append(match.next().captured());
    QString shown;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &t = tokens[i];
        const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        // m is the minute right after an hour or before seconds, the month elsewhere.
        const bool minute = (i >= 2 && tokens[i - 1] == QLatin1String(":") && tokens[i - 2].startsWith(u'h'))
                            || (i + 2 < tokens.size() && tokens[i + 1] == QLatin1String(":")
                                && tokens[i + 2] == QLatin1String("ss"));
        if (t == QLatin1String("yyyy"))
            shown += QString::number(moment.date().year());
        else if (t == QLatin1String("yy"))
            shown += two(moment.date().year() % 100);
        else if (t == QLatin1String("dd") || t == QLatin1String("d"))
            shown += t.size() == 2 ? two(moment.date().day()) : QString::number(moment.date().day());
        else if (t == QLatin1String("mm") || t == QLatin1String("m")) {
            const int n = minute ? moment.time().minute() : moment.date().month();
            shown += t.size() == 2 ? two(n) : QString::number(n);
        } else if (t == QLatin1String("hh") || t == QLatin1String("h"))
            shown += t.size() == 2 ? two(moment.time().hour()) : QString::number(moment.time().hour());
        else if (t == QLatin1String("ss"))
            shown += two(moment.time().second());
        else if (t.size() == 1 && QStringLiteral("/:. -").contains(t))
            shown += t;
        else
            return {};
    }
    return shown;
}

// The shown text of the first sheet's first date cell, first time cell and
// first length of time.
QStringList dateAndTimeTexts(const ReadWorkbook &book)
{
    QString date, time, length;
    if (book.sheets.isEmpty())
        return {};
    for (const ReadCell &cell : book.sheets.first().cells) {
        bool isNumber = false;
        const double number = cell.value.toDouble(&isNumber);
        if (!cell.type.isEmpty() || !isNumber)
            continue;
        const QString shown = shownByFormat(number, cell.numberFormat);
        if (shown.isEmpty())
            continue;
        const QString format = cell.numberFormat.toLower();
        if (format.startsWith(u'[')) {
            if (length.isEmpty())
                length = shown;
        } else if (date.isEmpty() && format.contains(u'd'))
            date = shown;
        else if (time.isEmpty() && format.contains(u'h') && !format.contains(u'd'))
            time = shown;
    }
    QStringList texts;
    for (const QString &text : {date, time, length})
        if (!text.isEmpty())
            texts.append(text);
    return texts;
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
// show its known cell and its first date and time cells as their formats
// say; empty when it does (or, outside CI, when Calc is not installed).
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
    if (!runProgram(pdftotext, {pdf, QStringLiteral("-")}, &text))
        return QStringLiteral("pdftotext could not read LibreOffice Calc's page of %1").arg(fileName);
    for (const QString &shown : QStringList{known} + dateAndTimeTexts(book)) {
        if (!text.contains(shown))
            return QStringLiteral("LibreOffice Calc does not show \"%1\" of %2").arg(shown, fileName);
    }
    return {};
}

} // namespace

QString numberStoredAsText(const ReadWorkbook &book)
{
    // A whole or decimal number. Times of day as the daily sign-in sheet
    // writes them ("07:39") are texts to read, not figures to add.
    static const QRegularExpression figure(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    for (const ReadSheet &sheet : book.sheets) {
        for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
            if (!it->type.isEmpty() && figure.match(it->value.trimmed()).hasMatch())
                return QStringLiteral("%1!%2 holds the figure \"%3\" as text").arg(sheet.name, it.key(), it->value);
        }
    }
    return {};
}

ReadWorkbook readWorkbook(const QString &fileName)
{
    ReadWorkbook book = report::readXlsxWorkbook(fileName);
    if (book.error.isEmpty())
        book.error = dateShownAsNumber(book);
    if (book.error.isEmpty())
        book.error = numberStoredAsText(book);
    if (book.error.isEmpty())
        book.error = checkWithCalc(fileName, book);
    return book;
}

} // namespace kronivo::test
