#pragma once
// A terminal's punch road on the demonstration company, on either backend:
// the main connection (connected), the local cache in the test's data
// folder, the configuration tree and the process peer, with enrolled rows
// that carry key codes (the demonstration company enrols no fingers).

#include "doorpostfixture.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/cache/krvlocalcache.h"
#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/process/timeiovfprocesspeer.h"

#include "dataset/connection/dbconns.h"
#include "framework/config/initconfig.h"
#include "support/testdatabase.h"
#include "timeobject/attendance/daystatus.h"
#include "zu/objects/zuobject.h"

#include <functional>
#include <memory>

namespace kronivo::test {

// How long the punch road's tests let the server take over a statement.
inline constexpr int kGenerousServerWaitMs = 60000;

struct Enrolled {
    int empId = 0;
    QString deviceCode;
};

class PunchRoadTest : public DoorpostTest, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first `count` active employees with a device code.
    std::vector<Enrolled> employees(int count);
    // One finger row with a key code (and no template).
    void enrol(int empId, int fingerIndex, const QString &keyCode, bool notForAttendance = false, int doorBits = 1);
    // The punch road as built: the peer and its samples read afresh.
    void makePeer();
    // A key-code input through the peer: the result is filled.
    void punch(const QString &keyCode, TVLMTimeIOProcessResult &result, PunchInOut inOutType = PunchInOut::In,
               const std::function<void(TVLMGatelogConfigInputActions &)> &change = {});
    int count(const QString &statement, const QVariantList &values = {});

    Database &db() { return m_database->db(); }
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<TVLMInitConfig> m_ini;
    std::unique_ptr<TDMDBConns> m_module;
    std::unique_ptr<TVLMADOConnection> m_connection;
    std::unique_ptr<TdmGatelogLocalCacheConns> m_cache;
    std::unique_ptr<TVLMGatelogConfig> m_config;
    std::unique_ptr<TVLMTimeIOVFProcessPeer> m_peer;
};

} // namespace kronivo::test
