/*
 * Builds the plain C records a plug-in receives, on the heap so that their pointers into their own
 * members stay valid while the object lives. ForPermission fills the person entry for an
 * identification; ForResult adds the event header, the found flag and, for a found person, the
 * full name and photo. keep stores every string as UTF-8 inside the object, so the const char
 * pointers share its lifetime.
 */
#include "doorpost/outputs/gatelogpluginrecords.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/identification/personinfo.h"
#include "doorpost/punchroad/peers/timeioinput.h"
#include "doorpost/punchroad/peers/timeiopeers.h"
#include "doorpost/punchroad/peers/timeioresult.h"

#include "zu/values/zudatetime.h"

#include <memory>

// Stores the UTF-8 bytes in m_strings and hands out their data pointer, so each string a record
// points at is owned by this object rather than by a temporary.
const char *GatelogPlugInRecords::keep(const QString &text)
{
    m_strings.push_back(text.toUtf8());
    return m_strings.back().constData();
}

KvTime GatelogPlugInRecords::ToKvTime(double workTime)
{
    const QDateTime moment = zu::toQDateTime(workTime);
    const QDate date = moment.date();
    const QTime time = moment.time();
    KvTime kv{};
    kv.Year = quint16(date.year());
    kv.Month = quint16(date.month());
    // Monday 1 stays 1 and Sunday 7 becomes 0, so the week runs from Sunday 0 to Saturday 6.
    kv.DayOfWeek = quint16(date.dayOfWeek() % 7); // Qt: Monday 1 .. Sunday 7
    kv.Day = quint16(date.day());
    kv.Hour = quint16(time.hour());
    kv.Minute = quint16(time.minute());
    kv.Second = quint16(time.second());
    kv.Milliseconds = quint16(time.msec());
    return kv;
}

void GatelogPlugInRecords::fillPersonEntry(TVLMTimeIOProcessResult &result, int inOutType)
{
    m_person.Size = sizeof m_person;
    m_person.EmpCode = keep(result.Person().GetEmpCode());
    m_person.DeviceCode = keep(result.Person().GetDeviceCode());
    m_entry.Size = sizeof m_entry;
    m_entry.InOutType = inOutType;
    m_entry.Time = ToKvTime(result.Punch().GetWorkTime());
    m_device.Size = sizeof m_device;
    // With no input peer, the device name is empty.
    m_device.DeviceName = keep(result.InputPeer ? result.InputPeer->DeviceName() : QString());
    m_device.Reserved = keep(QString());
    m_personEntry.Size = sizeof m_personEntry;
    m_personEntry.Person = &m_person;
    m_personEntry.Entry = &m_entry;
    m_personEntry.InputDevice = &m_device;
}

std::unique_ptr<GatelogPlugInRecords> GatelogPlugInRecords::ForPermission(TVLMTimeIOProcessResult &result)
{
    std::unique_ptr<GatelogPlugInRecords> records(new GatelogPlugInRecords);
    // The permission check gets the input's in/out type; ForResult passes ShownStoredFlag()
    // instead.
    records->fillPersonEntry(result, result.InputActions().InOutTypeInt);
    return records;
}

std::unique_ptr<GatelogPlugInRecords> GatelogPlugInRecords::ForResult(TVLMTimeIOProcessResult &result)
{
    std::unique_ptr<GatelogPlugInRecords> records(new GatelogPlugInRecords);
    GatelogPlugInRecords &r = *records;
    r.m_body.Size = sizeof r.m_body;
    // When nobody was found, only Found 0 and the header are set; the person pointers keep their
    // defaults.
    r.m_body.Found = result.Found ? 1 : 0;
    if (result.Found) {
        r.fillPersonEntry(result, result.ShownStoredFlag());
        TVLMPersonInfo &person = result.Person();
        r.m_personEx.Size = sizeof r.m_personEx;
        // Title, first and last names are joined by spaces and then trimmed: an empty title gives
        // " First Last" before trimming and "First Last" after.
        const QString fullName = QStringList{person.GetTitleTH(), person.GetFirstNameTH(), person.GetLastNameTH()}.join(
            QLatin1Char(' '));
        r.m_personEx.FullName = r.keep(fullName.trimmed());
        if (person.HasPhoto()) {
            // Converted to ARGB32 and kept in m_photo, since Pixels points into that image's bits.
            r.m_photo = person.Photo().convertToFormat(QImage::Format_ARGB32);
            r.m_image.Size = sizeof r.m_image;
            r.m_image.Width = r.m_photo.width();
            r.m_image.Height = r.m_photo.height();
            r.m_image.BytesPerLine = int(r.m_photo.bytesPerLine());
            r.m_image.Format = 0;
            r.m_image.Pixels = r.m_photo.constBits();
            r.m_personEx.Photo = &r.m_image;
        }
        r.m_body.PersonEntry = &r.m_personEntry;
        r.m_body.PersonEx = &r.m_personEx;
    }
    // The header is set for every result and points at the body, found or not.
    r.m_header.Size = sizeof r.m_header;
    r.m_header.EventType = KV_EVENT_RESULT;
    r.m_header.Body = &r.m_body;
    return records;
}
