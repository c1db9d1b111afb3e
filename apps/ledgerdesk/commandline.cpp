/*
 * Turns the arguments into a LedgerdeskCommandLine. Unknown words are ignored, and with no period
 * word given the period stays Current, e.g. "/AUTO" alone gives an unattended current build.
 */
#include "commandline.h"

LedgerdeskCommandLine LedgerdeskCommandLine::Parse(const QStringList &arguments)
{
    LedgerdeskCommandLine line;
    for (const QString &argument : arguments) {
        const QString word = argument.toLower();
        if (word == u"/auto" || word == u"-auto")
            line.isAutoRun = true;
        else if (word == u"-c" || word == u"/c")
            line.period = TdmTimeBillAutoBuild::Which::Current;
        else if (word == u"-prv" || word == u"/prv")
            line.period = TdmTimeBillAutoBuild::Which::Previous;
    }
    return line;
}
