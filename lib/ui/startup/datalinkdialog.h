#pragma once
// The dialog in which the user builds a connection string: the provider
// (SQLite or PostgreSQL) and its parts, with a test of the connection. Parts
// of the string the dialog does not show are kept as they were written.
// The password is typed into a masked field and never shown.
#include <QtWidgets/QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QStackedWidget;

class DataLinkDialog : public QDialog {
    Q_OBJECT
public:
    explicit DataLinkDialog(QWidget *parent = nullptr);

    void SetConnectionString(const QString &text);
    // The string built from the fields over the one that was set.
    QString ConnectionString() const;
    // Opens the database the fields name; answers the message shown.
    QString TestConnection() const;

    QComboBox *cbProvider;
    QLineEdit *edtFile;
    QLineEdit *edtHost;
    QLineEdit *edtPort;
    QLineEdit *edtDatabase;
    QLineEdit *edtUser;
    QLineEdit *edtPassword;
    QComboBox *cbSslMode;
    QLineEdit *edtSchema;

private:
    void BrowseFile();

    QStackedWidget *m_pages;
    QString m_original;
};

namespace kronivo {

// Shows the dialog over the given string; nullopt when cancelled.
std::optional<QString> PromptDataLink(QWidget *parent, const QString &connectionString);

// How a window asks for a connection string; tests replace the dialog.
using DataLinkPrompt = std::function<std::optional<QString>(QWidget *parent, const QString &connectionString)>;

} // namespace kronivo
