/*
 * Runs the holiday calendar window: a month calendar with year and month boxes beside a docked
 * panel bound to the module's month rows, or, in yearly mode, the year's holiday list. The
 * calendar, the boxes and the loaded month are kept in step by hand. m_armed is the guard: it is
 * cleared while code moves the calendar page, selection or boxes, so the signals those moves raise
 * do not load a month again. Every month load goes through AskBeforeMonth, which may refuse and
 * put the boxes and calendar back on m_loadedMonth. The three docked forms share the module's
 * datasets and are moved between the two host panels by Dock.
 */
#include "ledgerdesk/masterdata/calendarman.h"
#include "ledgerdesk/masterdata/calendardocks.h"
#include "ledgerdesk/masterdata/dmcalendarman.h"
#include "ledgerdesk/today.h"

#include "ui/search/searchcalls.h"
#include "ui/uiparameters.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

TfrmCalendarMan::TfrmCalendarMan(TDMCalendarMan *module, QWidget *parent)
    : TVLMForm(parent, module)
    , pnCalendar(new QWidget)
    , jvCalendar(new QCalendarWidget)
    , lblYear(new QLabel)
    , spnYear(new QSpinBox)
    , lblMonth(new QLabel)
    , lcbMonth(new QComboBox)
    , pnlDockCalendar(new QWidget)
    , DockGrdCalen(new QWidget)
    , m_module(module)
{
    auto *layout = new QVBoxLayout(ClientArea());
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(lblYear);
    boxes->addWidget(spnYear);
    boxes->addWidget(lblMonth);
    boxes->addWidget(lcbMonth);
    boxes->addStretch();
    layout->addLayout(boxes);
    auto *main = new QHBoxLayout;
    auto *calendarLayout = new QVBoxLayout(pnCalendar);
    calendarLayout->setContentsMargins(0, 0, 0, 0);
    calendarLayout->addWidget(jvCalendar);
    calendarLayout->addStretch();
    main->addWidget(pnCalendar);
    main->addWidget(pnlDockCalendar, 1);
    main->addWidget(DockGrdCalen, 1);
    layout->addLayout(main, 1);
    // Each host gets an empty vertical layout now, because Dock adds the form to host->layout()
    // and needs one there.
    for (QWidget *host : {pnlDockCalendar, DockGrdCalen}) {
        auto *hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
    }
    DockGrdCalen->hide();
    // Years the box accepts; BoxesChanged builds the month's first day from its value.
    spnYear->setRange(1900, 3000);
    // Item data holds the month number 1 to 12, while the code works with the index, month minus
    // one; July, for example, sits at index 6.
    for (int month = 1; month <= 12; ++month)
        lcbMonth->addItem(kronivo::GetThaiMonthName(month), month);
    jvCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    // Rows are not inserted, deleted or opened for editing from this toolbar; the month's rows
    // come from the module and are changed through the docked detail.
    for (QAction *hidden : {actDMInsert, actDMDelete, actDMEdit})
        hidden->setVisible(false);
    actChangeView = tbMain->addAction(QString());
    auto *modes = new QActionGroup(this);
    actMonthly = tbMain->addAction(QString());
    actYearly = tbMain->addAction(QString());
    // Grouped so only one mode is checked at a time. SetMonthlyMode and SetYearlyMode re-check the
    // previous mode when the user refuses to leave.
    for (QAction *mode : {actMonthly, actYearly}) {
        mode->setCheckable(true);
        modes->addAction(mode);
    }
    connect(actChangeView, &QAction::triggered, this, &TfrmCalendarMan::ToggleDetailView);
    connect(actMonthly, &QAction::triggered, this, &TfrmCalendarMan::SetMonthlyMode);
    connect(actYearly, &QAction::triggered, this, &TfrmCalendarMan::SetYearlyMode);

    // The form's dataset is the month's calendar rows, the same one the memo and grid docks bind.
    SetDataset(module->adsCalendarMan);
    // All three docks are created now and kept for the form's life. Only the memo starts docked;
    // the other two stay hidden until a mode or view change docks them.
    frmYear = kronivo::makeForm<TfrmGrdYearDock>(module);
    frmMemo = kronivo::makeForm<TfrmMemoCalenDock>(module);
    frmGrid = kronivo::makeForm<TfrmGrdCalenDock>(module);
    Dock(frmMemo, pnlDockCalendar);
    frmGrid->hide();
    frmYear->hide();

    // A year change also reloads the year's holiday list; a month change does not (see
    // BoxesChanged).
    connect(spnYear, &QSpinBox::valueChanged, this, [this] { BoxesChanged(true); });
    connect(lcbMonth, &QComboBox::currentIndexChanged, this, [this] { BoxesChanged(false); });
    connect(jvCalendar, &QCalendarWidget::selectionChanged, this, &TfrmCalendarMan::CalendarSelectionChanged);
    // Page moves made by code with m_armed cleared are ignored. A page the user turns is handled
    // like a new selection.
    connect(jvCalendar, &QCalendarWidget::currentPageChanged, this, [this] {
        if (m_armed)
            CalendarSelectionChanged();
    });
    // Whenever the data manager reports a change, the current day's weight on the calendar is
    // drawn again from its isHoliday value.
    connect(idmMain, &TVLMDataManager::changed, this, &TfrmCalendarMan::MarkCurrentDay);

    // Opening: this month of this year, today marked.
    const QDate today = ledgerdesk::Today();
    // m_armed is still false, so these two settings do not run BoxesChanged; July, for example,
    // becomes index 6.
    spnYear->setValue(today.year());
    lcbMonth->setCurrentIndex(today.month() - 1);
    // The calendar starts on the machine's month: moving it to the day
    // happens before the month's rows are read, which then follow it.
    jvCalendar->setSelectedDate(today);
    // Armed before the first load. With m_loadedMonth still invalid, AskBeforeMonth lets it
    // through without asking.
    m_armed = true;
    LoadCalendarMonth();
    actMonthly->setChecked(true);
    resize(860, 460);
}

TfrmCalendarMan::~TfrmCalendarMan()
{
    // The docked parts go first: they are bound to the module's datasets.
    delete frmMemo;
    delete frmGrid;
    delete frmYear;
}

void TfrmCalendarMan::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("ตารางปฏิทินการทำงาน"));
    SetCaptionText(tr("ตารางปฏิทินการทำงาน"));
    lblYear->setText(tr("ปี"));
    lblMonth->setText(tr("เดือน"));
    actChangeView->setText(tr("เปลี่ยนรูปแบบการแสดงผล"));
    actMonthly->setText(tr("รายเดือน"));
    actYearly->setText(tr("รายปี"));
    for (int month = 1; month <= 12; ++month)
        lcbMonth->setItemText(month - 1, kronivo::GetThaiMonthName(month));
    // The calendar's month and weekday names in the window's language. Its
    // weeks begin as that language's do, set first: a change of locale lays
    // the days out anew but leaves the highlight on the cell the selected
    // day had before (Monday the 10th showed Sunday the 9th highlighted).
    const QLocale locale = GetLangID() == kronivo::ui::kLangEnglish ? QLocale(QLocale::English)
                                                                    : QLocale(QLocale::Thai, QLocale::Thailand);
    jvCalendar->setFirstDayOfWeek(locale.firstDayOfWeek());
    jvCalendar->setLocale(locale);
}

void TfrmCalendarMan::Dock(QWidget *form, QWidget *host)
{
    // Qt::Widget makes the form a child embedded in the host rather than a separate window; the
    // host's layout, made in the constructor, then sizes it.
    form->setParent(host, Qt::Widget);
    host->layout()->addWidget(form);
    form->show();
    // The host is shown too, since mode and view changes hide the panel a form leaves.
    host->show();
}

void TfrmCalendarMan::ShowMonth(const QDate &date)
{
    // The previous guard state is saved and restored, so ShowMonth works whether the guard was on
    // or off. The page and selection moves load nothing themselves; LoadCalendarMonth then reads
    // the month once from the calendar.
    const bool armed = m_armed;
    m_armed = false;
    jvCalendar->setCurrentPage(date.year(), date.month());
    jvCalendar->setSelectedDate(date);
    m_armed = armed;
    LoadCalendarMonth();
}

bool TfrmCalendarMan::CloseQuery()
{
    // The year list is asked only when the main form agrees to close, so a refusal at either step
    // keeps the window open.
    return TVLMForm::CloseQuery() && frmYear->AskToLeaveUnsaved();
}

bool TfrmCalendarMan::AskBeforeMonth(const QDate &first)
{
    // With no month loaded yet, or the same month again, there is nothing to ask.
    if (!m_loadedMonth.isValid() || first == m_loadedMonth)
        return true;
    // The year list is asked only when the year changes. Moving from March 2024 to April 2024 asks
    // about the month's edits alone; moving to March 2025 asks about both.
    if (AskToLeaveUnsaved() && (first.year() == m_loadedMonth.year() || frmYear->AskToLeaveUnsaved()))
        return true;
    // On refusal the guard is off while the calendar page, the selected day (the current row's
    // date when it has one) and both boxes go back to the loaded month, so no other load starts.
    const bool armed = m_armed;
    m_armed = false;
    jvCalendar->setCurrentPage(m_loadedMonth.year(), m_loadedMonth.month());
    if (const TField *day = m_module->adsCalendarMan->findField(QStringLiteral("PK_Date")); day && !day->isNull())
        jvCalendar->setSelectedDate(zu::toQDate(day->asDateTime()));
    lcbMonth->setCurrentIndex(m_loadedMonth.month() - 1);
    spnYear->setValue(m_loadedMonth.year());
    m_armed = armed;
    return false;
}

void TfrmCalendarMan::LoadCalendarMonth()
{
    // The month is read from the calendar's page, not the boxes; a page on May 2024 gives first =
    // 2024-05-01.
    const QDate first(jvCalendar->yearShown(), jvCalendar->monthShown(), 1);
    if (!AskBeforeMonth(first))
        return;
    // Recorded before reading, so AskBeforeMonth compares later moves against this month.
    m_loadedMonth = first;
    const bool hasRows = m_module->LoadMonth(first);
    // Holidays are bolded before the docks pick a page; for a month with no rows, both docks show
    // the no-data label.
    MarkHolidays();
    frmMemo->ShowContents(hasRows);
    frmGrid->ShowContents(hasRows);
    const bool armed = m_armed;
    m_armed = false;
    // The boxes follow the calendar with the guard off, so their change signals do not load the
    // month a second time.
    lcbMonth->setCurrentIndex(first.month() - 1);
    spnYear->setValue(first.year());
    m_armed = armed;
    // The current row moves to the selected day, which the docks' bindings then show.
    m_module->adsCalendarMan->locate(QStringLiteral("PK_Date"), {zu::fromQDate(jvCalendar->selectedDate())});
}

void TfrmCalendarMan::MarkHolidays()
{
    TVLMADODataset *days = m_module->adsCalendarMan;
    const int date = days->fieldByName(QStringLiteral("PK_Date"))->index();
    const int holiday = days->fieldByName(QStringLiteral("isHoliday"))->index();
    // Each day in the month's rows turns bold when isHoliday is 1 and normal otherwise. Days
    // outside the rows keep whatever format they had.
    for (int row = 0; row < days->recordCount(); ++row) {
        QTextCharFormat format;
        format.setFontWeight(days->valueAt(row, holiday).toInt() == 1 ? QFont::Bold : QFont::Normal);
        jvCalendar->setDateTextFormat(zu::toQDate(days->valueAt(row, date).toDouble()), format);
    }
}

void TfrmCalendarMan::MarkCurrentDay()
{
    TVLMADODataset *days = m_module->adsCalendarMan;
    // Nothing to draw while the rows are closed or the month has none.
    if (!days->active() || days->isEmpty())
        return;
    QTextCharFormat format;
    format.setFontWeight(days->fieldByName(QStringLiteral("isHoliday"))->asInteger() == 1 ? QFont::Bold : QFont::Normal);
    jvCalendar->setDateTextFormat(zu::toQDate(days->fieldByName(QStringLiteral("PK_Date"))->asDateTime()), format);
}

void TfrmCalendarMan::BoxesChanged(bool yearChanged)
{
    // Ignored while code moves the boxes, and while either box has no usable value.
    if (!m_armed || spnYear->value() == 0 || lcbMonth->currentIndex() < 0)
        return;
    // Year 2024 with index 1, for example, gives 2024-02-01.
    const QDate first(spnYear->value(), lcbMonth->currentIndex() + 1, 1);
    if (!AskBeforeMonth(first))
        return;
    // The guard stays off for the whole reload, so setCurrentPage below raises no second load.
    m_armed = false;
    m_loadedMonth = first;
    const bool hasRows = m_module->LoadMonth(first);
    MarkHolidays();
    frmGrid->ShowContents(hasRows);
    frmMemo->ShowContents(hasRows);
    jvCalendar->setCurrentPage(first.year(), first.month());
    // Only a year change reloads the holiday list, which holds a whole year.
    if (yearChanged)
        m_module->LoadYearHolidays(first.year());
    m_armed = true;
}

void TfrmCalendarMan::CalendarSelectionChanged()
{
    if (!m_armed)
        return;
    m_armed = false;
    // The page differs from the boxes only after the user turns to another month. That month loads
    // first, so locate searches its rows.
    if (jvCalendar->monthShown() != lcbMonth->currentIndex() + 1 || jvCalendar->yearShown() != spnYear->value())
        LoadCalendarMonth();
    m_module->adsCalendarMan->locate(QStringLiteral("PK_Date"), {zu::fromQDate(jvCalendar->selectedDate())});
    m_armed = true;
}

void TfrmCalendarMan::SetYearlyMode()
{
    // The year's list stores a holiday as it is added: the month's edit is
    // saved or dropped first, as the user answers, never carried along.
    if (!AskToLeaveUnsaved()) {
        actMonthly->setChecked(true);
        return;
    }
    MarkHolidays(); // a dropped edit's days drawn as stored
    m_mode = Yearly;
    actYearly->setChecked(true);
    // The detail view switch applies only to the month view, so it is disabled here and enabled
    // again by SetMonthlyMode.
    actChangeView->setEnabled(false);
    pnCalendar->hide();
    lblMonth->hide();
    lcbMonth->hide();
    pnlDockCalendar->hide();
    frmMemo->hide();
    frmGrid->hide();
    // The year list takes the right-hand host; the month's panel and docks are hidden, not
    // destroyed.
    Dock(frmYear, DockGrdCalen);
    // Loaded for the year in the box, which stays visible while the month box is hidden.
    m_module->LoadYearHolidays(spnYear->value());
}

void TfrmCalendarMan::SetMonthlyMode()
{
    // Leaving yearly mode asks only about the year list's edits; on refusal, the yearly check that
    // the group had moved is restored.
    if (!frmYear->AskToLeaveUnsaved()) {
        actYearly->setChecked(true);
        return;
    }
    m_mode = Monthly;
    actMonthly->setChecked(true);
    actChangeView->setEnabled(true);
    pnCalendar->show();
    lblMonth->show();
    lcbMonth->show();
    frmYear->hide();
    frmGrid->hide();
    DockGrdCalen->hide();
    // The month view always comes back with the memo detail, whichever detail view was shown
    // before yearly mode.
    Dock(frmMemo, pnlDockCalendar);
}

bool TfrmCalendarMan::GridViewShown() const
{
    // Hidden state alone is not enough: the grid form starts hidden and undocked, and it is docked
    // only into DockGrdCalen.
    return !frmGrid->isHidden() && frmGrid->parentWidget() == DockGrdCalen;
}

void TfrmCalendarMan::ToggleDetailView()
{
    // The toggle does nothing in yearly mode, where DockGrdCalen holds the year list.
    if (m_mode != Monthly)
        return;
    if (!GridViewShown()) {
        frmMemo->hide();
        pnlDockCalendar->hide();
        Dock(frmGrid, DockGrdCalen);
    } else {
        frmGrid->hide();
        DockGrdCalen->hide();
        Dock(frmMemo, pnlDockCalendar);
    }
}
