#include "shell/programshell.h"

#include "dataset/connection/dbconns.h"
#include "framework/config/initconfig.h"
#include "framework/settings/settingsstore.h"
#include "ui/language/fontmanager.h"
#include "ui/language/langman.h"
#include "ui/prompts/promptservice.h"
#include "ui/startup/sessionlogin.h"
#include "ui/startup/startup.h"
#include "ui/uiparameters.h"
#include "zu/files/zuownerfiles.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace kronivo {

namespace {

// The objects of one run, declared in the order they are made and so freed
// in the reverse order.
struct ProgramRun {
    std::shared_ptr<void> readers;
    ProgramPreparation preparation;
    std::unique_ptr<ScreenBusyCursor> cursor;
    std::unique_ptr<TDMDBConns> connections;
    std::unique_ptr<SessionLoginGate> gate;
    std::unique_ptr<TDMVLMInit> startup;
    ProgramWindow window;
};

const char *const kShellContext = "ProgramShell";

// A text of the shell's in the program's language.
QString shellText(const ProgramDescription &program, const char *source)
{
    return program.englishTexts ? TranslateInto(kronivo::ui::kLangEnglish, kShellContext, source)
                                : QCoreApplication::translate(kShellContext, source);
}

void sayOnStandardError(const ProgramDescription &program, QTextStream &err, const QString &text)
{
    if (!text.isEmpty()) {
        err << program.command << ": " << text << "\n";
        err.flush();
    }
}

// A start that cannot go on: why on standard error, and for the operator
// at the screen `shown` (why, under a heading of its own where it has one).
void sayFailedStart(const ProgramDescription &program, QTextStream &err, const QString &why, const QString &shown)
{
    sayOnStandardError(program, err, why);
    if (program.windows)
        showError(shown);
}

// Settings files the program could not read (the store said each on
// standard error) are left as they are: it runs on their defaults and saves
// nothing over them. The operator at the screen learns it too.
void showUnreadableSettings(const ProgramDescription &program)
{
    const QStringList unreadable = SettingsStore::unreadableKeyFiles();
    if (program.windows && !unreadable.isEmpty())
        showWarning(shellText(program, QT_TRANSLATE_NOOP("ProgramShell", "อ่านไฟล์การตั้งค่าต่อไปนี้ไม่ได้ โปรแกรมจะใช้ค่าเริ่มต้นแทน"
                                                                         "และจะไม่บันทึกทับไฟล์เหล่านี้:"))
                    + u'\n' + unreadable.join(u'\n'));
}

// The main connection, and with a login the common start-up over it. False
// when the program ends; *status then says with what.
bool openDatabase(const ProgramDescription &program, TVLMInitConfig &config, ProgramRun &run, QTextStream &err, int *status)
{
    if (program.windows)
        run.cursor = std::make_unique<ScreenBusyCursor>();
    run.connections = std::make_unique<TDMDBConns>(config, run.cursor.get());
    if (!program.login) {
        const TDMDBConns::ConnectResult connected = run.connections->Connect();
        if (connected.ok)
            return true;
        sayFailedStart(program, err, connected.detail, connected.userText());
        *status = kExitStartupFailed;
        return false;
    }
    run.gate = std::make_unique<SessionLoginGate>(run.connections->Session());
    StartupServices services = StartupServicesFor(*run.connections, *run.gate);
    if (program.sharedModules) {
        TDMDBConns *connections = run.connections.get();
        services.createSharedModules = [&program, connections] { program.sharedModules(*connections); };
    }
    // Said before the start-up's message box, which waits for the operator.
    services.sayFailure = [&program, &err](const QString &why) { sayOnStandardError(program, err, why); };
    run.startup = std::make_unique<TDMVLMInit>(std::move(services));
    if (run.startup->DataModuleCreate())
        return true;
    // The operator chose not to log in: the program ends as it would from
    // its own menu, not as a failure (1000 is no process status either).
    *status = run.startup->ExitCode() == kronivo::ui::kExitCodeLoginCancelled ? 0 : run.startup->ExitCode();
    return false;
}

int runToTheEnd(const ProgramDescription &program, ProgramRun &run, ProgramContext &context, TVLMInitConfig &config)
{
    if (program.editsDBIni) {
        // Nothing in it could be shown or saved: the window would open empty.
        if (const QString unreadable = config.ReadError(); !unreadable.isEmpty()) {
            sayFailedStart(program, *context.err, unreadable, unreadable);
            return kExitStartupFailed;
        }
    }
    if (program.readers)
        run.readers = program.readers();
    if (program.prepare) {
        run.preparation = program.prepare(context);
        if (run.preparation.exitCode)
            return *run.preparation.exitCode;
    }
    if (program.windows && program.standardFont)
        TdmFontManager::Instance().SetDefaultFont(StandardFont());
    if (program.database) {
        int status = kExitStartupFailed;
        if (!openDatabase(program, config, run, *context.err, &status))
            return status;
        context.connections = run.connections.get();
        context.startup = run.startup.get();
    }
    run.window = program.mainWindow(context);
    if (run.window.exitCode)
        return *run.window.exitCode;
    showUnreadableSettings(program);
    if (QWidget *window = run.window.window) {
        if (run.window.maximized)
            window->showMaximized();
        else
            window->show();
    }
    return QCoreApplication::exec();
}

} // namespace

int StartProgram(const ProgramDescription &program, const QStringList &arguments, TVLMInitConfig &config, QTextStream &out,
                 QTextStream &err)
{
    ProgramContext context{arguments, &config, nullptr, nullptr, &out, &err};
    ProgramRun run;
    const int status = runToTheEnd(program, run, context, config);
    // The window's parts go before the start-up module that hands the
    // operator's language back and the connection they work on.
    run.window = {};
    out.flush();
    err.flush();
    return status;
}

QStringList CommandLineOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int RunProgram(int &argc, char **argv, const ProgramDescription &program)
{
    makeNewFilesOwnerOnly();
    std::unique_ptr<QCoreApplication> app;
    if (program.windows)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    if (!program.applicationName.isEmpty())
        QCoreApplication::setApplicationName(program.applicationName);
    if (!program.displayName.isEmpty())
        QGuiApplication::setApplicationDisplayName(program.displayName);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return StartProgram(program, QCoreApplication::arguments().mid(1), GetVLMInitConfig(), out, err);
}

} // namespace kronivo
