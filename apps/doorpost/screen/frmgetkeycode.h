#pragma once
// TfrmGetKeyCode: the small borderless box where an employee types a key
// code after pressing Enter on the main screen. The code is masked and
// turned to capitals as it is typed; Enter with a code ends with OK, Enter
// without one, Escape or Ctrl+G end with Cancel.

#include <QtWidgets/QDialog>

class QLineEdit;

class TfrmGetKeyCode : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGetKeyCode(QWidget *parent = nullptr);

    // The typed code, trimmed.
    QString Code() const;
    QLineEdit *CodeEdit() const { return m_edtKeyCode; }
    // Cancel, an empty box and hidden (a finger on a reader meanwhile).
    void Cancel();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_edtKeyCode;
};
