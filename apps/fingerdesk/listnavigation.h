#pragma once
// The toolbar's way through a list of records shown one at a time: "แรก",
// "ก่อนหน้า", "ถัดไป" and "สุดท้าย" over the rows of the box that lists them
// (the employee list at the top of the window), each enabled where it
// leads somewhere. Showing the row chosen is the window's, which may ask
// first and stay where it is: the actions follow the box's current row,
// whatever moved it.
#include <QtCore/QObject>

#include <functional>

class QAction;
class QComboBox;
class QToolBar;

class ListNavigation : public QObject {
    Q_OBJECT
public:
    ListNavigation(QComboBox *list, std::function<void(int row)> choose, QObject *parent = nullptr);

    // The four actions, in their order, before `before` (at the end when null).
    void AddTo(QToolBar *bar, QAction *before = nullptr);
    void Translate();

    QAction *actFirst;
    QAction *actPrior;
    QAction *actNext;
    QAction *actLast;

private:
    void Go(int row);
    void UpdateActions();

    QComboBox *m_list;
    std::function<void(int row)> m_choose;
};
