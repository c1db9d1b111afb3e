#pragma once
// The base data module of every report: the report's datasets and memory
// tables, the named connections its layout's data views read, the layout
// file (loaded from the report folder, one report of it active), the
// report's named parameters, and running it.
//
// Report modules are made through their class (ReportDMClass of a criteria
// form, Q_INVOKABLE constructor), then afterCreate() runs; they live for
// one run. Layouts, stored previews and Excel templates lie in the report
// folder (ReportPath of local.ini): the stored preview of a module class
// TDMEmpIsValidRP is "preview/EmpIsValidRP.ndr", the Excel templates are in
// "ExcelTemplate/".

#include "report/vlmreportproject.h"
#include "report/vlmreportsystem.h"
#include "ui/forms/vlmdatamodule.h"

#include "dataset/filtering/datasetcomponents.h"
#include "dataset/rows/field.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include <memory>

class TDataSet;
class TVLMADODataset;
class DataSetConnection;
class TVLMMemoryData;
class XlsReport;

// The datasets a report binds in bind mode 0: references ("MainDataset", a
// dataset of the module, or "Module.Dataset"), each with the conditions it
// adds to that dataset.
class NameList {
public:
    TVLMConditions &Add(const QString &datasetReference);
    int Count() const { return int(m_entries.size()); }
    QString Reference(int index) const { return m_entries.at(size_t(index)).first; }
    TVLMConditions &Conditions(int index) { return *m_entries.at(size_t(index)).second; }

private:
    std::vector<std::pair<QString, std::unique_ptr<TVLMConditions>>> m_entries;
};

class TVLMReportDM : public TVLMDataModule {
    Q_OBJECT
public:
    enum : quint8 { bmNameLists = 0, bmCustom = 1 };

    Q_INVOKABLE explicit TVLMReportDM(QObject *parent = nullptr);
    ~TVLMReportDM() override;

    // Second creation phase: registers the datasets named "inds<name>" under
    // <name>. Run once by whoever made the module.
    void afterCreate();

    // -- components ---------------------------------------------------------
    // A query on the report connection, owned by the module.
    TVLMADODataset *AddQuery(const QString &name, const QString &sql);
    TVLMMemoryData *AddMemoryTable(const QString &name, const std::vector<TFieldDef> &fields);
    // A dataset made elsewhere but named as the module's (not owned).
    void AddDataset(const QString &name, TDataSet *dataSet);
    DataSetConnection *AddConnection(const QString &name, TDataSet *dataSet);
    // Its template is rebased into the Excel template folder.
    XlsReport *AddXlsReport(const QString &name, const QString &templateFile);
    TDataSet *FindDataset(const QString &name) const;
    QStringList DatasetNames() const;

    // Modules BindByNameLists may reach as "Module.Dataset".
    void AddModule(const QString &name, TVLMDataModule *module);

    // -- layout -------------------------------------------------------------
    // The file below the report folder (unless absolute); a missing file
    // leaves the previous one (none after creation: an empty layout).
    // False when the file cannot be read.
    bool LoadProject(const QString &fileName, bool absolute = false);
    bool SelectReport(const QString &reportName);
    QString GetReportName() const;
    ReportLayoutProject &Project() { return m_project; }
    ReportSystem &System() { return m_system; }
    // A band of the active report by name (null when absent).
    kronivo::report::Band *FindBand(const QString &name);

    // -- names and binding ---------------------------------------------------
    // Empty names mean the active report's name.
    void RegisterReportDataset(const QString &reportName, TDataSet *dataSet);
    TDataSet *RegisteredDataset(const QString &reportName) const;
    NameList &GetNameList(const QString &reportName);
    void SetBindMode(quint8 mode) { m_bindMode = mode; }
    quint8 BindMode() const { return m_bindMode; }

    // -- parameters ----------------------------------------------------------
    void SetParam(const QString &name, const QVariant &value);
    TVLMMemoryData &ParamTable() { return *m_params; }
    void SetHourMinuteMode(bool value) { m_hourMinute = value; }
    bool IsHourMinuteMode() const { return m_hourMinute; }

    QString ExcelTemplateFolder() const { return m_excelTemplateFolder; }

    // Binds, passes the parameters and runs the active report to the
    // output. A run that fails tells the user through the prompt service
    // and answers false.
    bool Execute(bool runHook = true);

    // The stored preview of a module class: "preview/" + its name without "TDM" + ".ndr".
    static QString PreviewFileName(const QMetaObject &moduleClass);
    static QString StoredPreviewName(const QMetaObject &moduleClass) { return PreviewFileName(moduleClass); }
    static QString GetStoredPreviewPath(const QMetaObject &moduleClass);

protected:
    virtual void BeforeExecute() {}
    virtual void BindDatasets();
    virtual void BindCustom() {}
    virtual void BindByNameLists();
    virtual void ExcelTemplateFolderChanged() {}
    void BindDataViews();
    void CopyParamsToProject();

private:
    struct NameEntry {
        QString name;
        TDataSet *dataSet = nullptr;
        std::unique_ptr<NameList> list;
    };
    NameEntry *FindEntry(const QString &name);
    const NameEntry *FindEntry(const QString &name) const;
    QString NameOrActive(const QString &name) const;

    QString m_excelTemplateFolder;
    std::unique_ptr<TVLMMemoryData> m_params;
    quint8 m_bindMode = bmNameLists;
    bool m_hourMinute = false;
    std::vector<NameEntry> m_names;
    std::vector<std::pair<QString, TDataSet *>> m_datasets;
    std::vector<std::unique_ptr<TVLMMemoryData>> m_memoryTables;
    std::vector<std::pair<QString, QPointer<TVLMDataModule>>> m_modules;
    ReportSystem m_system;
    ReportLayoutProject m_project;
};

// A class name without a leading "TDM" (any case); names shorter than four
// characters come back unchanged.
QString StripDMPrefix(const QString &className);
// The report folder with a trailing separator plus the name. A name whose
// case differs from the file's is found too (the report files come from
// Windows).
QString ReportFolderPath(const QString &relativeName);
// The folder with a trailing separator plus the path's file name.
QString RebaseFileName(const QString &path, const QString &folder);
// The owner's child of that name when it is of the class, else null.
QObject *FindComponentOfClass(QObject *owner, const QString &name, const QMetaObject &componentClass);
