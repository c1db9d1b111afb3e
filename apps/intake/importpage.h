#pragma once
// A page of the import wizard: the main window asks it whether the user may
// go on, and is told when that may have changed.
#include <QtWidgets/QWidget>

class ImportPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual bool IsPageValid() const = 0;

signals:
    void pageChanged();
};
