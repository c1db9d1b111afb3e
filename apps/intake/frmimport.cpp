/*
 * Runs the importer wizard. A build panel picks the source and destination strings through the
 * data-link prompt, and two pages (the table selection, then the list to copy) are docked one at a
 * time into pnDetail. UpdateActions works out every action from the module's IsReady, the current
 * page's IsPageValid and the m_running and m_finished flags, and each page's pageChanged signal
 * runs it again. RunImport sets up the schema list to copy and runs it on the module's two
 * connections, pumping events so that the Cancel button, the close box and Escape can reach Cancel
 * while the copy runs.
 */
#include "frmimport.h"

#include "frmimportdetail.h"
#include "frmimportselection.h"

#include "framework/config/connectionstring.h"
#include "ui/forms/vlmdockman.h"
#include "ui/guiprogressman.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cstdio>

using namespace kronivo;

namespace {

// These texts are shown to the user as they stand: the first before a new source would throw away
// the chosen tables, the second before a running copy is cancelled.
const QString kRebuildSourceWarning = QStringLiteral("หลังจากขั้นตอนนี้ โปรแกรมจำเป็นต้องลบรายการตารางที่จัดทำไว้\n    คุณต้องการทำต่อหรือไม่ ?");
const QString kCancelWarning = QStringLiteral(
    "ข้อมูลในฐานข้อมูลยังไม่สมบูรณ์ อาจส่งผลให้โปรแกรมทำงานผิดพลาด\n    คุณต้องการยกเลิกการทำงานหรือไม่ ?");
const QString kImportDone = QStringLiteral("Import ข้อมูลเรียบร้อยแล้ว");
const QString kImportFailed = QStringLiteral("Import ข้อมูลไม่สำเร็จ");
// The cancel button keeps its place whichever action it carries.
constexpr int kCancelButtonTag = -1;

// The connection's display form, for the edits and the log.
QString masked(const QString &connectionString)
{
    // An empty string stays empty instead of being parsed, so an unset connection shows a blank
    // edit, and UpdateActions keeps Next disabled while either edit is blank.
    return connectionString.isEmpty() ? QString() : ConnectionString::parse(connectionString).toDisplayString();
}

void logLine(const QString &line)
{
    std::fprintf(stderr, "intake: %s\n", qPrintable(line));
}

} // namespace

TfrmImportHoralog::TfrmImportHoralog(QWidget *parent)
    : QDialog(parent)
    , m_dm(new TdmImportHoralog(this))
    , m_dataLink(&PromptDataLink)
{
    setWindowTitle(QStringLiteral("Kronivo Database Importer"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);

    pnBuild = new QWidget(this);
    auto *build = new QGridLayout(pnBuild);
    build->setContentsMargins(0, 0, 0, 0);
    actBuildSouce = new QAction(QStringLiteral("Build..."), this);
    actBuildDest = new QAction(QStringLiteral("Build..."), this);
    teSource = new QLineEdit(pnBuild);
    teDestination = new QLineEdit(pnBuild);
    // The strings change only through the Build buttons; the edits show only the masked form.
    for (QLineEdit *edit : {teSource, teDestination})
        edit->setReadOnly(true);
    auto *buildSource = new QPushButton(pnBuild);
    auto *buildDest = new QPushButton(pnBuild);
    connect(buildSource, &QPushButton::clicked, actBuildSouce, &QAction::trigger);
    connect(buildDest, &QPushButton::clicked, actBuildDest, &QAction::trigger);
    // Push buttons do not follow an action by themselves, so these lambdas copy the action's text
    // and enabled state each time it changes.
    connect(actBuildSouce, &QAction::changed, buildSource, [=, this] {
        buildSource->setText(actBuildSouce->text());
        buildSource->setEnabled(actBuildSouce->isEnabled());
    });
    connect(actBuildDest, &QAction::changed, buildDest, [=, this] {
        buildDest->setText(actBuildDest->text());
        buildDest->setEnabled(actBuildDest->isEnabled());
    });
    buildSource->setText(actBuildSouce->text());
    buildDest->setText(actBuildDest->text());
    build->addWidget(new QLabel(QStringLiteral("Source :"), pnBuild), 0, 0);
    build->addWidget(teSource, 0, 1);
    build->addWidget(buildSource, 0, 2);
    build->addWidget(new QLabel(QStringLiteral("Destination :"), pnBuild), 1, 0);
    build->addWidget(teDestination, 1, 1);
    build->addWidget(buildDest, 1, 2);
    auto *optionLabel = new QLabel(QStringLiteral("Option :"), pnBuild);
    cbClearBeforeImport = new QCheckBox(QStringLiteral("ลบข้อมูลเดิมก่อนคัดลอก"), pnBuild);
    cbClearBeforeImport->setChecked(true);
    build->addWidget(optionLabel, 2, 0);
    build->addWidget(cbClearBeforeImport, 2, 1);
    // The option stays hidden but checked, so every run passes true to SetClearDestination.
    optionLabel->hide();
    cbClearBeforeImport->hide();
    layout->addWidget(pnBuild);

    pnDetail = new QWidget(this);
    pnDetail->setMinimumSize(520, 280);
    layout->addWidget(pnDetail, 1);
    docDetail = new TVLMDockMan(this);
    docDetail->SetDockSite(pnDetail);
    docDetail->UndockBehavior = TVLMDockMan::uaHide;

    lbRecord = new QLabel(this);
    pgRecord = new QProgressBar(this);
    lbTable = new QLabel(this);
    pgTable = new QProgressBar(this);
    for (QWidget *w : {static_cast<QWidget *>(lbRecord), static_cast<QWidget *>(pgRecord), static_cast<QWidget *>(lbTable),
                       static_cast<QWidget *>(pgTable)})
        layout->addWidget(w);
    pmRecord = new TVLMGUIProgressMan(this);
    pmRecord->SetProgressBar(pgRecord);
    pmRecord->SetStatusControl(lbRecord);
    pmTable = new TVLMGUIProgressMan(this);
    pmTable->SetProgressBar(pgTable);
    pmTable->SetStatusControl(lbTable);

    auto *pnButton = new QWidget(this);
    auto *buttons = new QHBoxLayout(pnButton);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    actBack = new QAction(QStringLiteral("Back"), this);
    actImport = new QAction(QStringLiteral("Next"), this);
    actCancel = new QAction(QStringLiteral("Cancel"), this);
    actClose = new QAction(QStringLiteral("Close"), this);
    btBack = new QPushButton(actBack->text(), pnButton);
    btImport = new QPushButton(actImport->text(), pnButton);
    btCancel = new QPushButton(actCancel->text(), pnButton);
    btCancel->setProperty("tag", kCancelButtonTag);
    btImport->setDefault(true);
    for (QPushButton *button : {btBack, btImport, btCancel})
        buttons->addWidget(button);
    layout->addWidget(pnButton);
    connect(btBack, &QPushButton::clicked, actBack, &QAction::trigger);
    connect(btImport, &QPushButton::clicked, actImport, &QAction::trigger);
    // During the wizard this button carries Cancel, and after a successful import it carries
    // Close; Cancel itself just closes the window when no copy runs.
    connect(btCancel, &QPushButton::clicked, this, [this] { (m_finished ? actClose : actCancel)->trigger(); });

    connect(actBuildSouce, &QAction::triggered, this, &TfrmImportHoralog::BuildSource);
    connect(actBuildDest, &QAction::triggered, this, &TfrmImportHoralog::BuildDest);
    // ShowPage ignores an index out of range, so Back on the first page does nothing even if it is
    // triggered.
    connect(actBack, &QAction::triggered, this, [this] { ShowPage(m_pageIndex - 1); });
    connect(actImport, &QAction::triggered, this, [this] {
        if (IsLastPage())
            RunImport();
        else
            ShowPage(m_pageIndex + 1);
    });
    connect(actCancel, &QAction::triggered, this, &TfrmImportHoralog::Cancel);
    connect(actClose, &QAction::triggered, this, &QDialog::accept);

    m_selection = new TfrmImportSelection(pnDetail);
    m_detail = new TfrmImportDetailFinal(pnDetail);
    m_pages = {m_selection, m_detail};
    for (ImportPage *page : m_pages) {
        page->hide();
        connect(page, &ImportPage::pageChanged, this, &TfrmImportHoralog::UpdateActions);
    }
    // The selection page works directly on the module's Available and Chosen lists, so a move
    // there is what SchemaToCopy later returns.
    m_selection->SetLists(&m_dm->Available(), &m_dm->Chosen());
    ShowPage(0);
    // Refill runs after the module's constructor has built the schema, which stays empty while no
    // source string is set.
    m_selection->Refill();
    resize(600, 520);
    UpdateActions();
}

TfrmImportHoralog::~TfrmImportHoralog() = default;

ImportPage *TfrmImportHoralog::CurrentPage() const
{
    // Before the first ShowPage the index is -1, so this gives null.
    return m_pageIndex >= 0 && m_pageIndex < int(m_pages.size()) ? m_pages[size_t(m_pageIndex)] : nullptr;
}

bool TfrmImportHoralog::IsLastPage() const
{
    // With two pages, index 1 is the last one; the starting -1 is not.
    return m_pageIndex == int(m_pages.size()) - 1;
}

TVLMTableSchemaList &TfrmImportHoralog::SchemaToCopy()
{
    // In "all" mode the full schema is copied even when Chosen still holds tables.
    return m_selection->IsCustom() ? m_dm->Chosen() : m_dm->FullSchema();
}

void TfrmImportHoralog::UpdateActions()
{
    const bool busy = m_running || m_finished;
    actBuildSouce->setEnabled(!IsLastPage() && !busy);
    actBuildDest->setEnabled(!IsLastPage() && !busy);
    const ImportPage *page = CurrentPage();
    // For example, custom mode with no chosen table makes IsPageValid false, so Next stays
    // disabled even with two ready connections.
    actImport->setEnabled(m_dm->IsReady() && !teSource->text().isEmpty() && !teDestination->text().isEmpty() && page
                          && page->IsPageValid() && !busy);
    actImport->setText(IsLastPage() ? QStringLiteral("Import...") : QStringLiteral("Next"));
    actBack->setEnabled(m_pageIndex > 0 && !busy);
    // The Back and Import buttons do not follow their actions, so their state and caption are
    // copied here.
    btBack->setEnabled(actBack->isEnabled());
    btImport->setEnabled(actImport->isEnabled());
    btImport->setText(actImport->text());
    btCancel->setText(m_finished ? actClose->text() : actCancel->text());
}

void TfrmImportHoralog::ShowConnectionTexts()
{
    teSource->setText(masked(m_dm->SourceConnString()));
    teDestination->setText(masked(m_dm->DestConnString()));
}

bool TfrmImportHoralog::BuildConnection(bool source)
{
    const QString current = source ? m_dm->SourceConnString() : m_dm->DestConnString();
    const std::optional<QString> built = m_dataLink ? m_dataLink(this, current) : std::nullopt;
    // A cancelled or blank answer keeps the current string and connection unchanged.
    if (!built || built->trimmed().isEmpty())
        return false;
    QString error;
    if (source) {
        m_dm->SetSourceConnString(*built);
        // A failed connect still keeps the new string; the error is logged and shown, and IsReady
        // then compares the two by text alone, since the connection is closed.
        m_dm->ConnectSource(&error);
    } else {
        m_dm->SetDestConnString(*built);
        m_dm->ConnectDest(&error);
    }
    if (!error.isEmpty()) {
        logLine(error);
        showError(error);
    }
    // True whenever a string was set, even if connecting failed.
    return true;
}

void TfrmImportHoralog::BuildSource()
{
    // Only asks when tables are chosen, because RebuildSchema empties Chosen and refills Available
    // from the full schema.
    if (m_dm->Chosen().Count() > 0 && !confirmOkCancel(kRebuildSourceWarning))
        return;
    BuildConnection(true);
    // Runs even when the prompt was cancelled, reconnecting the current source and clearing any
    // choice.
    m_dm->RebuildSchema();
    m_selection->Refill();
    ShowConnectionTexts();
    UpdateActions();
}

void TfrmImportHoralog::BuildDest()
{
    BuildConnection(false);
    ShowConnectionTexts();
    UpdateActions();
}

void TfrmImportHoralog::ShowPage(int index)
{
    if (index < 0 || index >= int(m_pages.size()))
        return;
    m_pageIndex = index;
    docDetail->DockForm(m_pages[size_t(index)]);
    // The detail tree is rebuilt on each visit, so it shows the current mode and choice.
    if (m_pages[size_t(index)] == m_detail)
        m_detail->SetSchema(&SchemaToCopy());
    UpdateActions();
}

void TfrmImportHoralog::DisableForm()
{
    pnBuild->setEnabled(false);
    pnDetail->setEnabled(false);
    btBack->setEnabled(false);
    btImport->setEnabled(false);
}

void TfrmImportHoralog::RunImport()
{
    TVLMTableSchemaList &schema = SchemaToCopy();
    schema.SetClearDestination(cbClearBeforeImport->isChecked());
    schema.SetTableProgress(pmTable);
    schema.SetRecordProgress(pmRecord);
    schema.SetProcessEvents([] { QCoreApplication::processEvents(); });
    QString error;
    // A connection is opened here only when it is closed, so an earlier failure gets another try,
    // and its error stops the run before anything is copied.
    if (!m_dm->sourceConn().isOpen() && !m_dm->ConnectSource(&error)) {
        showError(error);
        return;
    }
    if (!m_dm->destConn().isOpen() && !m_dm->ConnectDest(&error)) {
        showError(error);
        return;
    }
    // m_running is set before the copy starts, so closeEvent and reject send the user to Cancel
    // instead of closing.
    m_running = true;
    DisableForm();
    logLine(QStringLiteral("copying from %1 into %2").arg(m_dm->sourceConn().displayName(), m_dm->destConn().displayName()));
    const bool ok = schema.Run(&m_dm->sourceConn(), &m_dm->destConn());
    m_running = false;
    // Only a successful import ends the wizard: after a failure the user
    // may mend the cause and import again.
    m_finished = ok;
    // After a success the panels stay disabled and the wizard offers only Close.
    if (!ok) {
        pnBuild->setEnabled(true);
        pnDetail->setEnabled(true);
    }
    UpdateActions();
    for (const QString &problem : schema.Problems())
        logLine(problem);
    logLine(QStringLiteral("%1 row(s) copied").arg(schema.RowsCopied()));
    // A cancelled run closes without a message; m_running is already false, so close() passes
    // through closeEvent to QDialog.
    if (m_closeAfterRun) {
        close();
        return;
    }
    if (ok)
        showInformation(kImportDone);
    else
        showError(kImportFailed + QStringLiteral("\n") + schema.Problems().join(u'\n'));
}

void TfrmImportHoralog::Cancel()
{
    if (!m_running) {
        close();
        return;
    }
    if (!confirmYesNo(kCancelWarning))
        return;
    // Marks the schema list as cancelled, and m_closeAfterRun makes RunImport close the window
    // once Run returns.
    SchemaToCopy().SetCancelled(true);
    m_closeAfterRun = true;
}

void TfrmImportHoralog::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        // The close box behaves as Cancel while the copy runs.
        event->ignore();
        Cancel();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmImportHoralog::reject()
{
    // Escape and other rejects go through Cancel while the copy runs.
    if (m_running) {
        Cancel();
        return;
    }
    QDialog::reject();
}
