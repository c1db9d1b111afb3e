#pragma once
// A report module and criteria form of the tests, made as report modules
// and forms are: tables, the connections their layout reads, a component
// that is no connection, and a prepare step the test chooses.

#include "reportfixture.h"

#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

#include <functional>

// A report module as report modules are made: its tables, the connections
// its layout reads, and a component that is no connection.
class TDMTestReport : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMTestReport(QObject *parent = nullptr)
        : TVLMReportDM(parent)
    {
        employees = AddMemoryTable(QStringLiteral("indsEmployees"), fixture.employees.FieldDefs);
        AddMemoryTable(QStringLiteral("inds"), {TFieldDef(QStringLiteral("X"))});
        AddConnection(QStringLiteral("rdsEmp"), &fixture.employees);
        // A data view naming this component stays unbound.
        (new QObject(this))->setObjectName(QStringLiteral("rdsDept"));
        ++made;
    }
    kronivo::test::ReportFixture fixture{5};
    TVLMMemoryData *employees;
    static int made;
};

class TfrmTestReport : public TVLMReportForm {
    Q_OBJECT
public:
    using TVLMReportForm::TVLMReportForm;
    const QMetaObject *ReportDMClass() const override { return &TDMTestReport::staticMetaObject; }

    std::function<bool(TVLMReportDM *)> prepare;
    bool noData = false;
    QList<TVLMReportDM *> modulesSeen;
    QList<bool> hourMinuteSeen;

protected:
    bool Prepare(TVLMReportDM *module) override
    {
        modulesSeen.append(module);
        module->SetHourMinuteMode(ShowTimeMode == 1);
        hourMinuteSeen.append(module->IsHourMinuteMode());
        return prepare ? prepare(module) : true;
    }
    bool IsNoData() override { return noData; }
};
