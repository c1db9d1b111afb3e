// Rendering of condition trees: the SQL text and the values bound to it.
#include "dataset/filtering/whereitems.h"
#include "dataset/filtering/whereitemsql.h"

#include <gtest/gtest.h>

#include <functional>

using kronivo::SqlDialect;

namespace {

// Placeholders carry the item's serial; tests refer to them through the item.
QString ph(const TWHEREItem &item)
{
    // Placeholders are a colon followed by the item's parameter name.
    return u':' + item.ParamName();
}

struct RenderCase {
    const char *name;
    SqlDialect dialect;
    // Builds the tree and answers the expected text and bindings.
    std::function<kronivo::WhereSql(TWHEREItems &)> build;
};

// Each build adds items and then answers the expected text using those items' placeholders. The
// expected binding keys include the leading colon.
const RenderCase kRenderCases[] = {
    {"equality", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("EmpCode", "E01");
         return kronivo::WhereSql{"(EmpCode=" + ph(a) + ")", {{ph(a), "E01"}}, {}};
     }},
    {"every comparison operator", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("A", 1, ctNotEqual);
         auto &b = w.AddItem("B", 2, ctLessThan);
         auto &c = w.AddItem("C", 3, ctMoreThan);
         auto &d = w.AddItem("D", 4, ctLessThanAndEqual);
         auto &e = w.AddItem("E", 5, ctMoreThanAndEqual);
         return kronivo::WhereSql{"(A<>" + ph(a) + ") AND (B<" + ph(b) + ") AND (C>" + ph(c) + ") AND (D<=" + ph(d)
                                      + ") AND (E>=" + ph(e) + ")",
                                  {{ph(a), 1}, {ph(b), 2}, {ph(c), 3}, {ph(d), 4}, {ph(e), 5}},
                                  {}};
     }},
    {"disabled items render nothing", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         w.AddItem("A", 1).SetEnabled(false);
         auto &b = w.AddItem("B", 2);
         w.AddItem("C", 3).SetEnabled(false);
         return kronivo::WhereSql{"(B=" + ph(b) + ")", {{ph(b), 2}}, {}};
     }},
    {"all disabled renders empty", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         w.AddItem("A", 1).SetEnabled(false);
         // An empty WhereSql is the expected result when nothing is enabled.
         return kronivo::WhereSql{};
     }},
    {"blank field name renders the marker, wrapped once more", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         w.AddItem("  ", 1);
         // A blank field name renders the "(1=1)" marker, and the usual item parentheses wrap it
         // once more.
         return kronivo::WhereSql{"((1=1))", {}, {}};
     }},
    {"OR joins two items", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         w.SetLogicType(lgtOr);
         auto &a = w.AddItem("A", 1);
         auto &b = w.AddItem("B", 2);
         return kronivo::WhereSql{"(A=" + ph(a) + ") OR (B=" + ph(b) + ")", {{ph(a), 1}, {ph(b), 2}}, {}};
     }},
    {"nested OR group inside AND; the group's own field is ignored", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("EmpCode", "E1");
         // The group's own field "Ignored" and its value 99 produce no SQL; only its children are
         // rendered, inside one pair of parentheses.
         auto &g = w.AddItem("Ignored", 99);
         g.Items().SetLogicType(lgtOr);
         auto &c = g.Items().AddItem("C", 3);
         auto &d = g.Items().AddItem("D", 4);
         return kronivo::WhereSql{
             "(EmpCode=" + ph(a) + ") AND ((C=" + ph(c) + ") OR (D=" + ph(d) + "))", {{ph(a), "E1"}, {ph(c), 3}, {ph(d), 4}}, {}};
     }},
    {"disabled group hides its enabled children", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &g = w.AddItem("G", {});
         g.Items().AddItem("C", 3);
         g.SetEnabled(false);
         // The disabled group hides its child even though the child is enabled.
         return kronivo::WhereSql{};
     }},
    {"group whose children are all disabled renders nothing", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &g = w.AddItem("G", {});
         g.Items().AddItem("C", 3).SetEnabled(false);
         auto &b = w.AddItem("B", 2);
         return kronivo::WhereSql{"(B=" + ph(b) + ")", {{ph(b), 2}}, {}};
     }},
    {"two items on one field get two parameters", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("WorkDate", 10, ctMoreThanAndEqual);
         auto &b = w.AddItem("WorkDate", 20, ctLessThanAndEqual);
         return kronivo::WhereSql{"(WorkDate>=" + ph(a) + ") AND (WorkDate<=" + ph(b) + ")", {{ph(a), 10}, {ph(b), 20}}, {}};
     }},
    {"expression as field gives a valid placeholder", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("HM.EMPCode", "x");
         // "HM.EMPCode" becomes "HM_EMPCode" in the placeholder, so the name is a valid
         // identifier.
         const QString p = ":HM_EMPCode_" + QString::number(a.Serial());
         return kronivo::WhereSql{"(HM.EMPCode=" + p + ")", {{p, "x"}}, {}};
     }},
    {"quotes and % stay in bound values", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("Name", "O'Brien 100%");
         // Quotes and % are bound as the value and never appear in the SQL text.
         return kronivo::WhereSql{"(Name=" + ph(a) + ")", {{ph(a), "O'Brien 100%"}}, {}};
     }},
    {"LIKE binds the user's pattern, wildcards kept", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("Flag", "a'b%c_d!", ctLIKE);
         return kronivo::WhereSql{"(Flag LIKE " + ph(a) + ")", {{ph(a), "a'b%c_d!"}}, {}};
     }},
    {"LIKE ignores case and escapes nothing on PostgreSQL", SqlDialect::PostgreSQL,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("Flag", "L\\", ctLIKE);
         // On PostgreSQL, LIKE becomes ILIKE with ESCAPE '', so the trailing backslash is matched
         // as an ordinary character.
         return kronivo::WhereSql{"(Flag ILIKE " + ph(a) + " ESCAPE '')", {{ph(a), "L\\"}}, {}};
     }},
    {"begin, contain, end decorate texts only, their wildcards escaped", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("A", "a%b", ctBeginWith);
         auto &b = w.AddItem("B", "a_b", ctContains);
         auto &c = w.AddItem("C", "a!b", ctEndWith);
         auto &d = w.AddItem("D", 5, ctContains);
         // The wildcards in the user's text are escaped with "!" and then decorated: begin "a%b"
         // becomes "a!%b%", contains "a_b" becomes "%a!_b%", and end "a!b" becomes "%a!!b" (the
         // escape character is doubled). The integer 5 is bound unchanged.
         return kronivo::WhereSql{"(A LIKE " + ph(a) + " ESCAPE '!') AND (B LIKE " + ph(b) + " ESCAPE '!') AND (C LIKE " + ph(c)
                                      + " ESCAPE '!') AND (D LIKE " + ph(d) + " ESCAPE '!')",
                                  {{ph(a), "a!%b%"}, {ph(b), "%a!_b%"}, {ph(c), "%a!!b"}, {ph(d), 5}},
                                  {}};
     }},
    {"contains on PostgreSQL", SqlDialect::PostgreSQL,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("A", "ab\\", ctContains);
         // The contains form on PostgreSQL also uses ESCAPE '!', so the backslash in "ab\" stays
         // unescaped.
         return kronivo::WhereSql{"(A ILIKE " + ph(a) + " ESCAPE '!')", {{ph(a), "%ab\\%"}}, {}};
     }},
    {"IN over a literal list binds one value each", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("EmpCode", "'A', 'O''B;--' ,'C'", ctIn);
         const QString p = ph(a);
         // The quoted list is split and unquoted: 'O''B;--' binds as O'B;--. Each element gets its
         // own placeholder with the suffix _v0, _v1 and so on.
         return kronivo::WhereSql{"(EmpCode IN (" + p + "_v0," + p + "_v1," + p + "_v2))",
                                  {{p + "_v0", "A"}, {p + "_v1", "O'B;--"}, {p + "_v2", "C"}},
                                  {}};
     }},
    {"IN over numbers and over a list value", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         auto &a = w.AddItem("Status", "1, 2", ctIn);
         auto &b = w.AddItem("Code", QStringList{"x"}, ctIn);
         // Unquoted numbers bind as 64-bit integers (1LL, 2LL). A QStringList value binds each
         // element as text.
         return kronivo::WhereSql{"(Status IN (" + ph(a) + "_v0," + ph(a) + "_v1)) AND (Code IN (" + ph(b) + "_v0))",
                                  {{ph(a) + "_v0", 1LL}, {ph(a) + "_v1", 2LL}, {ph(b) + "_v0", "x"}},
                                  {}};
     }},
    {"IN with a blank value selects nothing", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         w.AddItem("EmpCode", " ", ctIn);
         w.AddItem("Code", QVariantList{}, ctIn);
         // Both a blank text and an empty list render "(1=0)", which selects no rows.
         return kronivo::WhereSql{"((1=0)) AND ((1=0))", {}, {}};
     }},
    {"IS NULL keeps its trailing blank", SqlDialect::SQLite,
     [](TWHEREItems &w) {
         w.AddItem("IsOTAccept", {}, ctIsNull);
         // The expected text keeps the blank before the closing parenthesis.
         return kronivo::WhereSql{"(IsOTAccept IS NULL )", {}, {}};
     }},
};

class WhereRender : public testing::TestWithParam<RenderCase> {};

TEST_P(WhereRender, TextAndBindings)
{
    TWHEREItems items;
    // build must run before Render, because it fills the tree that is rendered and supplies the
    // serial-based expected placeholders.
    const kronivo::WhereSql expected = GetParam().build(items);
    const kronivo::WhereSql actual = items.Render(GetParam().dialect);
    EXPECT_TRUE(actual.ok()) << actual.error.toStdString();
    EXPECT_EQ(actual.sql, expected.sql);
    EXPECT_EQ(actual.bindings, expected.bindings);
}

// gtest names allow only letters, digits and underscores, so every other character of the case
// name becomes "_".
INSTANTIATE_TEST_SUITE_P(Cases, WhereRender, testing::ValuesIn(kRenderCases), [](const auto &info) {
    std::string name;
    for (const char *c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(WhereRender, MalformedInListIsAnErrorNotAnEmptyCondition)
{
    // The bad lists are an unclosed quote, a stray quote after a closed one, an empty element, a
    // trailing comma, and text with a quote outside a literal. Each one must give an error and not
    // an empty condition.
    for (const char *bad : {"'A", "'A'B'", "1,,2", "1,", "x y'"}) {
        TWHEREItems items;
        items.AddItem("EmpCode", QString::fromLatin1(bad), ctIn);
        const kronivo::WhereSql out = items.Render(SqlDialect::SQLite);
        EXPECT_FALSE(out.ok()) << bad;
    }
}

// spliceWhere wraps the template's "(1=1)" as "((1=1) AND (<condition>))". An empty condition
// leaves the template unchanged, even when it has no marker. A missing marker or two markers give
// empty SQL and an error that mentions "(1=1)".
TEST(WhereSplice, ReplacesTheMarkerOrReportsWhyNot)
{
    struct Row {
        const char *name;
        QString templ;
        QString condition;
        QString expectedSql;
        bool ok;
    } rows[] = {
        {"spliced", "select * from T where (1=1) order by A", "(A=:A_1)",
         "select * from T where ((1=1) AND ((A=:A_1))) order by A", true},
        {"empty condition leaves template", "select * from T where (1=1)", "", "select * from T where (1=1)", true},
        {"empty condition needs no marker", "select * from T", "", "select * from T", true},
        {"no marker", "select * from T where 1=1", "(A=:A_1)", "", false},
        {"marker twice", "select * from T where (1=1) union select * from U where (1=1)", "(A=:A_1)", "", false},
    };
    for (const Row &row : rows) {
        const kronivo::SplicedSql out = kronivo::spliceWhere(row.templ, row.condition);
        EXPECT_EQ(out.ok(), row.ok) << row.name;
        EXPECT_EQ(out.sql, row.expectedSql) << row.name;
        if (!row.ok) {
            EXPECT_TRUE(out.error.contains("(1=1)")) << row.name;
        }
    }
}

} // namespace
