#pragma once
// The employee navigator: every employee, grouped by shift and sorted by
// first name, in Thai or English. Moving through the list loads the
// employee the cursor rests on for 350 ms; a click loads at once; choosing
// the employee already loaded does nothing.
#include "ui/forms/vlmbasicform.h"

#include "dataset/connection/database.h"

#include <QtCore/QTimer>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

class TfrmTimeBillEmpLocate : public TVLMBasicForm {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 350;

    explicit TfrmTimeBillEmpLocate(kronivo::Database &db, QWidget *parent = nullptr);

    // Called with the chosen employee's key.
    void SetOnSelect(std::function<void(int empId)> handler) { m_onSelect = std::move(handler); }
    int ChosenEmpID() const { return m_chosen; }
    void SetChosenEmpID(int empId) { m_chosen = empId; }
    // Moves the cursor to the employee and loads it (forced).
    bool LocateChosen(int empId);
    // Moves the cursor back to the employee on screen without loading:
    // the change of employee was called off.
    void ReturnTo(int empId);
    // Reads the list again, keeps the row, and loads it (forced).
    void Refresh();
    // On, a row other than the loaded one is loaded once the timer runs
    // out: so the first employee appears shortly after the window opens.
    void SetTimerEnabled(bool on);
    bool TimerEnabled() const { return m_timerEnabled; }
    // "TH" or "EN".
    QString NameLanguage() const { return m_language; }
    void ToggleNameLanguage();
    // Thai names when the program speaks Thai, else English ones.
    void LanguageChanged() override;
    int EmployeeCount() const;
    // The focused row's employee, 0 without one.
    int FocusedEmpID() const;
    // Compares the focused row with the chosen employee and calls the
    // handler when it differs or when forced.
    void CheckSelection(bool force = false);
    void Translate() override;

    QTreeWidget *grdEmpLocate;
    QTimer EmpTimer;

private:
    bool FocusRow(int empId);
    void Fill();
    void CurrentChanged();
    void ShowNamesIn(const QString &language); // "TH" or "EN"

    kronivo::Database &m_db;
    std::function<void(int)> m_onSelect;
    int m_chosen = 0;
    QString m_language = QStringLiteral("TH");
    bool m_timerEnabled = false;
    bool m_filling = false;
};
