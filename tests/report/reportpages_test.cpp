// Every report of the hub run on the demonstration company's March 2025,
// whose time cards are built: each prints, and no caption or value of any
// page is cut or runs into another. The PDF pages are kept as PNG for
// looking at.
#include "demodatabase.h"
#include "reportfixture.h"

#include "framework/config/localconfig.h"
#include "report/employees/empdock.h"
#include "report/hub/reportcatalogue.h"
#include "report/lateot/empotrp.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/schrangedock.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportclock.h"
#include "report/reportoutput.h"
#include "report/reportstrings.h"
#include "report/timecard/emptimebillrp.h"
#include "report/timecard/reportemptimebilldock.h"
#include "report/vlmreportform.h"
#include "reportengine/layout/layoutxml.h"
#include "reportengine/render/pagefile.h"
#include "reportengine/render/pagepainter.h"
#include "support/thaitexts.h"
#include "ui/forms/datebox.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/uiparameters.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

#include <climits>

using namespace kronivo::report;

namespace {

// A device that keeps the texts painted on it, as many dots per inch as a
// common screen: the preview at 100 %.
class ScreenTextRecorder : public QPaintDevice, private QPaintEngine {
public:
    static constexpr int kDotsPerInch = 96;
    QStringList texts;

    QPaintEngine *paintEngine() const override { return const_cast<ScreenTextRecorder *>(this); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return 2000;
        case PdmWidthMM:
        case PdmHeightMM: return 2000 * 254 / (kDotsPerInch * 10);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kDotsPerInch;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
    Type type() const override { return User; }
};

// The texts of the page a preview at 100 % draws cut (ending in an ellipsis).
QStringList cutOnScreen(const Page &page)
{
    ScreenTextRecorder screen;
    {
        QPainter painter(&screen);
        paintPage(painter, page, ScreenTextRecorder::kDotsPerInch / 25.4);
    }
    QStringList cut;
    for (const QString &text : std::as_const(screen.texts))
        if (text.endsWith(QChar(0x2026)))
            cut << text;
    return cut;
}

class EveryReport : public kronivo::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        buildMarchTimeCards();
        GetVLMLocalConfig().SetReportPath(QStringLiteral(KRONIVO_TEST_SOURCE_DIR "/lib/report/files"));
        setReportNow(QDateTime(QDate(2025, 3, 7), QTime(18, 0)));
        RegisterStandardReports();
    }
    void TearDown() override { setReportNow({}); }
};

// The last pay period of the picker's type that starts in March 2025 (the
// second half for a half-monthly type).
void chooseLateMarch(TfrmWISchedule &periods)
{
    periods.SetYear(2025);
    int chosen = -1;
    for (int i = 0; i < periods.PeriodCombo()->count(); ++i) {
        periods.PeriodCombo()->setCurrentIndex(i);
        if (zu::toQDate(periods.BeginDate()).month() == 3)
            chosen = i;
    }
    ASSERT_GE(chosen, 0) << "no pay period starts in March";
    periods.PeriodCombo()->setCurrentIndex(chosen);
    if (auto *range = qobject_cast<SchRangeDock *>(&periods))
        range->EndCombo()->setCurrentIndex(chosen);
}

// Every picker of the form on March 2025: every employee, the pay period
// of March, the month as a date range, the 17th (a Monday) as the day.
void chooseMarch(QWidget &form)
{
    const TDateTime first = zu::encodeDate(2025, 3, 1);
    const TDateTime last = zu::encodeDate(2025, 3, 31);
    for (TfrmEmDock *employees : form.findChildren<TfrmEmDock *>())
        employees->SetShiftChecked(false);
    for (TfrmWISchedule *periods : form.findChildren<TfrmWISchedule *>())
        chooseLateMarch(*periods);
    for (TfrmTimeDock *range : form.findChildren<TfrmTimeDock *>()) {
        range->SetStartDate(first);
        range->SetEndDate(last);
    }
    for (TfrmWIDate *range : form.findChildren<TfrmWIDate *>())
        range->SetRange(first, last);
    for (kronivo::DateBox *day : form.findChildren<kronivo::DateBox *>()) {
        bool inRange = false;
        for (QObject *up = day->parent(); up && !inRange; up = up->parent())
            inRange = qobject_cast<TfrmTimeDock *>(up) || qobject_cast<TfrmWIDate *>(up);
        if (!inRange)
            day->setDate(QDate(2025, 3, 17));
    }
}

// One way of printing a report: its name's suffix and what it sets on the form.
struct ReportVariant {
    QString suffix;
    std::function<void(TVLMReportForm &)> set;
};

// The time card has a layout for each language and paper direction.
std::function<void(TVLMReportForm &)> timeCardIn(quint8 language, bool landscape)
{
    return [=](TVLMReportForm &form) {
        auto &cards = static_cast<TfrmRePortEmpTimeBillDock &>(form);
        cards.SetLanguage(language);
        cards.LandscapeCheck()->setChecked(landscape);
        cards.DaySummaryCheck()->setChecked(landscape);
    };
}

std::vector<ReportVariant> variantsOf(const ReportCatalogueEntry &entry)
{
    if (entry.no == 2)
        return {{QString(), nullptr},
                {QStringLiteral("-en"), timeCardIn(TDMEmpTimeBillRP::lgEnglish, false)},
                {QStringLiteral("-landscape"), timeCardIn(TDMEmpTimeBillRP::lgThai, true)},
                {QStringLiteral("-en-landscape"), timeCardIn(TDMEmpTimeBillRP::lgEnglish, true)}};
    // The company's overtime is worked by its half-monthly staff and not
    // approved: all of it, in the second half of March.
    if (entry.no == 11)
        return {{QString(), [](TVLMReportForm &form) {
                     auto &overtime = static_cast<TfrmEmpOTRP &>(form);
                     overtime.NotAcceptedCheck()->click();
                     overtime.PeriodDock()->SetSchTypeID(2);
                     chooseLateMarch(*overtime.PeriodDock());
                 }}};
    return {{QString(), nullptr}};
}

// The report printed on March to a PDF, its text and its pages (in that
// order in the output's files), its pages kept as PNG under `name`.
void printMarch(const ReportCatalogueEntry &entry, const ReportVariant &variant, const QString &folder, const QString &name,
                QStringList &written)
{
    std::unique_ptr<TVLMReportForm> form(ReportFormFactory(entry.no)());
    ASSERT_TRUE(form);
    chooseMarch(*form);
    if (variant.set)
        variant.set(*form);
    kronivo::ScopedScriptedPrompts prompts;
    ScopedFileReportOutput output(folder + u'/' + name, FileReportOutput::Pdf | FileReportOutput::Text | FileReportOutput::Pages);
    EXPECT_TRUE(form->Run());
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    ASSERT_EQ(output->written.size(), 3) << "nothing printed";
    written = output->written;
    if (kronivo::test::hasPoppler())
        kronivo::test::pdfToPng(written.at(0), kronivo::test::reportShotsFolder(), name, 60);
}

// The texts of the pages that print cut, in print and in the preview at 100 %.
QStringList cutOnPagesOf(const QString &pagesFile)
{
    QString error;
    auto pages = PageFileReader::open(pagesFile, &error);
    if (!pages)
        return {error};
    QStringList cut;
    for (int p = 0; p < pages->pageCount(); ++p) {
        for (const QString &text : cutTexts(pages->page(p)))
            cut << QStringLiteral("page %1: %2").arg(p + 1).arg(text);
        // What prints whole is whole in the preview too, whose coarser
        // dots make the glyphs wider.
        for (const QString &text : cutOnScreen(pages->page(p)))
            cut << QStringLiteral("page %1 at 100 %: %2").arg(p + 1).arg(text);
    }
    return cut;
}

TEST_F(EveryReport, PrintsMarchWithNoTextCutOrRunningIntoAnother)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("every-report"));
    for (const ReportCatalogueEntry &entry : ReportCatalogue()) {
        if (!*entry.project)
            continue; // the daily report is a workbook
        for (const ReportVariant &variant : variantsOf(entry)) {
            SCOPED_TRACE(entry.name + variant.suffix.toStdString());
            QStringList written;
            ASSERT_NO_FATAL_FAILURE(
                printMarch(entry, variant, folder, QStringLiteral("report-%1%2").arg(entry.no).arg(variant.suffix), written));
            // The text output widens its columns instead of cutting.
            EXPECT_FALSE(kronivo::test::readUtf8(written.at(1)).contains(QStringLiteral("\u2026")));
            const QStringList cut = cutOnPagesOf(written.at(2));
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
            QString error;
            auto pages = PageFileReader::open(written.at(2), &error);
            ASSERT_TRUE(pages) << error.toStdString();
            for (int p = 0; p < pages->pageCount(); ++p) {
                const QStringList overlaps = overlappingTexts(pages->page(p));
                EXPECT_TRUE(overlaps.isEmpty()) << "page " << p + 1 << ": " << overlaps.join(QStringLiteral(" / ")).toStdString();
            }
        }
    }
}

// What a report printed in Thai may not hold: the English names of days and
// months and of the time unit, as the English dictionary gives them.
QStringList englishNamesIn(const QString &text)
{
    static const QRegularExpression names(
        QStringLiteral(R"(\b(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday|(Mon|Tue|Wed|Thu|Fri|Sat|Sun)\.|)"
                       R"(January|February|March|April|June|July|August|September|October|November|December|)"
                       R"((Jan|Feb|Mar|Apr|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\b|Show [Tt]ime))"));
    QStringList found;
    for (auto match = names.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    found.removeDuplicates();
    return found;
}

// Printed while the program spoke English, the holidays, the shift
// timetable, the absences, the yearly and period summaries and the
// overtime printed English names, titles and units under their Thai
// captions. Every report of the hub prints its own texts in one language:
// the time card in the one chosen for it, every other report in the one the
// program speaks; only the company's data stays as stored. English captions
// are longer than the Thai: none prints cut, in either language, the daily
// report's sheet too. The pages are kept as PNG.
TEST_F(EveryReport, PrintsItsOwnTextsInOneLanguage)
{
    const auto thaiAgain = qScopeGuard([] { GetLangMan().SetLanguageID(kronivo::ui::kLangThai); });
    QStringList data = kronivo::test::thaiDataOf(db().sql());
    // The summary types' names are the program's own (the engine names its
    // summary lines): they speak the report's language.
    QSqlQuery types(db().sql());
    ASSERT_TRUE(types.exec(QStringLiteral("SELECT Description FROM HR_EMPATTNSUMTYPE")));
    while (types.next())
        data.removeAll(types.value(0).toString().trimmed());
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("every-report-language"));
    for (const int program : {kronivo::ui::kLangThai, kronivo::ui::kLangEnglish}) {
        ASSERT_TRUE(GetLangMan().SetLanguageID(program));
        const QString spoken = program == kronivo::ui::kLangEnglish ? QStringLiteral("en") : QStringLiteral("th");
        for (const ReportCatalogueEntry &entry : ReportCatalogue()) {
            std::vector<ReportVariant> variants{{QString(), nullptr}};
            if (entry.no == 2) // in the language chosen for it, whatever the program speaks
                variants = {{QStringLiteral("-th"), timeCardIn(TDMEmpTimeBillRP::lgThai, false)},
                            {QStringLiteral("-en"), timeCardIn(TDMEmpTimeBillRP::lgEnglish, false)}};
            else
                variants = variantsOf(entry);
            for (const ReportVariant &variant : variants) {
                const QString name = QStringLiteral("report-%1%2-program-%3").arg(entry.no).arg(variant.suffix, spoken);
                SCOPED_TRACE(name.toStdString());
                QStringList written;
                ASSERT_NO_FATAL_FAILURE(printMarch(entry, variant, folder, name, written));
                const bool english = entry.no == 2 ? variant.suffix == QLatin1String("-en")
                                                   : program == kronivo::ui::kLangEnglish;
                QString text = kronivo::test::readUtf8(written.at(1));
                for (const QString &value : std::as_const(data))
                    text.remove(value);
                if (english) {
                    QStringList thai;
                    for (const QString &line : text.split(u'\n'))
                        if (kronivo::test::holdsThai(line))
                            thai << line.simplified();
                    EXPECT_TRUE(thai.isEmpty()) << "Thai of its own:\n" << thai.join(u'\n').toStdString();
                } else {
                    const QStringList english = englishNamesIn(text);
                    EXPECT_TRUE(english.isEmpty()) << "English: " << english.join(QStringLiteral(", ")).toStdString();
                }
                // The layouts' English, and the daily report's sheet in either language.
                const QStringList cut = cutOnPagesOf(written.at(2));
                EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
            }
        }
    }
}

// The values of a data band's rows and footers that do not stand within one
// caption cell of its column header, as "band: value at x..x".
void misplacedUnderCaptions(const DataBand &dataBand, QStringList &misplaced)
{
    if (dataBand.header) {
        std::vector<std::pair<double, double>> columns;
        for (const Element &caption : dataBand.header->elements) {
            if (caption.kind == ElementKind::Text)
                columns.emplace_back(caption.rect.left(), caption.rect.right());
        }
        std::vector<const Band *> bands{&dataBand.row, dataBand.footer.get()};
        for (const GroupLevel &group : dataBand.groups)
            bands.push_back(group.footer.get());
        for (const Band *band : bands) {
            for (const Element &value : band ? band->elements : std::vector<Element>()) {
                // A footer's words ("รวม") may span columns; its figures may not.
                const bool figure = value.kind == ElementKind::Field || value.kind == ElementKind::Calc
                                    || (band == &dataBand.row && value.kind == ElementKind::Text);
                const bool underOne = std::any_of(columns.begin(), columns.end(), [&](const auto &column) {
                    return value.rect.left() >= column.first - 0.01 && value.rect.right() <= column.second + 0.01;
                });
                if (figure && !underOne)
                    misplaced.append(QStringLiteral("%1: %2 at %3..%4")
                                         .arg(band->name, value.kind == ElementKind::Text ? value.text : value.field)
                                         .arg(value.rect.left())
                                         .arg(value.rect.right()));
            }
        }
    }
    for (const auto &detail : dataBand.details)
        misplacedUnderCaptions(*detail, misplaced);
}

// The texts of one band whose cells overlap, as "band: text / text".
void overlapsWithinBands(const Band *band, QStringList &overlaps)
{
    if (!band)
        return;
    const auto shown = [](const Element &element) {
        return element.kind != ElementKind::Line && element.kind != ElementKind::Box;
    };
    const auto name = [](const Element &element) { return element.kind == ElementKind::Text ? element.text : element.field; };
    for (size_t i = 0; i < band->elements.size(); ++i) {
        for (size_t j = i + 1; j < band->elements.size(); ++j) {
            const Element &a = band->elements[i];
            const Element &b = band->elements[j];
            const QRectF common = a.rect.intersected(b.rect);
            if (shown(a) && shown(b) && common.width() > 0.01 && common.height() > 0.01)
                overlaps.append(QStringLiteral("%1: %2 / %3").arg(band->name, name(a), name(b)));
        }
    }
}

void overlapsWithinBands(const DataBand &dataBand, QStringList &overlaps)
{
    for (const Band *band : std::initializer_list<const Band *>{&dataBand.row, dataBand.header.get(), dataBand.footer.get()})
        overlapsWithinBands(band, overlaps);
    for (const GroupLevel &group : dataBand.groups) {
        overlapsWithinBands(group.header.get(), overlaps);
        overlapsWithinBands(group.footer.get(), overlaps);
    }
    for (const auto &detail : dataBand.details)
        overlapsWithinBands(*detail, overlaps);
}

TEST(EveryLayout, PutsEachValueOfARowOrTotalUnderOneCaptionAndNoTextOnAnother)
{
    const QDir folder(QStringLiteral(KRONIVO_TEST_SOURCE_DIR "/lib/report/files"));
    const QStringList files = folder.entryList({QStringLiteral("*.rav")}, QDir::Files);
    ASSERT_GE(files.size(), 17);
    for (const QString &file : files) {
        QString error;
        const auto project = loadReportProject(folder.filePath(file), &error);
        ASSERT_TRUE(project) << error.toStdString();
        for (const auto &layout : project->reports) {
            QStringList misplaced, overlaps;
            for (const Band *band :
                 {layout->title.get(), layout->pageHeader.get(), layout->pageFooter.get(), layout->summary.get()})
                overlapsWithinBands(band, overlaps);
            for (const auto &dataBand : layout->body) {
                misplacedUnderCaptions(*dataBand, misplaced);
                overlapsWithinBands(*dataBand, overlaps);
            }
            EXPECT_TRUE(misplaced.isEmpty()) << file.toStdString() << ": " << misplaced.join(QStringLiteral("; ")).toStdString();
            EXPECT_TRUE(overlaps.isEmpty()) << file.toStdString() << ": " << overlaps.join(QStringLiteral("; ")).toStdString();
        }
    }
}

} // namespace
