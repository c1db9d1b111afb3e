#pragma once
// TfrmGatelogConfig2: the terminal's configuration dialog, one tab per
// page plus the system information tab (reader, enrolled fingers, uptime,
// the loaded plug-ins, and two quick repairs). Nothing reaches the tree
// before WriteSettings: Cancel leaves it as it was; the quick repairs act
// at once.

#include "doorpost/configuration/gatelogconfigform.h"
#include "doorpost/configuration/guardedterminal.h"
#include "doorpost/configuration/terminalsystem.h"

#include <functional>
#include <vector>

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

class TfrmGatelogConfig2 : public TVLMGatelogConfigForm {
    Q_OBJECT
public:
    explicit TfrmGatelogConfig2(QWidget *parent = nullptr);
    ~TfrmGatelogConfig2() override;

    // Every page in turn; a page that fails does not stop the others.
    void LoadConfig(TVLMGatelogConfig *config) override;
    void SaveConfig(TVLMGatelogConfig *config) override;
    // The terminal the system tab reports on and repairs (may be null); one
    // that is a QObject is forgotten when it goes.
    void SetTerminal(kronivo::TerminalSystem *terminal);
    // The fingerprint count and the uptime, again.
    void RefreshSystemInfo();

    const std::vector<TVLMGatelogConfigForm *> &Pages() const { return m_pages; }
    template <class Page>
    Page *FindPage() const
    {
        for (TVLMGatelogConfigForm *page : m_pages) {
            if (auto *found = qobject_cast<Page *>(page))
                return found;
        }
        return nullptr;
    }

    QTabWidget *tabs;
    QLabel *lblReader;
    QLabel *lblFingerCount;
    QLabel *lblUptime;
    QListWidget *lstPlugIns;
    QPushButton *btnReload;
    QPushButton *btnResetSensors;

private:
    QWidget *buildSystemTab();
    kronivo::TerminalSystem *Terminal() const;

    std::vector<TVLMGatelogConfigForm *> m_pages; // children of their tabs
    kronivo::GuardedTerminal<kronivo::TerminalSystem> m_terminal;
};

// "%d day(s), %d hour(s), %d minute(s)" of a time in milliseconds.
QString FormatUptime(qint64 ms);
// Milliseconds since the system started.
qint64 SystemUptimeMs();
// Writes the tree to its registry object (or the thread's). A failure is
// told to the operator, with the store's reason.
bool SaveGatelogConfig(TVLMGatelogConfig &config);
// What OK does with the edited tree: write it (SaveGatelogConfig), or
// nothing (the tree only takes the edits).
using GatelogConfigSave = std::function<bool(TVLMGatelogConfig &)>;

// Shows the dialog modally over `parent` with the tree's values and, for
// its system page, the terminal (may be null); on OK the tree takes the
// edited values, save writes it, and the answer is true. Cancel leaves the
// tree as it was. A save that fails leaves the tree as it was and shows the
// dialog again with the edits, to try again or cancel.
bool RunGatelogConfigDialog(QWidget *parent, TVLMGatelogConfig *config, kronivo::TerminalSystem *terminal,
                            const GatelogConfigSave &save = {});
// Runs a configuration window modally until it is cancelled or what it
// took into the tree (take) is saved; as RunGatelogConfigDialog.
bool RunConfigWindowUntilSaved(QDialog &window, TVLMGatelogConfig &config, const std::function<void()> &take,
                               const GatelogConfigSave &save);
