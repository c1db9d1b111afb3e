#pragma once
// The one start-up of the suite's programs. Each program describes itself
// once (ProgramDescription: its name, whether it opens the database DB.ini
// names and asks for a login, the reader drivers it drives fingerprint
// readers with, and how its main window is made); its main() hands that to RunProgram, which
// makes the application object and everything the programs share, in this
// order, and ends it in the reverse order:
//   1. the application object (with or without windows) and its names;
//   2. the reader drivers, for programs that drive readers;
//   3. the program's own preparation (settings classes, its settings
//      object, checks that may end it at once);
//   4. the suite's default font (programs with windows);
//   5. the main connection through the connection module, and with a login
//      the common start-up module (language, login, splash, shared modules);
//   6. the main window, shown, and the event loop.
// A failed start says why on standard error ("<command>: <reason>"), and a
// program with windows shows it as well; the status is then 1. A cancelled
// login ends the program quietly with status 0. A program that works on
// DB.ini itself ends the same way, before its preparation, when DB.ini
// cannot be read.

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TDMDBConns;
class TDMVLMInit;
class TVLMInitConfig;

namespace kronivo {

// What a program's parts get from the shell.
struct ProgramContext {
    QStringList arguments;             // the command line without the program itself
    TVLMInitConfig *config = nullptr;  // DB.ini
    TDMDBConns *connections = nullptr; // programs with a database: connected
    TDMVLMInit *startup = nullptr;     // programs with a login: the start-up module, logged in
    QTextStream *out = nullptr;        // standard output
    QTextStream *err = nullptr;        // standard error
};

// What a program's main window part made.
struct ProgramWindow {
    // Whatever must live while the program runs (its modules, the window's
    // owner); freed before the start-up module and the connection.
    std::shared_ptr<void> parts;
    QWidget *window = nullptr; // shown by the shell; none: the program shows its own
    bool maximized = false;
    // Set: the program ends at once with this status (a console program's
    // work is done, or the start stopped with the program's own message).
    std::optional<int> exitCode;
};

// A main window part's usual answers: `window` shown (its owner among the
// parts), or the program ending with `status`.
inline ProgramWindow ShowWindow(std::shared_ptr<void> parts, QWidget *window, bool maximized = false)
{
    return {std::move(parts), window, maximized, std::nullopt};
}
template <class Window>
ProgramWindow ShowWindow(std::shared_ptr<Window> window)
{
    QWidget *shown = window.get();
    return ShowWindow(std::move(window), shown);
}
inline ProgramWindow EndProgram(int status, std::shared_ptr<void> parts = {})
{
    return {std::move(parts), nullptr, false, status};
}

// What a program's preparation decided.
struct ProgramPreparation {
    std::shared_ptr<void> keep;  // lives from before the start-up until the very end
    std::optional<int> exitCode; // set: the program ends at once with it
};

struct ProgramDescription {
    QString command;          // the executable's name, before messages on standard error
    QString applicationName;  // QCoreApplication::applicationName (the settings' and dialogs' name)
    QString displayName;      // the windows' title when set
    bool windows = true;      // a widget application; otherwise a console one
    bool standardFont = true; // programs with windows: the suite's default font
    bool database = false;    // opens the main database DB.ini names
    bool login = false;       // database programs: the common start-up with its login
    // Works on DB.ini itself, not on the database it names (the connection
    // tools): a DB.ini that cannot be read (a pipe, a folder) ends the start
    // before the window, named with why, as a database program's start does.
    bool editsDBIni = false;
    // The program's own texts are English whatever language is chosen (the
    // small tools): the shell's messages are English too. Otherwise they
    // speak the program's language, Thai or the one chosen.
    bool englishTexts = false;
    // Programs that drive fingerprint readers: makes their drivers' scope
    // (kronivo::ReaderDriversScope, biometrics/readers/readerdrivers.h), kept from
    // before the preparation until everything else is gone. The shell knows
    // no reader itself, so that only the programs that set this load the
    // fingerprint libraries.
    std::function<std::shared_ptr<void>()> readers;
    std::function<ProgramPreparation(ProgramContext &)> prepare;
    // Programs with a login: what the start-up makes under its splash.
    std::function<void(TDMDBConns &)> sharedModules;
    std::function<ProgramWindow(ProgramContext &)> mainWindow;
};

// A program whose one window works on DB.ini itself (made from it), with
// no database of the shell's: the connection tools, whose texts are English.
template <class Window>
ProgramDescription DBIniWindowProgram(const QString &command)
{
    ProgramDescription program;
    program.command = command;
    program.editsDBIni = true;
    program.englishTexts = true;
    program.mainWindow = [](ProgramContext &context) { return ShowWindow(std::make_shared<Window>(*context.config)); };
    return program;
}

// Exit statuses of a start that ended before the program ran.
inline constexpr int kExitStartupFailed = 1;

// main()'s one call: makes the application object and starts the program.
int RunProgram(int &argc, char **argv, const ProgramDescription &program);

// Starts a program whose application object exists, with `config` as its
// DB.ini, and runs it to the end; the program's status.
int StartProgram(const ProgramDescription &program, const QStringList &arguments, TVLMInitConfig &config, QTextStream &out,
                 QTextStream &err);

// The command line as the application object will see it, for programs
// whose description depends on it (before that object exists).
QStringList CommandLineOf(int argc, char **argv);

} // namespace kronivo
