#pragma once
// "Select database": which of the three prepared databases (blank, initial,
// demonstration) the installation uses. It opens on the one DB.ini names
// (none when it names another database). A different choice is written to
// DB.ini only when Ok is pressed: the prepared string of DB.ini's [Temp]
// section becomes the main connection string, enciphered when the file says
// so.
#include <QtWidgets/QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TVLMInitConfig;

class TfrmMain : public QDialog {
    Q_OBJECT
public:
    enum DatabaseChoice { dbBlank = 0, dbInitial = 1, dbDemo = 2 };

    explicit TfrmMain(TVLMInitConfig &config, QWidget *parent = nullptr);

    // The prepared connection string of a choice, and of the selected one.
    QString PreparedConnString(int choice) const;
    QString ChosenConnString() const;
    // The choice whose prepared string names the database in use; -1 when none does.
    int CurrentChoice() const;
    // Shows the selected choice's description and notice.
    void ShowChoice();
    // Writes a changed choice and closes; stays open and says why when it cannot.
    void btnOkClick();

    QComboBox *cmboDatabasetype;
    QPlainTextEdit *memoDescription;
    QLabel *lbInfo;
    QPushButton *btnOk;

private:
    TVLMInitConfig &m_config;
};
