/* The reception terminal's plug-in interface.
 *
 * A plug-in is a shared object placed in the "plugins" folder of the
 * program (or of KRONIVO_HOME), named *.so; the terminal loads every one at
 * start, in name order. It may offer one or both of two interfaces, each a
 * fixed set of exported C functions:
 *
 *  - entry permission: kvInitialize, kvFinalize, kvCheckPersonPermission
 *    and kvCheckPersonEntryPermission (all four must be exported). For
 *    every identified person the terminal asks whether the door may open:
 *    0 deny, 1 allow, anything else no opinion. The punch is stored
 *    whatever the answer. kvCheckPersonPermission is looked up but never
 *    called.
 *  - notification: kvProgressNotify, told the outcome of every input.
 *
 * Every record starts with its own size in bytes (check it before reading
 * fields a later version may add). Strings are UTF-8, zero-terminated and
 * never NULL (an empty text is ""). The terminal owns every record and
 * frees it after the call: a plug-in must not keep pointers into them.
 * Calls come from the terminal's user-interface thread, one at a time. A
 * plug-in whose call crashes is refused for the rest of the run.
 */
#ifndef KRONIVO_PLUGIN_H
#define KRONIVO_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A wall-clock time (no time zone); DayOfWeek 0 is Sunday. */
typedef struct KvTime {
    uint16_t Year;
    uint16_t Month;
    uint16_t DayOfWeek;
    uint16_t Day;
    uint16_t Hour;
    uint16_t Minute;
    uint16_t Second;
    uint16_t Milliseconds;
} KvTime;

typedef struct TVLMTimePlugInV1PersonInfo {
    int32_t Size;
    const char *EmpCode;    /* the employee code */
    const char *DeviceCode; /* the employee's code on the terminal */
} TVLMTimePlugInV1PersonInfo;

/* InOutType: asking permission, the device's type (0 in, 1 out, 3 the
 * terminal decides); in a notification, what was stored (0 in, 1 out,
 * 2 neither, 5 duplicate). */
typedef struct TVLMTimePlugInV1EntryInfo {
    int32_t Size;
    int32_t InOutType;
    KvTime Time; /* the punch time */
} TVLMTimePlugInV1EntryInfo;

typedef struct TVLMTimePlugInV1InputDeviceInfo {
    int32_t Size;
    const char *DeviceName; /* the input device the touch came from */
    const char *Reserved;   /* always "" */
} TVLMTimePlugInV1InputDeviceInfo;

typedef struct TVLMTimePlugInV1PersonEntryInfo {
    int32_t Size;
    const TVLMTimePlugInV1PersonInfo *Person;
    const TVLMTimePlugInV1EntryInfo *Entry;
    const TVLMTimePlugInV1InputDeviceInfo *InputDevice;
} TVLMTimePlugInV1PersonEntryInfo;

/* A picture: Height rows of BytesPerLine bytes, each pixel 32 bits
 * 0xAARRGGBB in the machine's byte order (Format 0, the only one). */
typedef struct KvImage {
    int32_t Size;
    int32_t Width;
    int32_t Height;
    int32_t BytesPerLine;
    int32_t Format;
    const uint8_t *Pixels;
} KvImage;

typedef struct TVLMTimePlugInV2PersonInfoEx {
    int32_t Size;
    const char *FullName; /* title, first and last name in Thai */
    const KvImage *Photo; /* NULL when there is none */
} TVLMTimePlugInV2PersonInfoEx;

enum { KV_EVENT_RESULT = 4 };

/* The body of KV_EVENT_RESULT. */
typedef struct KvResultBody {
    int32_t Size;
    int32_t Found;                                      /* 1 identified, 0 not */
    const TVLMTimePlugInV1PersonEntryInfo *PersonEntry; /* NULL when not identified */
    const TVLMTimePlugInV2PersonInfoEx *PersonEx;       /* NULL when not identified */
} KvResultBody;

typedef struct KvNotifyHeader {
    int32_t Size;
    uint8_t EventType; /* KV_EVENT_RESULT */
    uint8_t Reserved[3];
    const void *Body;
} KvNotifyHeader;

enum { KV_DENY = 0, KV_ALLOW = 1, KV_NO_OPINION = 2 };

/* What a plug-in exports. */
typedef void (*KvInitializeFn)(void);
typedef void (*KvFinalizeFn)(void);
typedef uint8_t (*KvCheckPersonPermissionFn)(const void *record);
typedef uint8_t (*KvCheckPersonEntryPermissionFn)(const TVLMTimePlugInV1PersonEntryInfo *info);
typedef void (*KvProgressNotifyFn)(const KvNotifyHeader *header);

#ifdef __cplusplus
} /* extern "C" */
#define KV_STATIC_ASSERT(condition, message) static_assert(condition, message)
#else
#define KV_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

/* The layout both sides compile against: a plug-in built for it reads the
 * terminal's records correctly. */
KV_STATIC_ASSERT(sizeof(int32_t) == 4 && sizeof(uint16_t) == 2, "fixed-width integers");
KV_STATIC_ASSERT(sizeof(KvTime) == 16, "KvTime is 8 x 16 bits");
KV_STATIC_ASSERT(offsetof(TVLMTimePlugInV1PersonInfo, EmpCode) == sizeof(void *), "PersonInfo.EmpCode");
KV_STATIC_ASSERT(offsetof(TVLMTimePlugInV1PersonInfo, DeviceCode) == 2 * sizeof(void *), "PersonInfo.DeviceCode");
KV_STATIC_ASSERT(offsetof(TVLMTimePlugInV1EntryInfo, InOutType) == 4, "EntryInfo.InOutType");
KV_STATIC_ASSERT(offsetof(TVLMTimePlugInV1EntryInfo, Time) == 8, "EntryInfo.Time");
KV_STATIC_ASSERT(sizeof(TVLMTimePlugInV1EntryInfo) == 24, "EntryInfo");
KV_STATIC_ASSERT(offsetof(TVLMTimePlugInV1InputDeviceInfo, DeviceName) == sizeof(void *), "InputDeviceInfo.DeviceName");
KV_STATIC_ASSERT(offsetof(TVLMTimePlugInV1PersonEntryInfo, Person) == sizeof(void *), "PersonEntryInfo.Person");
KV_STATIC_ASSERT(offsetof(TVLMTimePlugInV1PersonEntryInfo, InputDevice) == 3 * sizeof(void *), "PersonEntryInfo.InputDevice");
KV_STATIC_ASSERT(offsetof(KvImage, Format) == 16 && offsetof(KvImage, Pixels) == (sizeof(void *) == 8 ? 24 : 20), "KvImage");
KV_STATIC_ASSERT(offsetof(TVLMTimePlugInV2PersonInfoEx, Photo) == 2 * sizeof(void *), "PersonInfoEx.Photo");
KV_STATIC_ASSERT(offsetof(KvResultBody, Found) == 4 && offsetof(KvResultBody, PersonEntry) == 8, "ResultBody");
KV_STATIC_ASSERT(offsetof(KvNotifyHeader, EventType) == 4 && offsetof(KvNotifyHeader, Body) == 8, "NotifyHeader");

#endif /* KRONIVO_PLUGIN_H */
