// Command-line parameters: one table for the splitting rule, read by both
// parameter lists, and the terminal's own switches (/delay=, /registrykey=).
#include "doorpost/configuration/dmgatelogconfig.h"
#include "doorpost/timelogclientinit.h"

#include "framework/model/vlmappparams.h"
#include "zu/program/zuappparams.h"

#include <gtest/gtest.h>

namespace {

struct Expected {
    QString name;
    QString value;
};

// One row of the splitting table: the arguments given and the name/value pairs expected, in order.
struct ParseCase {
    const char *title;
    QStringList arguments;
    std::vector<Expected> params;
};

// Each argument splits at its first equals sign only. Nothing is trimmed, case is kept, and a
// repeated name stays as a separate entry.
const std::vector<ParseCase> kParseCases = {
    {"name and value", {"/registrykey=Lobby"}, {{"/registrykey", "Lobby"}}},
    {"further equals signs belong to the value", {"/a=b=c"}, {{"/a", "b=c"}}},
    {"no equals sign: the whole argument is the name", {"/registrykey"}, {{"/registrykey", ""}}},
    {"empty value", {"/delay="}, {{"/delay", ""}}},
    {"leading equals sign: empty name", {"=x"}, {{"", "x"}}},
    {"nothing trimmed, case kept", {" /A = B "}, {{" /A ", " B "}}},
    {"duplicates kept in order", {"/x=1", "/X=2"}, {{"/x", "1"}, {"/X", "2"}}},
    {"no arguments", {}, {}},
};

// Works for both list types, which share GetCount and GetParam with Name and Value fields.
template <class List>
void expectParsed(const List &list, const ParseCase &c)
{
    ASSERT_EQ(list.GetCount(), int(c.params.size())) << c.title;
    for (int i = 0; i < list.GetCount(); ++i) {
        EXPECT_EQ(list.GetParam(i)->Name, c.params[size_t(i)].name) << c.title;
        EXPECT_EQ(list.GetParam(i)->Value, c.params[size_t(i)].value) << c.title;
    }
}

TEST(AppParams, BothListsSplitArgumentsByOneRule)
{
    // Each case gets fresh lists, because loading appends and earlier cases would otherwise leak
    // entries into later ones.
    for (const ParseCase &c : kParseCases) {
        TZuAppParams zu;
        zu.LoadFromArguments(c.arguments);
        expectParsed(zu, c);
        TVLMAppParams vlm;
        vlm.LoadFromArguments(c.arguments);
        expectParsed(vlm, c);
    }
}

TEST(AppParams, FindParamIgnoresCaseButNotTheSlashAndTakesTheFirst)
{
    const QStringList arguments = {"/x=1", "/X=2", "/RegistryKey=Lobby"};
    TVLMAppParams vlm;
    vlm.LoadFromArguments(arguments);
    TZuAppParams zu;
    zu.LoadFromArguments(arguments);
    // Lookups ignore letter case and answer the first of duplicate names, so /X finds the value 1.
    EXPECT_EQ(vlm.GetValue("/X"), "1");
    EXPECT_EQ(zu.FindParam("/x")->Value, "1");
    EXPECT_EQ(vlm.GetValue("/registrykey"), "Lobby");
    // The slash is part of the name, so nothing matches without it.
    EXPECT_EQ(vlm.FindParam("registrykey"), nullptr);
    EXPECT_EQ(zu.FindParam("registrykey"), nullptr);
    // A missing name gives an empty value.
    EXPECT_EQ(vlm.GetValue("/missing"), "");
    // Loading again appends.
    vlm.LoadFromArguments({"/y"});
    // The three earlier entries plus one.
    EXPECT_EQ(vlm.GetCount(), 4);
}

TEST(AppParams, StartDelay)
{
    const struct {
        QStringList arguments;
        int delay;
    } cases[] = {
        {{}, 10},
        {{"/DELAY=2000"}, 2000},
        {{"/delay=x"}, 0},
        {{"/delay=100", "/Delay=300"}, 300}, // the last counts
        {{"/delay"}, 10},                    // no "=": not the switch
        {{"/delay=-5"}, -5},                 // not above 0: no wait
    };
    // The start delay is 10 when no /delay= switch is present, takes the last of several, is 0 for
    // a non-number and passes negatives through unchanged. A bare /delay without an equals sign is
    // not the switch.
    for (const auto &c : cases)
        EXPECT_EQ(TdmTimeLogClientInit::GetStartDelay(c.arguments), c.delay) << c.arguments.join(' ').toStdString();
}

TEST(AppParams, RegistryKeyNameTakesOnlyPlainNames)
{
    const struct {
        QString suffix;
        bool accepted;
        QString name;
    } cases[] = {
        {"", true, "Gatelog"},
        {"Lobby", true, "Gatelog-Lobby"},
        {"Gate_2-East", true, "Gatelog-Gate_2-East"},
        {"ประตู1", true, "Gatelog-ประตู1"},
        {"../Global", false, "Gatelog"},
        {"a\\b", false, "Gatelog"},
        {"a b", false, "Gatelog"},
        {"x;rm", false, "Gatelog"},
        {QString(65, 'a'), false, "Gatelog"},
    };
    // Accepted suffixes may hold letters of any script, digits, underscores and hyphens, and are
    // joined to the name with a hyphen; an empty suffix gives the plain name. Path separators,
    // spaces, semicolons and a 65-character suffix are refused, which leaves the plain name and
    // fills the problem text.
    for (const auto &c : cases) {
        TdmGatelogConfig module;
        QString problem;
        EXPECT_EQ(module.SetConfigSuffix(c.suffix, &problem), c.accepted) << c.suffix.toStdString();
        EXPECT_EQ(module.GetConfigName(), c.name) << c.suffix.toStdString();
        EXPECT_EQ(problem.isEmpty(), c.accepted) << c.suffix.toStdString();
    }
}

} // namespace
