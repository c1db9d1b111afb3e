#pragma once
// A database of either backend holding the company scenario's tables, for
// tests that build over the same employees, shifts and punches.

#include "scenariodata.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace enginescenario {

class CompanyDatabaseTest : public kronivo::test::BackendTest {
protected:
    void SetUp() override
    {
        kronivo::test::BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(createMainSchema());
        QString error;
        const QJsonObject input = readInput(scenarioFolder(QStringLiteral("company")), &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_TRUE(loadTables(db(), input, {}, &error)) << error.toStdString();
    }
};

} // namespace enginescenario
