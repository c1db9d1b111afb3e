#include "report/vlmreportsystem.h"

#include "report/layout/layoutengine.h"
#include "report/render/pagefile.h"
#include "report/reportoutput.h"
#include "ui/progresslink.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

QString TVLMReportSystem::StatusText(const QString &format, int page)
{
    return QString(format).replace(QLatin1String("%p"), QString::number(page));
}

bool TVLMReportSystem::Generate(kronivo::report::LayoutEngine &engine, const QString &title, IVLMProgressLink *progress,
                                QString *error) const
{
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("kronivo-report-XXXXXX")));
    if (!folder.isValid()) {
        if (error)
            *error = folder.errorString();
        return false;
    }
    const QString pageFile = folder.filePath(QStringLiteral("pages.ndr"));
    kronivo::report::PageFileWriter writer(pageFile);
    engine.setPageDone([&](int page) {
        if (!progress)
            return true;
        progress->SetStatusText(StatusText(FilerStatusFormat, page), false);
        return !progress->IsCancelRequested();
    });
    if (!engine.run(writer, title)) {
        if (error)
            *error = engine.errorString();
        return false;
    }
    if (progress)
        progress->SetStatusText(QString(), true);
    return kronivo::report::reportOutput().deliver({pageFile, title, this}, error);
}
