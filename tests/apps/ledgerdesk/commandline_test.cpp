// ledgerdesk's command line: which build it asks for.
#include "ledgerdesk/commandline.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs arguments with the expected result: a switch starts with / or - in any letter
// case, "/auto=1" and a bare "auto" are not the switch, and of "-prv" and "-c" the later one wins,
// so "-prv -c" gives Current.
TEST(LedgerdeskCommandLine, LastPeriodWordWinsAndWordsAreWhole)
{
    using W = TdmTimeBillAutoBuild::Which;
    const struct {
        QStringList args;
        bool autoRun;
        W which;
    } cases[] = {
        {{}, false, W::Current},
        {{QStringLiteral("/AUTO")}, true, W::Current},
        {{QStringLiteral("-Auto"), QStringLiteral("-prv")}, true, W::Previous},
        {{QStringLiteral("/auto"), QStringLiteral("-prv"), QStringLiteral("-c")}, true, W::Current},
        {{QStringLiteral("/auto=1"), QStringLiteral("auto")}, false, W::Current},
        {{QStringLiteral("-prv")}, false, W::Previous},
    };
    // Each failure is labelled with its case's arguments joined by spaces, so the failing case can
    // be told apart.
    for (const auto &c : cases) {
        const LedgerdeskCommandLine line = LedgerdeskCommandLine::Parse(c.args);
        EXPECT_EQ(line.isAutoRun, c.autoRun) << c.args.join(u' ').toStdString();
        EXPECT_EQ(line.period, c.which) << c.args.join(u' ').toStdString();
    }
}

} // namespace
