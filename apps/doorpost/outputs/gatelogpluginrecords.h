#pragma once
// The flat records handed to a plug-in for one call, built from an input's
// result. The object owns every string, record and picture it points to;
// the addresses stay valid while it lives and it is freed after the call.

#include "doorpost/outputs/kronivoplugin.h"

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include <deque>

class TVLMTimeIOProcessResult;
class TVLMTimeLogRecord;

class GatelogPlugInRecords {
public:
    // The permission question: the identified person, the device's in/out
    // type and the punch time.
    static std::unique_ptr<GatelogPlugInRecords> ForPermission(TVLMTimeIOProcessResult &result);
    // The notification of a result: with the person when found, else none.
    static std::unique_ptr<GatelogPlugInRecords> ForResult(TVLMTimeIOProcessResult &result);

    const TVLMTimePlugInV1PersonEntryInfo *PersonEntry() const { return &m_personEntry; }
    const KvNotifyHeader *Header() const { return &m_header; }

    static KvTime ToKvTime(double workTime);

private:
    GatelogPlugInRecords() = default;
    const char *keep(const QString &text);
    void fillPersonEntry(TVLMTimeIOProcessResult &result, int inOutType);

    std::deque<QByteArray> m_strings; // stable addresses
    QImage m_photo;
    TVLMTimePlugInV1PersonInfo m_person{};
    TVLMTimePlugInV1EntryInfo m_entry{};
    TVLMTimePlugInV1InputDeviceInfo m_device{};
    TVLMTimePlugInV1PersonEntryInfo m_personEntry{};
    KvImage m_image{};
    TVLMTimePlugInV2PersonInfoEx m_personEx{};
    KvResultBody m_body{};
    KvNotifyHeader m_header{};
};
