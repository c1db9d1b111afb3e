/*
 * Edits a database connection string in a dialog with one page per provider, SQLite or PostgreSQL,
 * chosen by the provider combo. SetConnectionString spreads a string over the fields and keeps the
 * original text. ConnectionString starts from that original, so keys the dialog does not show
 * survive, then writes the current page's fields and removes the other provider's keys.
 * TestConnection opens a database with the built string, and PromptDataLink runs the whole dialog,
 * giving nothing on Cancel.
 */
#include "ui/startup/datalinkdialog.h"

#include "dataset/connection/database.h"
#include "framework/config/connectionstring.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {

// Index 0 is an empty entry, selected when a string's SSL mode is not one of those listed; with it
// selected, ConnectionString removes the key.
const QStringList kSslModes = {QString(),
                               QStringLiteral("disable"),
                               QStringLiteral("prefer"),
                               QStringLiteral("require"),
                               QStringLiteral("verify-ca"),
                               QStringLiteral("verify-full")};
// Must match the order of the provider combo's items and of the pages added to m_pages, since the
// combo index is used as the page index.
enum ProviderIndex { kSQLitePage = 0, kPostgreSQLPage = 1 };

// An empty value removes the key instead of writing an empty one; a key already holding the same
// value is left as it is.
void setOrRemove(ConnectionString &connection, const QString &name, const QString &value)
{
    if (value.isEmpty())
        connection.remove(name);
    else if (connection.value(name) != value || !connection.contains(name))
        connection.setValue(name, value);
}

} // namespace

DataLinkDialog::DataLinkDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Data Link Properties"));
    auto *layout = new QVBoxLayout(this);
    auto *providerRow = new QFormLayout;
    cbProvider = new QComboBox(this);
    cbProvider->addItems({QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")});
    providerRow->addRow(QStringLiteral("Provider :"), cbProvider);
    layout->addLayout(providerRow);

    m_pages = new QStackedWidget(this);
    auto *sqlitePage = new QWidget(m_pages);
    auto *sqliteForm = new QFormLayout(sqlitePage);
    auto *fileRow = new QHBoxLayout;
    edtFile = new QLineEdit(sqlitePage);
    auto *browse = new QPushButton(QStringLiteral("Browse..."), sqlitePage);
    connect(browse, &QPushButton::clicked, this, &DataLinkDialog::BrowseFile);
    fileRow->addWidget(edtFile, 1);
    fileRow->addWidget(browse);
    sqliteForm->addRow(QStringLiteral("Database file :"), fileRow);
    m_pages->addWidget(sqlitePage);

    auto *pgPage = new QWidget(m_pages);
    auto *pgForm = new QFormLayout(pgPage);
    edtHost = new QLineEdit(pgPage);
    edtPort = new QLineEdit(pgPage);
    edtPort->setPlaceholderText(QString::number(ConnectionString::kDefaultPostgreSQLPort));
    edtDatabase = new QLineEdit(pgPage);
    edtUser = new QLineEdit(pgPage);
    edtPassword = new QLineEdit(pgPage);
    edtPassword->setEchoMode(QLineEdit::Password);
    cbSslMode = new QComboBox(pgPage);
    cbSslMode->addItems(kSslModes);
    edtSchema = new QLineEdit(pgPage);
    pgForm->addRow(QStringLiteral("Host :"), edtHost);
    pgForm->addRow(QStringLiteral("Port :"), edtPort);
    pgForm->addRow(QStringLiteral("Database :"), edtDatabase);
    pgForm->addRow(QStringLiteral("User ID :"), edtUser);
    pgForm->addRow(QStringLiteral("Password :"), edtPassword);
    pgForm->addRow(QStringLiteral("SSL Mode :"), cbSslMode);
    pgForm->addRow(QStringLiteral("Schema :"), edtSchema);
    m_pages->addWidget(pgPage);
    layout->addWidget(m_pages);
    // Keeps the visible page in step with the chosen provider.
    connect(cbProvider, &QComboBox::currentIndexChanged, m_pages, &QStackedWidget::setCurrentIndex);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *test = buttons->addButton(QStringLiteral("Test Connection"), QDialogButtonBox::ActionRole);
    // TestConnection answers an empty string on success, so empty means the test passed and any
    // other text is the error shown.
    connect(test, &QPushButton::clicked, this, [this] {
        const QString message = TestConnection();
        if (message.isEmpty())
            showInformation(QStringLiteral("Test connection succeeded."));
        else
            showError(message);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // 460 wide and as tall as the layout asks for.
    resize(460, sizeHint().height());
}

void DataLinkDialog::SetConnectionString(const QString &text)
{
    // Kept so ConnectionString can carry over keys this dialog has no field for.
    m_original = text;
    const ::kronivo::ConnectionString connection = ::kronivo::ConnectionString::parse(text);
    const bool postgres = connection.provider() == DatabaseProvider::PostgreSQL;
    cbProvider->setCurrentIndex(postgres ? kPostgreSQLPage : kSQLitePage);
    // Set directly as well, since currentIndexChanged does not fire when the combo already had
    // that index.
    m_pages->setCurrentIndex(cbProvider->currentIndex());
    // The file field is filled only for a non-PostgreSQL string, so a PostgreSQL data source never
    // appears as a file.
    edtFile->setText(postgres ? QString() : connection.dataSource());
    edtHost->setText(connection.host());
    edtPort->setText(connection.value(::kronivo::ConnectionString::kPort));
    edtDatabase->setText(connection.database());
    edtUser->setText(connection.userId());
    edtPassword->setText(connection.password());
    // Matches after trimming and lower-casing, so " Require " finds "require" at 3. A mode not in
    // the list gives -1, which max turns into 0.
    const int ssl = int(kSslModes.indexOf(connection.sslMode().trimmed().toLower()));
    cbSslMode->setCurrentIndex(std::max(0, ssl));
    edtSchema->setText(connection.schema());
}

QString DataLinkDialog::ConnectionString() const
{
    ::kronivo::ConnectionString connection = ::kronivo::ConnectionString::parse(m_original);
    // An unparsable original is dropped, and the result is built from an empty connection string.
    if (!connection.isValid())
        connection = ::kronivo::ConnectionString();
    using CS = ::kronivo::ConnectionString;
    if (cbProvider->currentIndex() == kSQLitePage) {
        connection.setValue(CS::kProvider, QStringLiteral("SQLite"));
        // Removing the PostgreSQL keys keeps a SQLite string from carrying an old host or
        // password.
        for (const QString &name : {CS::kHost, CS::kPort, CS::kDatabase, CS::kUserId, CS::kPassword, CS::kSslMode, CS::kSchema})
            connection.remove(name);
        setOrRemove(connection, CS::kDataSource, edtFile->text().trimmed());
    } else {
        // The provider key is rewritten only when it does not already name PostgreSQL, so an
        // existing value stays as written.
        if (connection.provider() != DatabaseProvider::PostgreSQL)
            connection.setValue(CS::kProvider, QStringLiteral("PostgreSQL"));
        connection.remove(CS::kDataSource);
        setOrRemove(connection, CS::kHost, edtHost->text().trimmed());
        setOrRemove(connection, CS::kPort, edtPort->text().trimmed());
        setOrRemove(connection, CS::kDatabase, edtDatabase->text().trimmed());
        setOrRemove(connection, CS::kUserId, edtUser->text().trimmed());
        // Not trimmed, so spaces in a password are kept.
        setOrRemove(connection, CS::kPassword, edtPassword->text());
        setOrRemove(connection, CS::kSslMode, cbSslMode->currentText());
        setOrRemove(connection, CS::kSchema, edtSchema->text().trimmed());
    }
    return connection.toString();
}

QString DataLinkDialog::TestConnection() const
{
    // Tests what the fields currently hold rather than the string passed in, so edits are checked
    // before OK.
    Database db = Database::open(ConnectionString());
    return db.isOpen() ? QString() : db.errorString();
}

void DataLinkDialog::BrowseFile()
{
    // A save dialog lets a new file name be typed, and DontConfirmOverwrite stops the overwrite
    // question for an existing database. Cancel returns an empty name, which keeps the current
    // text.
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Database file"), edtFile->text(),
                                                      QStringLiteral("SQLite databases (*.sqlite *.db);;All files (*)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (!file.isEmpty())
        edtFile->setText(file);
}

namespace kronivo {

std::optional<QString> PromptDataLink(QWidget *parent, const QString &connectionString)
{
    DataLinkDialog dialog(parent);
    dialog.SetConnectionString(connectionString);
    // On OK the caller gets the string built from the fields; Cancel gives nullopt, which differs
    // from an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.ConnectionString();
}

} // namespace kronivo
