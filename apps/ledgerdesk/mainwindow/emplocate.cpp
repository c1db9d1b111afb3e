/*
 * Lists the employees in a tree grouped by shift. Each row keeps its key and both its Thai and
 * English full names in item roles, so switching the name language only rewrites texts and needs
 * no new query. A change of current row restarts a single-shot timer; when the timer fires, or on
 * a click, CheckSelection reports the focused employee to m_onSelect if it differs from the one
 * last reported. Moves made from code pause the timer and restore its earlier state, and m_filling
 * keeps Fill's own row changes from starting it.
 */
#include "ledgerdesk/mainwindow/emplocate.h"

#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/employeestore.h"
#include "ui/prompts/promptservice.h"
#include "ui/uiparameters.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {
// These item-data roles hold the employee key and the two spellings of the name.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kThaiRole = Qt::UserRole + 1;
constexpr int kEnglishRole = Qt::UserRole + 2;

// Title, first and last name, each non-empty part followed by its spaces.
QString fullName(const QString &title, const QString &first, const QString &last)
{
    QString name;
    if (!title.trimmed().isEmpty())
        name += title.trimmed() + QStringLiteral(" ");
    if (!first.trimmed().isEmpty())
        name += first.trimmed() + QStringLiteral(" ");
    if (!last.trimmed().isEmpty())
        name += last.trimmed();
    return name.trimmed();
}
} // namespace

TfrmTimeBillEmpLocate::TfrmTimeBillEmpLocate(Database &db, QWidget *parent)
    : TVLMBasicForm(parent)
    , grdEmpLocate(new QTreeWidget)
    , m_db(db)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdEmpLocate);
    grdEmpLocate->setColumnCount(1);
    grdEmpLocate->setRootIsDecorated(true);
    grdEmpLocate->setUniformRowHeights(true);
    EmpTimer.setSingleShot(true);
    EmpTimer.setInterval(kDelayMs);
    // The timer's report is not forced, so an unchanged employee is not reported twice.
    connect(&EmpTimer, &QTimer::timeout, this, [this] { CheckSelection(false); });
    connect(grdEmpLocate, &QTreeWidget::currentItemChanged, this, &TfrmTimeBillEmpLocate::CurrentChanged);
    // A click reports at once rather than waiting for the delay.
    connect(grdEmpLocate, &QTreeWidget::itemClicked, this, [this] { CheckSelection(false); });
    Fill();
    LanguageChanged(); // the names in the language the program speaks
}

void TfrmTimeBillEmpLocate::Translate()
{
    grdEmpLocate->setHeaderLabels({tr("ชื่อ - นามสกุล")});
}

void TfrmTimeBillEmpLocate::Fill()
{
    m_filling = true;
    grdEmpLocate->clear();
    QHash<int, QString> shiftNames;
    for (const auto &[id, name] : kronivo::LoadShiftNames(m_db))
        shiftNames.insert(id, name);
    QSqlQuery q = m_db.query(kronivo::EmployeesByShiftAndNameQuery());
    // When the query fails, the error is shown and next() finds no rows, so the tree stays empty.
    if (!q.isActive())
        showError(m_db.errorString());
    QHash<int, QTreeWidgetItem *> groups;
    while (q.next()) {
        // Column 4 is the shift, 0 the key, 1 to 3 the Thai title and names, and 5 to 7 the
        // English ones. Rows with the same shift gather under one group, with groups in the order
        // they first appear.
        const int shiftId = q.value(4).toInt();
        QTreeWidgetItem *group = groups.value(shiftId);
        if (!group) {
            group = new QTreeWidgetItem(grdEmpLocate, {shiftNames.value(shiftId, tr("(ไม่ระบุ)"))});
            // Group rows are enabled but cannot be selected.
            group->setFlags(Qt::ItemIsEnabled);
            groups.insert(shiftId, group);
        }
        auto *row = new QTreeWidgetItem(group);
        row->setData(0, kKeyRole, q.value(0).toInt());
        row->setData(0, kThaiRole, fullName(q.value(1).toString(), q.value(2).toString(), q.value(3).toString()));
        row->setData(0, kEnglishRole, fullName(q.value(5).toString(), q.value(6).toString(), q.value(7).toString()));
        row->setText(0, row->data(0, m_language == QLatin1String("EN") ? kEnglishRole : kThaiRole).toString());
    }
    grdEmpLocate->expandAll();
    // The first row in grid order is focused, so that there is one to load.
    if (grdEmpLocate->topLevelItemCount() > 0 && grdEmpLocate->topLevelItem(0)->childCount() > 0)
        grdEmpLocate->setCurrentItem(grdEmpLocate->topLevelItem(0)->child(0));
    m_filling = false;
}

int TfrmTimeBillEmpLocate::FocusedEmpID() const
{
    const QTreeWidgetItem *item = grdEmpLocate->currentItem();
    // A group row holds no key, so it gives 0, the same as having no current row.
    return item ? item->data(0, kKeyRole).toInt() : 0;
}

void TfrmTimeBillEmpLocate::CurrentChanged()
{
    // Stopping and starting again restarts the delay, so quick moves lead to one report after
    // kDelayMs of quiet.
    if (m_filling || !m_timerEnabled)
        return;
    EmpTimer.stop();
    EmpTimer.start();
}

void TfrmTimeBillEmpLocate::CheckSelection(bool force)
{
    EmpTimer.stop();
    const int focused = FocusedEmpID();
    // force reports even when the employee has not changed.
    if (focused == m_chosen && !force)
        return;
    m_chosen = focused;
    if (m_onSelect)
        m_onSelect(m_chosen);
}

void TfrmTimeBillEmpLocate::SetTimerEnabled(bool on)
{
    m_timerEnabled = on;
    // Turning the timer back on starts it only when the focused row differs from the one last
    // reported.
    if (!on)
        EmpTimer.stop();
    else if (FocusedEmpID() != m_chosen)
        EmpTimer.start();
}

int TfrmTimeBillEmpLocate::EmployeeCount() const
{
    int count = 0;
    for (int g = 0; g < grdEmpLocate->topLevelItemCount(); ++g)
        count += grdEmpLocate->topLevelItem(g)->childCount();
    return count;
}

// The timer is off while the row moves, so the move itself schedules no report. Only the first
// matching row is used. When no row matches, the answer is false and the focus stays where it was.
bool TfrmTimeBillEmpLocate::FocusRow(int empId)
{
    const bool timer = m_timerEnabled;
    SetTimerEnabled(false);
    bool found = false;
    for (int g = 0; g < grdEmpLocate->topLevelItemCount() && !found; ++g) {
        QTreeWidgetItem *group = grdEmpLocate->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->data(0, kKeyRole).toInt() == empId) {
                grdEmpLocate->setCurrentItem(group->child(i));
                found = true;
                break;
            }
    }
    SetTimerEnabled(timer);
    return found;
}

bool TfrmTimeBillEmpLocate::LocateChosen(int empId)
{
    const bool found = FocusRow(empId);
    CheckSelection(true);
    return found;
}

void TfrmTimeBillEmpLocate::ReturnTo(int empId)
{
    // m_chosen is set first, so the restored timer sees no difference and nothing is reported.
    m_chosen = empId;
    FocusRow(empId);
}

void TfrmTimeBillEmpLocate::Refresh()
{
    // The focused key is read before Fill clears the tree. If there is none, the first employee of
    // the first group is focused, and the report at the end is forced.
    const int key = FocusedEmpID();
    const bool timer = m_timerEnabled;
    SetTimerEnabled(false);
    Fill();
    if (key > 0)
        LocateChosen(key);
    else if (QTreeWidgetItem *first = grdEmpLocate->topLevelItemCount() > 0 ? grdEmpLocate->topLevelItem(0)->child(0) : nullptr)
        grdEmpLocate->setCurrentItem(first);
    SetTimerEnabled(timer);
    CheckSelection(true);
}

void TfrmTimeBillEmpLocate::ToggleNameLanguage()
{
    ShowNamesIn(m_language == QLatin1String("TH") ? QStringLiteral("EN") : QStringLiteral("TH"));
}

void TfrmTimeBillEmpLocate::LanguageChanged()
{
    ShowNamesIn(GetLangID() == kronivo::ui::kLangThai ? QStringLiteral("TH") : QStringLiteral("EN"));
}

// Fill also reads m_language, so later refills keep the language chosen here. Group rows keep
// their shift names unchanged.
void TfrmTimeBillEmpLocate::ShowNamesIn(const QString &language)
{
    m_language = language;
    const int role = m_language == QLatin1String("EN") ? kEnglishRole : kThaiRole;
    for (int g = 0; g < grdEmpLocate->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = grdEmpLocate->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            group->child(i)->setText(0, group->child(i)->data(0, role).toString());
    }
}
