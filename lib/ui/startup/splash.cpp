/*
 * A frameless splash that fades in and stays pseudo-modal for a minimum time. After that it keeps
 * re-arming its timer until the start-up allows it to hide. When it hides, it emits released and
 * deletes itself.
 */
#include "ui/startup/splash.h"
#include "ui/forms/formhelpers.h"
#include "ui/startup/exeversion.h"
#include "ui/uiparameters.h"

#include "kronivo_version.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo::ui;

TfrmEmpEnrollSplash::TfrmEmpEnrollSplash(QWidget *parent)
    : TVLMBasicForm(parent)
    , lblNotice(new QLabel(this))
    , lblVersion(new QLabel(this))
    , lblBuild(new QLabel(this))
    , m_recheckMs(kSplashRecheckMs)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Velmora Kronivo"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() * 2);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    layout->addWidget(lblNotice);
    layout->addStretch();
    layout->addWidget(lblVersion);
    layout->addWidget(lblBuild);
    setStyleSheet(QStringLiteral("TfrmEmpEnrollSplash { background: #1f4e79; } QLabel { color: white; }"));
    resize(420, 220);
    tmrHide.setSingleShot(true);
    connect(&tmrHide, &QTimer::timeout, this, &TfrmEmpEnrollSplash::tmrHideTimer);
}

void TfrmEmpEnrollSplash::Translate()
{
    lblNotice->setText(tr("กำลังเริ่มโปรแกรม โปรดรอสักครู่"));
    lblVersion->setText(tr("Version ") + QStringLiteral(KRONIVO_VERSION_STRING));
}

void TfrmEmpEnrollSplash::FormCreate()
{
    lblBuild->setText(SplashBuildText(GetExeVersion()));
}

void TfrmEmpEnrollSplash::ShowSplash(int milliseconds)
{
    CentreOnScreen(this);
    setWindowOpacity(0.0);
    ShowPseudoModal();
    // With a step of 5, the opacity climbs through 52 values from 0 to 255. repaint draws each
    // step at once, because no event loop runs inside this loop.
    for (int alpha = 0; alpha <= 255; alpha += kSplashAlphaStep) {
        setWindowOpacity(alpha / 255.0);
        repaint();
    }
    // Stopping first restarts a timer that is already running, so a second ShowSplash counts the
    // full time again.
    tmrHide.stop();
    tmrHide.setInterval(milliseconds);
    tmrHide.start();
}

void TfrmEmpEnrollSplash::tmrHideTimer()
{
    tmrHide.stop();
    // Hiding is not yet allowed, so the timer checks again after the recheck interval. The splash
    // thus outlasts its minimum for as long as start-up work goes on.
    if (!m_allowHide) {
        tmrHide.setInterval(m_recheckMs);
        tmrHide.start();
        return;
    }
    if (IsPseudoModal()) {
        HidePseudoModal();
        emit released();
        deleteLater();
    }
}
