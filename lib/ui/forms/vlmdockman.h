#pragma once
// Docks one form at a time into a host widget (a condition row's compare
// frame, a page of a window). Docking another form first undocks the current
// one the chosen way: freed, closed, hidden, or floated as its own window.
#include "ui/forms/alignlayout.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <functional>

class TVLMDockMan : public QObject {
    Q_OBJECT
public:
    enum TVLMUndockAction { uaFree = 0, uaClose = 1, uaHide = 2, uaFloat = 3 };

    explicit TVLMDockMan(QObject *parent = nullptr);

    // Held weakly: a freed host or form simply drops out.
    QWidget *DockSite() const { return m_dockSite; }
    void SetDockSite(QWidget *site) { m_dockSite = site; }
    QWidget *DockedForm() const { return m_dockedForm; }

    kronivo::Align DockAlign = kronivo::Align::Client;
    TVLMUndockAction UndockBehavior = uaClose;

    std::function<void(TVLMDockMan &, QWidget *control)> BeforeDock;
    std::function<void(TVLMDockMan &)> AfterDock;

    // Undocks the current form, docks `form` and shows it; false for no form
    // or no host.
    bool DockForm(QWidget *form);
    // Undocks `control` (the docked form when null) when the host holds it.
    bool Undock(QWidget *control = nullptr);

private:
    QPointer<QWidget> m_dockSite;
    QPointer<QWidget> m_dockedForm;
};
