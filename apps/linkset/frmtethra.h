#pragma once
// "Kronivo - Database Configuration": edits DB.ini's main connection string
// (stored enciphered or not) and the terminal's local-cache string. The
// main string shows with its password as "<hidden>"; the password is typed
// into a masked field of its own.
#include "ui/startup/datalinkdialog.h"

#include <QtWidgets/QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TVLMInitConfig;

class TfrmTethra : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTethra(TVLMInitConfig &config, QWidget *parent = nullptr);

    void ShowConnString(const QString &connString);
    // The main string with the typed password put back.
    QString BuildConnString() const;
    bool Modified() const { return m_modified; }
    void SetDataLinkPrompt(kronivo::DataLinkPrompt prompt) { m_dataLink = std::move(prompt); }

    // Writes DB.ini and closes; stays open and says why when a write fails.
    void btnSaveClick();
    // Asks before losing changes.
    void btnCancelClick();
    void btnBuildClick();
    void btnBuildLocalClick();

    QPlainTextEdit *edtConnString;
    QLineEdit *edtPassword;
    QCheckBox *chkEnableEncrypt;
    QPlainTextEdit *memLocalConn;
    QPushButton *btnBuild;
    QPushButton *Button1;
    QPushButton *btnSave;
    QPushButton *btnCancel;

protected:
    void reject() override;

private:
    void Load();

    TVLMInitConfig &m_config;
    bool m_modified = false;
    bool m_loading = false;
    kronivo::DataLinkPrompt m_dataLink;
};
