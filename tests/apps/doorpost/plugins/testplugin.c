/* Plug-ins for the terminal's tests, one source built once per behaviour:
 * KV_ANSWER is what kvCheckPersonEntryPermission answers; KV_CRASH makes
 * both calls crash; KV_OVERFLOW makes both overflow their stack; KV_HANG
 * makes the permission check never return; KV_NOTIFY_ONLY exports only
 * kvProgressNotify; KV_MISSING_EXPORT lacks kvCheckPersonPermission (and
 * notifications); KV_NO_EXPORTS exports none of the plug-in functions but
 * has load-time code, which creates the file named by KV_TEST_LOADED.
 * Every call is written to a log the tests read through kvTestLog. */
#include "kronivoplugin.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#if defined(KV_NO_EXPORTS)
#define KV_MISSING_EXPORT
#define KV_NOTIFY_ONLY
__attribute__((constructor)) static void markLoaded(void)
{
    const char *path = getenv("KV_TEST_LOADED");
    if (path) {
        FILE *file = fopen(path, "w");
        if (file)
            fclose(file);
    }
}
#endif

#if defined(KV_OVERFLOW)
/* Deep enough for any stack; the volatile frame keeps the compiler from
 * turning it into a loop. */
static int descend(int depth)
{
    volatile char frame[1024];
    frame[0] = (char)depth;
    if (depth < 0)
        return 0;
    return descend(depth + 1) + frame[0];
}
#endif

#ifndef KV_ANSWER
#define KV_ANSWER KV_NO_OPINION
#endif

static char s_log[8192];

__attribute__((unused)) static void logLine(const char *line)
{
    size_t used = strlen(s_log);
    if (used + strlen(line) + 2 < sizeof s_log) {
        strcat(s_log, line);
        strcat(s_log, "\n");
    }
}

const char *kvTestLog(void)
{
    return s_log;
}

void kvTestClearLog(void)
{
    s_log[0] = 0;
}

#if defined(KV_CRASH)
static volatile int *s_nowhere = 0;
#endif

#if !defined(KV_NOTIFY_ONLY)
void kvInitialize(void)
{
    logLine("initialize");
}

void kvFinalize(void)
{
    logLine("finalize");
}

#if !defined(KV_MISSING_EXPORT)
uint8_t kvCheckPersonPermission(const void *record)
{
    (void)record;
    return KV_NO_OPINION;
}
#endif

uint8_t kvCheckPersonEntryPermission(const TVLMTimePlugInV1PersonEntryInfo *info)
{
    char line[512];
    snprintf(line, sizeof line, "check size=%d emp=%s device=%s inout=%d time=%04d-%02d-%02d %02d:%02d dow=%d source=%s",
             info->Size, info->Person->EmpCode, info->Person->DeviceCode, info->Entry->InOutType, info->Entry->Time.Year,
             info->Entry->Time.Month, info->Entry->Time.Day, info->Entry->Time.Hour, info->Entry->Time.Minute,
             info->Entry->Time.DayOfWeek, info->InputDevice->DeviceName);
    logLine(line);
#if defined(KV_CRASH)
    return (uint8_t)*s_nowhere;
#elif defined(KV_OVERFLOW)
    return (uint8_t)descend(0);
#elif defined(KV_HANG)
    for (;;)
        sleep(1);
#else
    return KV_ANSWER;
#endif
}
#endif

#if !defined(KV_MISSING_EXPORT)
void kvProgressNotify(const KvNotifyHeader *header)
{
    char line[512];
    const KvResultBody *body = (const KvResultBody *)header->Body;
#if defined(KV_CRASH)
    *s_nowhere = header->EventType;
#elif defined(KV_OVERFLOW)
    descend(header->EventType);
#endif
    if (body->Found) {
        const KvImage *photo = body->PersonEx->Photo;
        snprintf(line, sizeof line, "notify event=%d found=1 emp=%s stored=%d name=%s photo=%dx%d", header->EventType,
                 body->PersonEntry->Person->EmpCode, body->PersonEntry->Entry->InOutType, body->PersonEx->FullName,
                 photo ? photo->Width : 0, photo ? photo->Height : 0);
    } else {
        snprintf(line, sizeof line, "notify event=%d found=0 entry=%s person=%s", header->EventType,
                 body->PersonEntry ? "set" : "null", body->PersonEx ? "set" : "null");
    }
    logLine(line);
}
#endif
