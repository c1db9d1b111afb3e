#pragma once
// Enter moves the focus like Tab within one basic form, except in a form
// docked inside another window and on the excluded controls (where Enter
// keeps its meaning, such as pressing a button), and never in a box that
// takes several lines, where Enter starts a new line.
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWidget;
class TVLMBasicForm;

class TVLMJvEnterAsTab : public QObject {
    Q_OBJECT
public:
    explicit TVLMJvEnterAsTab(TVLMBasicForm *form);
    ~TVLMJvEnterAsTab() override;

    void SetEnterAsTab(bool value);
    bool EnterAsTab() const { return m_enterAsTab; }
    void AddExcludedControl(QWidget *control);
    bool IsExcluded(const QWidget *control) const;

    // Moves the focus to the next control of the form that takes Tab focus.
    static bool FocusNextControl(QWidget *form, QWidget *from);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TVLMBasicForm *m_form;
    bool m_enterAsTab = false;
    QList<QPointer<QWidget>> m_excluded;
};
