#pragma once
// The start-up splash: fades in, disables the other windows, and hides no
// sooner than the given time and never before the start-up allows it.
#include "ui/forms/vlmbasicform.h"

#include <QtCore/QTimer>

class QLabel;

class TfrmEmpEnrollSplash : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmEmpEnrollSplash(QWidget *parent = nullptr);

    void ShowSplash(int milliseconds);
    void SetAllowHide(bool allow) { m_allowHide = allow; }
    bool AllowHide() const { return m_allowHide; }
    // How often a splash kept beyond its time checks again (tests shorten it).
    void SetRecheckInterval(int milliseconds) { m_recheckMs = milliseconds; }

    void Translate() override;

    QLabel *lblNotice;
    QLabel *lblVersion;
    QLabel *lblBuild;
    QTimer tmrHide;

signals:
    void released();

protected:
    void FormCreate() override;

private:
    void tmrHideTimer();

    bool m_allowHide = false;
    int m_recheckMs;
};
