#pragma once
// The result of one input: who was found, what the touch may do, the punch
// built for the person and what became of it. The controller makes it for
// every input and frees it once every output has seen it.

#include "timeobject/attendance/timelogrecord.h"

#include <QtCore/QtGlobal>

#include <memory>

class TVLMGatelogConfigInputActions;
class TVLMPersonInfo;
class TVLMTimeActions;
class TVLMTimeIOInputPeer;
class TVLMTimeIOProcessPeer;

class TVLMTimeIOProcessResult {
public:
    TVLMTimeIOProcessResult();
    ~TVLMTimeIOProcessResult();
    TVLMTimeIOProcessResult(const TVLMTimeIOProcessResult &) = delete;
    TVLMTimeIOProcessResult &operator=(const TVLMTimeIOProcessResult &) = delete;

    // The employee's punches of the working day, filled when the punch is stored.
    TVLMTimeLogRecords &TodayPunches() { return m_todayPunches; }
    TVLMTimeIOInputPeer *InputPeer = nullptr;     // not owned
    TVLMTimeIOProcessPeer *ProcessPeer = nullptr; // not owned
    // A copy of the input's actions (after the screen's in/out choice).
    TVLMGatelogConfigInputActions &InputActions() { return *m_inputActions; }
    TVLMPersonInfo &Person() { return *m_person; }
    TVLMTimeLogRecord &Punch() { return m_punch; }
    // What the touched finger may do; made on first use.
    TVLMTimeActions &TimeActions();
    bool HasTimeActions() const { return m_timeActions != nullptr; }

    qint64 ElapsedMs = 0; // first the identification, then the whole processing
    int MatchScore = 0;
    bool Found = false;
    bool BadSample = false; // the image gave no usable template
    bool Cached = false;    // the punch went to the local cache
    // What storing came to: -1 not tried, else TGatelogDataStorage's
    // status (0 stored, 1 refused by the engine, 2 the database could not
    // take it).
    int StoreStatus = -1;
    // Neither the main database nor the local cache took the punch.
    bool StoreFailed = false;
    // Why nothing was found or stored, for the screen and the log.
    QString Message;

    // Whether the main database or the local cache took the punch.
    bool PunchStored() const;
    // What the screen and the sound make of the punch: its stored flag when
    // it was stored, else "neither" (2), so that a touch that stores nothing
    // never shows or sounds as an in.
    int ShownStoredFlag() const;

private:
    TVLMTimeLogRecords m_todayPunches;
    std::unique_ptr<TVLMGatelogConfigInputActions> m_inputActions;
    std::unique_ptr<TVLMPersonInfo> m_person;
    TVLMTimeLogRecord m_punch;
    std::unique_ptr<TVLMTimeActions> m_timeActions;
};
