#pragma once
// Saves what a window shows into <build>/screenshots/<name>, after its
// layouts have settled as they do before the user sees it. Header only:
// the support library itself links no widgets.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtWidgets/QWidget>

namespace kronivo::test {

inline bool saveScreenshot(QWidget *window, const QString &name)
{
    const QString dir = QDir(qEnvironmentVariable("KRONIVO_BUILD_DIR", QDir::tempPath())).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return window->grab().save(QDir(dir).filePath(name));
}

} // namespace kronivo::test
