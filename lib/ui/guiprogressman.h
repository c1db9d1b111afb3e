#pragma once
// A progress manager that drives a progress bar, a status label and a text
// log, repainting them at most ~10 times a second so that reporting never
// slows the work it reports on.
#include "framework/threads/progressman.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtWidgets/QProgressBar>

class TVLMGUIProgressMan : public TVLMBaseProgressMan {
    Q_OBJECT
public:
    using TVLMBaseProgressMan::TVLMBaseProgressMan;

    void SetProgressBar(QProgressBar *bar) { m_progressBar = bar; }
    QProgressBar *ProgressBar() const { return m_progressBar; }
    // A control with a "text" property (label, line edit).
    void SetStatusControl(QWidget *control) { m_statusControl = control; }
    // A control that collects lines (QPlainTextEdit, QTextEdit, QListWidget).
    void SetTextControl(QWidget *control) { m_textControl = control; }
    void SetAppendElipsis(bool value) { m_appendElipsis = value; }

    void DoProgress(int action, int value) override;
    int RepaintCount() const { return m_repaintCount; }

protected:
    void ShowStatusText(const QString &text) override;
    std::unique_ptr<TVLMBaseProgressMan> CreateNested() override;

private:
    void AppendLine(const QString &text);
    // Repaints and lets the event loop run (so Cancel can be pressed), at
    // most once per repaint interval unless forced.
    void Refresh(bool force);

    QPointer<QProgressBar> m_progressBar;
    QPointer<QWidget> m_statusControl;
    QPointer<QWidget> m_textControl;
    bool m_appendElipsis = false;
    QElapsedTimer m_sinceRefresh;
    int m_repaintCount = 0;
};
