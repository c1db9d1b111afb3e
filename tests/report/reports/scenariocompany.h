#pragma once
// The engine's golden company (tests/timebill/scenarios/company) for the
// report tests: loaded on SQLite and built once per test process, with a
// calendar row for every date the reports read, made the report
// connection; the report folder is the tree's own layout folder.

#include "dataset/connection/database.h"
#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

#include <QtCore/QStringList>
#include <gtest/gtest.h>

class TDataSet;

namespace kronivo::test {

class ScenarioReportTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Database &db();

    // Runs the form to a PDF and its PNG pages (no question or message may
    // come up); the PDF's page count, -1 without poppler, 0 when nothing was written.
    static int printed(TVLMReportForm &form, const QString &name);

    // The form's module prepared as a run prepares it, its master open as
    // the run's no-data test leaves it.
    template <class Module>
    static Module &prepared(TVLMReportForm &form)
    {
        form.FreeDMAfterRun = false;
        auto *module = qobject_cast<Module *>(form.GetReportDM());
        EXPECT_TRUE(form.PrepareDM(module));
        if (module->MasterDataset() && !module->MasterDataset()->active())
            module->MasterDataset()->open();
        return *module;
    }
};

// A report parameter's value; null when it is not set.
QVariant reportParam(TVLMReportDM &module, const QString &name);

// The rows of a dataset as text: a line of the field names, then one line
// per row with the values ("-" for NULL) joined by "|".
QString datasetTable(TDataSet &rows, const QStringList &fields);
// Compares the text with tests/report/reports/expected/<name>.txt;
// KRONIVO_UPDATE_GOLDEN=1 writes the file instead.
void expectGolden(const QString &name, const QString &actual);

} // namespace kronivo::test
