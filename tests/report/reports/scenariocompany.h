#pragma once
// The engine's golden company (tests/timebill/scenarios/company) for the
// report tests: loaded on SQLite and built once per test process, with a
// calendar row for every date the reports read, made the report
// connection; the report folder is the tree's own layout folder.

#include "dataset/database.h"

#include <QtCore/QStringList>
#include <gtest/gtest.h>

class TDataSet;

namespace kronivo::test {

class ScenarioReportTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Database &db();
};

// The rows of a dataset as text: a line of the field names, then one line
// per row with the values ("-" for NULL) joined by "|".
QString datasetTable(TDataSet &rows, const QStringList &fields);
// Compares the text with tests/report/reports/expected/<name>.txt;
// KRONIVO_UPDATE_GOLDEN=1 writes the file instead.
void expectGolden(const QString &name, const QString &actual);

} // namespace kronivo::test
