/*
 * Mirrors the base manager's progress values and status texts onto an optional bar, status control
 * and line log, each held by QPointer so a deleted widget is skipped. Every update ends in
 * Refresh, which repaints at most once per interval unless forced.
 */
#include "ui/guiprogressman.h"
#include "ui/uiparameters.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTextEdit>

void TVLMGUIProgressMan::DoProgress(int action, int value)
{
    TVLMBaseProgressMan::DoProgress(action, value);
    if (m_progressBar) {
        m_progressBar->setMinimum(GetValue(pvMinimum));
        // Max is clamped up to min: min 5 with max 0 shows a 5..5 bar.
        m_progressBar->setMaximum(std::max(GetValue(pvMaximum), GetValue(pvMinimum)));
        m_progressBar->setValue(GetValue(pvPosition));
    }
    // Show, hide and done always repaint, so the final state is never lost to the throttle.
    Refresh(action == paDone || action == paShow || action == paHide);
}

void TVLMGUIProgressMan::ShowStatusText(const QString &text)
{
    if (m_statusControl)
        m_statusControl->setProperty("text", m_appendElipsis ? text + QStringLiteral("...") : text);
    if (!text.isEmpty())
        AppendLine(text);
    Refresh(false);
}

void TVLMGUIProgressMan::AppendLine(const QString &text)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_textControl.data()))
        plain->appendPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(m_textControl.data()))
        rich->append(text);
    else if (auto *list = qobject_cast<QListWidget *>(m_textControl.data()))
        list->addItem(text);
}

void TVLMGUIProgressMan::Refresh(bool force)
{
    // An unstarted timer is invalid, so the first call always repaints.
    if (!force && m_sinceRefresh.isValid() && m_sinceRefresh.elapsed() < kronivo::ui::kProgressRepaintIntervalMs)
        return;
    m_sinceRefresh.start();
    ++m_repaintCount;
    for (QWidget *w : {static_cast<QWidget *>(m_progressBar.data()), m_statusControl.data(), m_textControl.data()}) {
        if (w && w->isVisible())
            w->repaint();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

std::unique_ptr<TVLMBaseProgressMan> TVLMGUIProgressMan::CreateNested()
{
    // Nested managers are plain base managers and drive none of these widgets.
    return std::make_unique<TVLMBaseProgressMan>();
}
