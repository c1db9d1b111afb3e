/*
 * Builds the terminal's settings dialog from the page forms plus a system-information tab, and
 * drives the modal edit-and-save cycle around it. The dialog's LoadConfig and SaveConfig pass the
 * tree to each page in m_pages in turn, while the system tab is built here, polls the terminal
 * once a second and offers two quick repairs. RunGatelogConfigDialog loads the dialog from the
 * tree. RunConfigWindowUntilSaved then repeats the modal run until Cancel or a successful save,
 * and puts back a snapshot of the tree whenever the save fails. SaveGatelogConfig is the usual
 * save step.
 */
#include "doorpost/configuration/gatelogconfigdialog.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/configuration/gatelogconfigpages.h"
#include "doorpost/configuration/gatelogdevicesconfig.h"
#include "doorpost/gatelogglobalinfo.h"

#include "ui/language/fontmanager.h"
#include "ui/prompts/promptservice.h"
#include "ui/startup/about.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <exception>
#include <time.h>

// Whole days come first, then the hours and minutes left over, and seconds are dropped. Example:
// 90,061,000 ms gives 1 day(s), 1 hour(s), 1 minute(s).
QString FormatUptime(qint64 ms)
{
    const qint64 days = ms / 86400000;
    const qint64 hours = (ms % 86400000) / 3600000;
    const qint64 minutes = (ms % 3600000) / 60000;
    return QStringLiteral("%1 day(s), %2 hour(s), %3 minute(s)").arg(days).arg(hours).arg(minutes);
}

// CLOCK_BOOTTIME also counts time spent suspended. Seconds and nanoseconds are joined into
// milliseconds, and the sub-millisecond part is truncated.
qint64 SystemUptimeMs()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

TfrmGatelogConfig2::TfrmGatelogConfig2(QWidget *parent)
    : TVLMGatelogConfigForm(parent)
    , tabs(new QTabWidget(this))
    , lblReader(new QLabel(this))
    , lblFingerCount(new QLabel(QStringLiteral("-"), this))
    , lblUptime(new QLabel(this))
    , lstPlugIns(new QListWidget(this))
    , btnReload(new QPushButton(tr("ดึงข้อมูลจากฐานข้อมูลใหม่"), this))
    , btnResetSensors(new QPushButton(QStringLiteral("Reset Sensors"), this))
{
    setWindowTitle(tr("ตั้งค่าระบบ"));
    setFont(StandardFont());

    // The tabs in the order the user sees them; the pages are listed in
    // the order they load and save.
    const QStringList captions = {tr("ทั่วไป"),     tr("เสียง"),    tr("การลงเวลา"), tr("ฐานข้อมูล"),
                                  tr("ข้อมูลระบบ"), tr("ปุ่มควบคุม"), tr("อุปกรณ์"),     QStringLiteral("Language")};
    // Indexed by tab position, so each page lands on its caption whatever order it is made in;
    // m_pages keeps the making order instead.
    std::vector<QWidget *> tabPages(captions.size(), nullptr);
    auto embed = [&](TVLMGatelogConfigForm *page, int tab) {
        page->setWindowFlags(Qt::Widget);
        tabPages[size_t(tab)] = page;
        m_pages.push_back(page);
    };
    // The order of these calls is the load and save order. TfrmGatelogGeneralConfig and
    // TfrmGatelogTethra both write the Display node, and TfrmGatelogLogConfig and
    // TfrmGatelogInOutSwitchConfig both write the Log node, but each writes only its own fields,
    // so none overwrites another's.
    embed(kronivo::makeForm<TfrmGatelogLogConfig>(), 2);
    embed(kronivo::makeForm<TfrmGatelogSoundConfig>(), 1);
    embed(kronivo::makeForm<TfrmGatelogGeneralConfig>(), 0);
    embed(kronivo::makeForm<TfrmGatelogLangConfig>(), 7);
    embed(kronivo::makeForm<TfrmGatelogDevicesConfig>(), 6);
    embed(kronivo::makeForm<TfrmGatelogInOutSwitchConfig>(), 5);
    embed(kronivo::makeForm<TfrmGatelogTethra>(), 3);
    // The system tab is not a page, so it is never loaded from or saved to the tree.
    tabPages[4] = buildSystemTab();
    // Every slot 0..7 is filled by now: seven pages plus the system tab.
    for (int i = 0; i < captions.size(); ++i) {
        tabPages[size_t(i)]->setFont(font());
        tabs->addTab(tabPages[size_t(i)], captions[i]);
    }
    tabs->setCurrentIndex(0);

    auto *ok = new QPushButton(tr("ตกลง"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("ยกเลิก"), this);
    auto *about = new QPushButton(tr("เกี่ยวกับ..."), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(about);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(about, &QPushButton::clicked, this, [this] { ShowAboutBox(this); });

    // The plug-in list is filled once; the timer below does not refresh it.
    if (TdmGatelogGlobalInfo *info = dmGatelogGlobalInfo())
        lstPlugIns->addItems(info->GetPlugInNames());
    // The counts follow the system while the dialog is open.
    auto *refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &TfrmGatelogConfig2::RefreshSystemInfo);
    refresh->start(1000);
    // Called now so the labels are filled before the first tick a second later.
    RefreshSystemInfo();
    resize(620, 520);
}

TfrmGatelogConfig2::~TfrmGatelogConfig2() = default;

QWidget *TfrmGatelogConfig2::buildSystemTab()
{
    auto *tab = new QWidget(this);
    auto *general = new QGroupBox(tr("ข้อมูลทั่วไป"), tab);
    auto *form = new QFormLayout(general);
    form->addRow(tr("เครื่องอ่านลายนิ้วมือ"), lblReader);
    form->addRow(tr("จำนวนลายนิ้วมือในระบบ"), lblFingerCount);
    form->addRow(tr("ระยะเวลาการทำงานของเครื่อง"), lblUptime);
    auto *quickFix = new QGroupBox(QStringLiteral("Quick fix"), tab);
    auto *fixLayout = new QHBoxLayout(quickFix);
    fixLayout->addWidget(btnReload);
    fixLayout->addWidget(btnResetSensors);
    fixLayout->addStretch();
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(general);
    layout->addWidget(new QLabel(QStringLiteral("Plug-in Modules"), tab));
    layout->addWidget(lstPlugIns, 1);
    layout->addWidget(quickFix);
    // The terminal is looked up at each click, so a button does nothing when none is set or it has
    // gone.
    connect(btnReload, &QPushButton::clicked, this, [this] {
        if (kronivo::TerminalSystem *terminal = Terminal())
            terminal->ReloadSamples();
    });
    connect(btnResetSensors, &QPushButton::clicked, this, [this] {
        if (kronivo::TerminalSystem *terminal = Terminal())
            terminal->ResetInputs();
    });
    return tab;
}

void TfrmGatelogConfig2::SetTerminal(kronivo::TerminalSystem *terminal)
{
    // Refreshed now rather than on the next tick, so the labels match the new terminal at once.
    m_terminal.Set(terminal);
    RefreshSystemInfo();
}

kronivo::TerminalSystem *TfrmGatelogConfig2::Terminal() const
{
    return m_terminal.Get();
}

void TfrmGatelogConfig2::RefreshSystemInfo()
{
    kronivo::TerminalSystem *terminal = Terminal();
    // Each label shows "-" when there is no terminal, when the reader name is empty, or when the
    // count has no value.
    const QString reader = terminal ? terminal->AttachedReaderName() : QString();
    lblReader->setText(reader.isEmpty() ? QStringLiteral("-") : reader);
    const std::optional<int> samples = terminal ? terminal->EnrolledSampleCount() : std::nullopt;
    lblFingerCount->setText(samples ? QString::number(*samples) : QStringLiteral("-"));
    lblUptime->setText(FormatUptime(SystemUptimeMs()));
}

// The pages' LoadConfig is called directly rather than ReadSettings, because the tree is already
// resolved. Only a std::exception is caught and logged, and the remaining pages still load.
void TfrmGatelogConfig2::LoadConfig(TVLMGatelogConfig *config)
{
    for (TVLMGatelogConfigForm *page : m_pages) {
        try {
            page->LoadConfig(config);
        } catch (const std::exception &error) {
            qWarning() << "A settings page could not be loaded:" << error.what();
        }
    }
}

void TfrmGatelogConfig2::SaveConfig(TVLMGatelogConfig *config)
{
    for (TVLMGatelogConfigForm *page : m_pages) {
        try {
            page->SaveConfig(config);
        } catch (const std::exception &error) {
            qWarning() << "A settings page could not be saved:" << error.what();
        }
    }
}

// Each pass shows the same window, so after a failed save its controls still hold the user's
// edits.
bool RunConfigWindowUntilSaved(QDialog &window, TVLMGatelogConfig &config, const std::function<void()> &take,
                               const GatelogConfigSave &save)
{
    for (;;) {
        if (kronivo::runModal(window) != QDialog::Accepted)
            return false;
        // The snapshot is taken before take() copies the edits in, so a failed save can put the
        // tree back as it was.
        const std::unique_ptr<TVLMGatelogConfig> stored = zu::create<TVLMGatelogConfig>();
        stored->Assign(&config);
        take();
        // An empty save means the tree only takes the edits, and the answer is true without
        // writing.
        if (!save || save(config))
            return true;
        // Not stored: the tree keeps what is, the window comes back with
        // the edits.
        config.Assign(stored.get());
    }
}

bool RunGatelogConfigDialog(QWidget *parent, TVLMGatelogConfig *config, kronivo::TerminalSystem *terminal,
                            const GatelogConfigSave &save)
{
    // With no tree the dialog is never shown and the answer is false.
    if (!config)
        return false;
    // Owned here and destroyed when the run ends, whatever the answer.
    std::unique_ptr<TfrmGatelogConfig2> dialog(kronivo::makeForm<TfrmGatelogConfig2>(parent));
    // The tree itself is passed as the settings, so GetGatelogConfig resolves to it directly.
    dialog->ReadSettings(config);
    dialog->SetTerminal(terminal);
    return RunConfigWindowUntilSaved(
        *dialog, *config, [&] { dialog->WriteSettings(config); }, save);
}

bool SaveGatelogConfig(TVLMGatelogConfig &config)
{
    QString why;
    // why receives the store's reason, which goes into both the log and the message shown to the
    // operator.
    if (config.WriteToRegistry(&why))
        return true;
    qWarning() << "The terminal's settings could not be written" << why;
    kronivo::showError(TfrmGatelogConfig2::tr("บันทึกการตั้งค่าไม่สำเร็จ การตั้งค่ายังคงเป็นค่าเดิม") + u'\n' + why);
    return false;
}
