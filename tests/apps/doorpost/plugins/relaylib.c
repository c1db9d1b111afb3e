/* A stand-in for the USB relay modules' library: every switch is written
 * to a log the relay tests read through relayTestLog. */
#include <stdio.h>
#include <string.h>

static char s_log[4096];

static int record(const char *what, const char *module, int relay)
{
    char line[64];
    snprintf(line, sizeof line, "%s %s %d\n", what, module ? module : "-", relay);
    if (strlen(s_log) + strlen(line) < sizeof s_log)
        strcat(s_log, line);
    return 1;
}

int ModuleRelayOn(const char *module, int relay)
{
    return record("on", module, relay);
}

int ModuleRelayOff(const char *module, int relay)
{
    return record("off", module, relay);
}

const char *relayTestLog(void)
{
    return s_log;
}

void relayTestClearLog(void)
{
    s_log[0] = 0;
}
