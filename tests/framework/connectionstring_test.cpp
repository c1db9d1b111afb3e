/*
 * Checks ConnectionString, which parses text of "name=value" parts separated by ";". Names are
 * matched in any case, and values may be single or double quoted. parse records failures for
 * isValid and errorString, while validate reports problems for the recognised provider. A parsed
 * string writes back exactly as read, and values changed through setValue are quoted so they read
 * back the same. The tests also cover resolving a relative data source against a folder and the
 * default PostgreSQL port.
 */
#include "framework/config/connectionstring.h"

#include <gtest/gtest.h>

using namespace kronivo;

namespace {

struct ParseCase {
    const char *name;
    QString text;
    QString askedName; // looked up in any case
    QString expectedValue;
    // Defaults to true, so only the failing cases list it.
    bool valid = true;
};

class ConnectionStringParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ConnectionStringParse, ReadsTheValue)
{
    const ParseCase &c = GetParam();
    const ConnectionString cs = ConnectionString::parse(c.text);
    // When validity does not match, errorString is printed to show why.
    ASSERT_EQ(cs.isValid(), c.valid) << cs.errorString().toStdString();
    if (!c.valid) {
        // A string that failed to parse must also give validate a non-empty message.
        EXPECT_FALSE(cs.validate().isEmpty());
        return;
    }
    EXPECT_EQ(cs.value(c.askedName), c.expectedValue);
    // Whatever was read is written back exactly.
    EXPECT_EQ(cs.toString(), c.text);
}

// Each case is named after its name field, which gtest requires to be letters, digits or
// underscores. Spaces around names and unquoted values are trimmed, and only the first "=" splits
// a part. A doubled quote inside quotes reads as one, and a repeated name keeps its last value.
// The last four cases fail to parse: an unclosed quote, text after a closing quote, a part without
// "=", and an empty name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionStringParse,
    ::testing::Values(
        ParseCase{"Plain", QStringLiteral("Provider=SQLite;Data Source=/tmp/a.sqlite"), QStringLiteral("data source"),
                  QStringLiteral("/tmp/a.sqlite")},
        ParseCase{"NamesTrimmedAndAnyCase", QStringLiteral(" PROVIDER = SQLite ; data SOURCE= /tmp/b "),
                  QStringLiteral("Data Source"), QStringLiteral("/tmp/b")},
        ParseCase{"DoubleQuotedWithSeparator", QStringLiteral("Password=\"a;b\";Host=h"), QStringLiteral("Password"),
                  QStringLiteral("a;b")},
        ParseCase{"SingleQuotedWithDoubledQuote", QStringLiteral("Password='it''s'"), QStringLiteral("password"),
                  QStringLiteral("it's")},
        ParseCase{"QuotedKeepsEdgeSpaces", QStringLiteral("Password=\" x \""), QStringLiteral("Password"), QStringLiteral(" x ")},
        ParseCase{"EqualsInsideValue", QStringLiteral("Extended Properties=a=b"), QStringLiteral("Extended Properties"),
                  QStringLiteral("a=b")},
        ParseCase{"EmptyValue", QStringLiteral("Password=;Host=h"), QStringLiteral("Password"), QString()},
        ParseCase{"LastOfRepeatedNameWins", QStringLiteral("Host=a;Host=b"), QStringLiteral("host"), QStringLiteral("b")},
        ParseCase{"UnknownPartsKept", QStringLiteral("Provider=PostgreSQL;Persist Security Info=False;Mode=Share Deny None"),
                  QStringLiteral("mode"), QStringLiteral("Share Deny None")},
        ParseCase{"ThaiText", QStringLiteral("Data Source=/data/ฐานข้อมูล.sqlite"), QStringLiteral("Data Source"),
                  QStringLiteral("/data/ฐานข้อมูล.sqlite")},
        ParseCase{"UnclosedQuote", QStringLiteral("Password=\"abc"), {}, {}, false},
        ParseCase{"TextAfterQuote", QStringLiteral("Password=\"a\"b"), {}, {}, false},
        ParseCase{"PartWithoutEquals", QStringLiteral("Provider=SQLite;oops"), {}, {}, false},
        ParseCase{"ValueWithoutName", QStringLiteral("=x"), {}, {}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConnectionString, ChangedValuesAreQuotedSoTheyReadBackTheSame)
{
    ConnectionString cs = ConnectionString::parse(QStringLiteral("Provider=PostgreSQL;Host=db;Mode=Read"));
    // Each value holds a separator, a quote of one kind or both kinds, or edge spaces. setValue
    // must quote each one so that reparsing gives it back and leaves Mode untouched.
    const QString tricky[] = {QStringLiteral("p;w"), QStringLiteral("it's"), QStringLiteral("say \"hi\""),
                              QStringLiteral("both ' and \""), QStringLiteral(" edge ")};
    for (const QString &value : tricky) {
        cs.setValue(QStringLiteral("password"), value);
        const ConnectionString again = ConnectionString::parse(cs.toString());
        ASSERT_TRUE(again.isValid()) << cs.toString().toStdString();
        EXPECT_EQ(again.password(), value);
        EXPECT_EQ(again.value(QStringLiteral("Mode")), QStringLiteral("Read"));
    }
    // The last value set was " edge ", so its absence shows toDisplayString hides the password.
    EXPECT_FALSE(cs.toDisplayString().contains(QStringLiteral("edge")));
}

struct ProviderCase {
    const char *name;
    QString text;
    DatabaseProvider provider;
    QString messagePart; // empty = usable
};

class ConnectionStringProvider : public ::testing::TestWithParam<ProviderCase> {};

TEST_P(ConnectionStringProvider, IsRecognisedAndValidated)
{
    const ProviderCase &c = GetParam();
    const ConnectionString cs = ConnectionString::parse(c.text);
    // Provider names are matched in any case, as the lowercase "sqlite" case shows.
    EXPECT_EQ(cs.provider(), c.provider);
    const QString problem = cs.validate();
    if (c.messagePart.isEmpty())
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    else
        EXPECT_TRUE(problem.contains(c.messagePart)) << problem.toStdString();
}

// The port must be in range, so 99999 is refused. Two provider strings map to one provider value
// and give the same message. An in-memory data source is refused even with spaces around it.
// Although parsing keeps the last repeated value, validate refuses a data source or password given
// twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionStringProvider,
    ::testing::Values(
        ProviderCase{"SQLite", QStringLiteral("Provider=sqlite;Data Source=x.db"), DatabaseProvider::SQLite, {}},
        ProviderCase{"SQLiteWithoutFile", QStringLiteral("Provider=SQLite"), DatabaseProvider::SQLite,
                     QStringLiteral("Data Source")},
        ProviderCase{"PostgreSQL",
                     QStringLiteral("Provider=PostgreSQL;Host=h;Port=5433;Database=k;User ID=u;Password=p;SSL Mode=require"),
                     DatabaseProvider::PostgreSQL,
                     {}},
        ProviderCase{"PostgreSQLBadPort", QStringLiteral("Provider=PostgreSQL;Database=k;Port=99999"),
                     DatabaseProvider::PostgreSQL, QStringLiteral("port")},
        ProviderCase{"PostgreSQLWithoutDatabase", QStringLiteral("Provider=PostgreSQL;Host=h"), DatabaseProvider::PostgreSQL,
                     QStringLiteral("Database")},
        ProviderCase{"Jet", QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\a.mdb"), DatabaseProvider::Access,
                     QStringLiteral("Access (Jet)")},
        ProviderCase{"Ace", QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=C:\\a.accdb"), DatabaseProvider::Access,
                     QStringLiteral("Access (Jet)")},
        ProviderCase{"SqlServer", QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv"), DatabaseProvider::SqlServer,
                     QStringLiteral("SQL Server")},
        ProviderCase{"Other", QStringLiteral("Provider=Oracle;Data Source=x"), DatabaseProvider::Unknown,
                     QStringLiteral("\"Oracle\" is not supported")},
        ProviderCase{"None", QStringLiteral("Data Source=x"), DatabaseProvider::None, QStringLiteral("no provider")},
        ProviderCase{"SQLiteInMemory", QStringLiteral("Provider=SQLite;Data Source= :memory: "), DatabaseProvider::SQLite,
                     QStringLiteral(":memory:")},
        ProviderCase{"DataSourceTwice", QStringLiteral("Provider=SQLite;Data Source=a.db;data source=b.db"),
                     DatabaseProvider::SQLite, QStringLiteral("\"Data Source\" more than once")},
        ProviderCase{"PasswordTwice", QStringLiteral("Provider=PostgreSQL;Database=k;Password=a;Password=b"),
                     DatabaseProvider::PostgreSQL, QStringLiteral("\"Password\" more than once")}),
    [](const auto &info) { return std::string(info.param.name); });

// A password with an unquoted ";" or a stray quote must not reach a message.
TEST(ConnectionString, ParseErrorsNameThePositionOrThePartNeverAValue)
{
    struct Case {
        const char *name;
        QString text;
        QString mentioned;
    } const cases[] = {
        {"unquoted separator", QStringLiteral("Provider=PostgreSQL;Password=Lily;2024;Host=h"), QStringLiteral("position 35")},
        {"no closing quote", QStringLiteral("Provider=PostgreSQL;Password=\"Lily2024"), QStringLiteral("\"Password\"")},
        {"text after the quote", QStringLiteral("Password=\"Lily\"2024"), QStringLiteral("\"Password\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = ConnectionString::parse(c.text).errorString();
        EXPECT_TRUE(message.contains(c.mentioned)) << message.toStdString();
        // Neither half of the password may appear in any message.
        EXPECT_FALSE(message.contains(QStringLiteral("Lily")) || message.contains(QStringLiteral("2024")))
            << message.toStdString();
    }
}

TEST(ConnectionString, RelativeDataSourceIsResolvedAgainstTheGivenFolder)
{
    struct Case {
        QString text, expectedSource;
    } const cases[] = {
        {QStringLiteral("Provider=SQLite;Data Source=kronivo.sqlite"), QStringLiteral("/srv/home/kronivo.sqlite")},
        {QStringLiteral("Provider=SQLite;Data Source=../data/./k.sqlite"), QStringLiteral("/srv/data/k.sqlite")},
        {QStringLiteral("Provider=SQLite;Data Source=/abs/k.sqlite"), QStringLiteral("/abs/k.sqlite")},
        {QStringLiteral("Provider=PostgreSQL;Data Source=x;Database=k"), QStringLiteral("x")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ConnectionString::parse(c.text).resolvedAgainst(QStringLiteral("/srv/home")).dataSource(), c.expectedSource);
    }
}

TEST(ConnectionString, PortDefaultsForPostgreSQL)
{
    // With no Port the PostgreSQL default is used, and an explicit port is read with its spaces
    // trimmed.
    EXPECT_EQ(ConnectionString::parse(QStringLiteral("Provider=PostgreSQL;Database=k")).port(),
              ConnectionString::kDefaultPostgreSQLPort);
    EXPECT_EQ(ConnectionString::parse(QStringLiteral("Provider=PostgreSQL;Database=k;Port= 6000 ")).port(), 6000);
}

} // namespace
