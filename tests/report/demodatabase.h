#pragma once
// The demonstration company on SQLite for the report window tests, one per
// test process (report forms and the shared lookup modules hold their
// datasets open on it), made the report connection.

#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace kronivo::test {

class DemoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    Database &db();
    // Builds the time cards of the demonstration company for March 2025 (once).
    void buildMarchTimeCards();
};

} // namespace kronivo::test
