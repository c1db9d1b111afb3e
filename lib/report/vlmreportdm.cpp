/*
 * Serves as a report data module holding named datasets (queries, owned memory tables and added
 * datasets), DataSetConnection children, linked modules, a parameter table and a report project.
 * LoadProject opens the project and binds each data view to the connection child of its name. Per
 * report name, an entry holds either a dataset, registered by afterCreate from "inds" names, or a
 * NameList of dataset references with conditions. Execute binds datasets by the chosen mode,
 * copies the parameters into the project, runs an optional hook and then the project, and shows an
 * error on failure.
 */
#include "report/vlmreportdm.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "framework/config/localconfig.h"
#include "report/modulequery.h"
#include "report/reportstrings.h"
#include "report/vlmdatasetconnection.h"
#include "report/vlmxlsreport.h"
#include "reportengine/layout/valueformat.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <exception>

namespace {

// Column names of the parameter table, filled by SetParam and read by CopyParamsToProject.
const QString kParamName = QStringLiteral("ParamName");
const QString kParamValue = QStringLiteral("ParamValue");

QString withSeparator(const QString &folder)
{
    // Appends a slash only when it is missing: "Report" gives "Report/", "Report/" stays as it is,
    // and an empty folder gives "/".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

// -- free routines ------------------------------------------------------------

QString StripDMPrefix(const QString &className)
{
    // Names under four characters stay as they are, so "TDM" alone is kept; "TDMSales" or
    // "tdmSales" gives "Sales".
    if (className.size() < 4)
        return className;
    return className.startsWith(QLatin1String("TDM"), Qt::CaseInsensitive) ? className.mid(3) : className;
}

QString ReportFolderPath(const QString &relativeName)
{
    // Backslashes become slashes so that Windows-style names split on '/' below.
    const QString relative = QString(relativeName).replace(u'\\', u'/');
    const QString path = withSeparator(GetVLMLocalConfig().GetReportPath()) + relative;
    // The exact path wins; the case-insensitive search below runs only when that path does not
    // exist.
    if (QFileInfo::exists(path))
        return path;
    // Find each part of the name whatever its case.
    QDir dir(GetVLMLocalConfig().GetReportPath());
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString match;
        // Hidden entries are searched too, and when several entries differ only in case, the last
        // one listed wins.
        for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (entry.compare(parts[i], Qt::CaseInsensitive) == 0)
                match = entry;
        }
        // A part with no match falls back to the unresolved path.
        if (match.isEmpty())
            return path;
        if (i + 1 == parts.size())
            return dir.filePath(match);
        // cd fails when a middle part matches a file rather than a folder.
        if (!dir.cd(match))
            return path;
    }
    // Reached only when the name has no parts, e.g. an empty name or one made only of slashes.
    return path;
}

QString RebaseFileName(const QString &path, const QString &folder)
{
    // Keeps only the file name and puts it in folder: "old\\book.xls" with "Tmpl" gives
    // "Tmpl/book.xls".
    return withSeparator(folder) + QFileInfo(QString(path).replace(u'\\', u'/')).fileName();
}

QObject *FindComponentOfClass(QObject *owner, const QString &name, const QMetaObject &componentClass)
{
    if (!owner)
        return nullptr;
    // Looks only at direct children with exactly this object name. A child of that name but
    // another class gives null, with no further search.
    QObject *found = owner->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    return found && found->metaObject()->inherits(&componentClass) ? found : nullptr;
}

// -- NameList ---------------------------------------------------------------

TVLMConditions &NameList::Add(const QString &datasetReference)
{
    // Each reference gets its own conditions behind a pointer, so the returned reference stays
    // valid as the list grows.
    m_entries.emplace_back(datasetReference, std::make_unique<TVLMConditions>());
    return *m_entries.back().second;
}

// -- TVLMReportDM -----------------------------------------------------------------

TVLMReportDM::TVLMReportDM(QObject *parent)
    : TVLMDataModule(parent)
    , m_excelTemplateFolder(withSeparator(GetVLMLocalConfig().GetReportPath()) + QStringLiteral("ExcelTemplate/"))
    , m_params(std::make_unique<TVLMMemoryData>())
{
    ExcelTemplateFolderChanged();
    m_params->name = QStringLiteral("ParamTable");
    // Two variant columns, name and value, with one row per parameter.
    m_params->FieldDefs = {TFieldDef(kParamName, TFieldType::ftVariant), TFieldDef(kParamValue, TFieldType::ftVariant)};
    m_params->open();
}

TVLMReportDM::~TVLMReportDM()
{
    m_project.Close();
}

void TVLMReportDM::afterCreate()
{
    // Each dataset named "inds" plus a report name is registered for that report, so "indsSales"
    // serves report "Sales" and "inds" alone is skipped.
    for (const auto &[name, dataSet] : m_datasets) {
        if (name.size() > 4 && name.startsWith(QLatin1String("inds"), Qt::CaseInsensitive))
            RegisterReportDataset(name.mid(4), dataSet);
    }
}

TVLMADODataset *TVLMReportDM::AddQuery(const QString &name, const QString &sql)
{
    TVLMADODataset *adopted = kronivo::report::addModuleQuery(*this, name, sql);
    // Recorded so that FindDataset, DatasetNames and afterCreate see the query.
    m_datasets.emplace_back(name, adopted);
    return adopted;
}

TVLMMemoryData *TVLMReportDM::AddMemoryTable(const QString &name, const std::vector<TFieldDef> &fields)
{
    // The module owns its memory tables; the returned pointer stays valid because each table sits
    // behind its own unique_ptr.
    m_memoryTables.push_back(std::make_unique<TVLMMemoryData>());
    TVLMMemoryData *table = m_memoryTables.back().get();
    table->name = name;
    table->FieldDefs = fields;
    m_datasets.emplace_back(name, table);
    return table;
}

void TVLMReportDM::AddDataset(const QString &name, TDataSet *dataSet)
{
    m_datasets.emplace_back(name, dataSet);
}

DataSetConnection *TVLMReportDM::AddConnection(const QString &name, TDataSet *dataSet)
{
    // Made a QObject child of the module, which is where BindDataViews looks for it by name.
    return new DataSetConnection(name, dataSet, this);
}

XlsReport *TVLMReportDM::AddXlsReport(const QString &name, const QString &templateFile)
{
    auto *report = new XlsReport(name, this);
    // The template is looked up in the ExcelTemplate folder by its file name alone.
    report->SetXLSTemplate(RebaseFileName(templateFile, m_excelTemplateFolder));
    return report;
}

TDataSet *TVLMReportDM::FindDataset(const QString &name) const
{
    // Compared case-insensitively, and the first dataset added wins when two names differ only in
    // case.
    for (const auto &[own, dataSet] : m_datasets) {
        if (own.compare(name, Qt::CaseInsensitive) == 0)
            return dataSet;
    }
    return nullptr;
}

QStringList TVLMReportDM::DatasetNames() const
{
    QStringList names;
    for (const auto &entry : m_datasets)
        names.append(entry.first);
    return names;
}

void TVLMReportDM::AddModule(const QString &name, TVLMDataModule *module)
{
    m_modules.emplace_back(name, module);
}

bool TVLMReportDM::LoadProject(const QString &fileName, bool absolute)
{
    // Relative names resolve under the report folder, whatever their case.
    const QString file = absolute ? fileName : ReportFolderPath(fileName);
    // If the file does not exist, ProjectFile keeps its previous value and Open uses that.
    if (QFileInfo::exists(file))
        m_project.ProjectFile = file;
    QString error;
    // On failure the project is closed and no views are bound.
    if (!m_project.Open(&error)) {
        qWarning("%s", qPrintable(error));
        m_project.Close();
        return false;
    }
    BindDataViews();
    return true;
}

void TVLMReportDM::BindDataViews()
{
    for (const kronivo::report::DataViewDef &view : m_project.DataViews()) {
        auto *connection = qobject_cast<DataSetConnection *>(
            FindComponentOfClass(this, view.connection, DataSetConnection::staticMetaObject));
        // A view naming no DataSetConnection child stays unbound.
        if (connection)
            m_project.BindView(view.name, connection);
    }
}

bool TVLMReportDM::SelectReport(const QString &reportName)
{
    return m_project.SelectReport(reportName);
}

QString TVLMReportDM::GetReportName() const
{
    return m_project.ActiveReportName();
}

kronivo::report::Band *TVLMReportDM::FindBand(const QString &name)
{
    kronivo::report::ReportLayout *report = m_project.ActiveReport();
    // Null when no report is active.
    return report ? report->findBand(name) : nullptr;
}

QString TVLMReportDM::NameOrActive(const QString &name) const
{
    return name.isEmpty() ? GetReportName() : name;
}

TVLMReportDM::NameEntry *TVLMReportDM::FindEntry(const QString &name)
{
    for (NameEntry &entry : m_names) {
        // The query is trimmed and compared case-insensitively; stored names are trimmed when
        // added.
        if (entry.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

const TVLMReportDM::NameEntry *TVLMReportDM::FindEntry(const QString &name) const
{
    return const_cast<TVLMReportDM *>(this)->FindEntry(name);
}

void TVLMReportDM::RegisterReportDataset(const QString &reportName, TDataSet *dataSet)
{
    const QString name = NameOrActive(reportName);
    // An entry holds a dataset or a name list, not both, so registering a dataset drops the list.
    if (NameEntry *entry = FindEntry(name)) {
        entry->dataSet = dataSet;
        entry->list.reset();
        return;
    }
    m_names.push_back({name.trimmed(), dataSet, nullptr});
}

TDataSet *TVLMReportDM::RegisteredDataset(const QString &reportName) const
{
    const NameEntry *entry = FindEntry(NameOrActive(reportName));
    return entry ? entry->dataSet : nullptr;
}

NameList &TVLMReportDM::GetNameList(const QString &reportName)
{
    const QString name = NameOrActive(reportName);
    NameEntry *entry = FindEntry(name);
    // An unknown name gets a new trimmed entry with neither a dataset nor a list.
    if (!entry) {
        m_names.push_back({name.trimmed(), nullptr, nullptr});
        entry = &m_names.back();
    }
    // A name that held a dataset gets a list in its place.
    if (!entry->list) {
        entry->dataSet = nullptr;
        entry->list = std::make_unique<NameList>();
    }
    return *entry->list;
}

void TVLMReportDM::SetParam(const QString &name, const QVariant &value)
{
    // Opens the table on first use, then finds the row by trimmed, case-insensitive name.
    if (!m_params->active())
        m_params->open();
    m_params->checkBrowseMode();
    bool found = false;
    for (m_params->first(); !m_params->eof(); m_params->next()) {
        if (m_params->fieldByName(kParamName)->asString().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            found = true;
            break;
        }
    }
    // An existing name is edited in place, so SetParam("Year", 1) then SetParam("year", 2) leaves
    // one row holding 2. A new name is appended as given.
    if (found) {
        m_params->edit();
    } else {
        m_params->append();
        m_params->fieldByName(kParamName)->setValue(name);
    }
    m_params->fieldByName(kParamValue)->setValue(value);
    m_params->post();
}

void TVLMReportDM::BindDatasets()
{
    // Any other bind mode binds nothing.
    if (m_bindMode == bmNameLists)
        BindByNameLists();
    else if (m_bindMode == bmCustom)
        BindCustom();
}

void TVLMReportDM::BindByNameLists()
{
    // Only the active report's name list is applied. An entry holding a dataset, or no entry at
    // all, leaves every dataset as it is.
    NameEntry *entry = FindEntry(GetReportName());
    if (!entry || !entry->list)
        return;
    NameList &list = *entry->list;
    for (int i = 0; i < list.Count(); ++i) {
        const QString reference = list.Reference(i);
        TVLMADODataset *dataSet = nullptr;
        // Three reference forms: "MainDataset" for MasterDataset, a bare name for this module's
        // dataset, and "Module.Dataset" for a linked module's dataset, e.g. "Stock.inQuery".
        if (reference == QLatin1String("MainDataset")) {
            dataSet = MasterDataset();
        } else if (const qsizetype dot = reference.indexOf(u'.'); dot < 0) {
            dataSet = dynamic_cast<TVLMADODataset *>(FindDataset(reference));
        } else {
            // The loop does not stop at a match, so among modules sharing a name, the last one
            // that is a TVLMReportDM decides.
            for (const auto &[name, module] : m_modules) {
                if (module && name.compare(reference.left(dot), Qt::CaseInsensitive) == 0) {
                    if (auto *report = qobject_cast<TVLMReportDM *>(module.data()))
                        dataSet = dynamic_cast<TVLMADODataset *>(report->FindDataset(reference.mid(dot + 1)));
                }
            }
        }
        // References that resolve to nothing, or to a dataset that is not a TVLMADODataset, are
        // skipped.
        if (dataSet)
            dataSet->addLinkedConditions(&list.Conditions(i));
    }
}

void TVLMReportDM::CopyParamsToProject()
{
    if (!m_params->active())
        m_params->open();
    m_params->checkBrowseMode();
    for (m_params->first(); !m_params->eof(); m_params->next()) {
        // Each value is formatted as text for the project under its stored name.
        m_project.SetParam(m_params->fieldByName(kParamName)->asString(),
                           kronivo::report::formatValue(m_params->fieldByName(kParamValue)->value()));
    }
}

bool TVLMReportDM::Execute(bool runHook)
{
    QString error;
    try {
        // Conditions are linked and parameters copied before the hook and the run, so both are in
        // place when the project executes.
        BindDatasets();
        CopyParamsToProject();
        if (runHook)
            BeforeExecute();
        if (m_project.Execute(m_system, GetProgressLink(), &error))
            return true;
    } catch (const std::exception &fault) {
        // A std::exception from any step becomes the error text; other exception types pass on.
        error = QString::fromUtf8(fault.what());
    }
    // Any failure shows the report-failed text, followed by the error on a new line when there is
    // one.
    kronivo::showError(ReportText::ReportFailed() + (error.isEmpty() ? QString() : QStringLiteral("\n") + error));
    return false;
}

QString TVLMReportDM::PreviewFileName(const QMetaObject &moduleClass)
{
    // For example, a class named "TDMSales" gives "preview/Sales.ndr".
    return QStringLiteral("preview/") + StripDMPrefix(QString::fromLatin1(moduleClass.className())) + QStringLiteral(".ndr");
}

QString TVLMReportDM::GetStoredPreviewPath(const QMetaObject &moduleClass)
{
    // The stored name is resolved under the report folder, matching case-insensitively when the
    // exact path does not exist.
    return ReportFolderPath(StoredPreviewName(moduleClass));
}
