// The question about fingers another desk wrote meanwhile names what Yes
// does to each: a finger this desk enrols is replaced by this desk's, a
// finger this desk deletes is deleted, both named when a save does both.
#include "enrolment/fingernames.h"
#include "enrolment/fingersstoredmeanwhile.h"

#include "ui/prompts/scriptedprompts.h"

#include <gtest/gtest.h>

namespace {

using namespace kronivo;

TEST(FingersStoredMeanwhileQuestion, YesSaysWhatThisDeskDoesToEachFinger)
{
    const QString replace = QStringLiteral("กด Yes เพื่อแทนที่ด้วยลายนิ้วมือที่ลงทะเบียนที่เครื่องนี้");
    const QString remove = QStringLiteral("กด Yes เพื่อลบลายนิ้วมือที่เครื่องอื่นจัดเก็บไว้ ตามที่ลบที่เครื่องนี้");
    const QString both = QStringLiteral("กด Yes เพื่อแทนที่ลายนิ้วมือ %1 ด้วยลายนิ้วมือที่ลงทะเบียนที่เครื่องนี้ และลบลายนิ้วมือ %2 ตามที่ลบที่เครื่องนี้")
                             .arg(GetFingerName(3), GetFingerName(7));
    const struct {
        const char *what;
        std::vector<int> fingers, deletedHere;
        QString yes;
    } cases[] = {
        {"enrolled here", {7}, {}, replace},
        {"deleted here", {7}, {7}, remove},
        {"deleted here, another finger too", {7}, {4, 7}, remove},
        {"one enrolled, one deleted", {3, 7}, {7}, both},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedScriptedPrompts prompts;
        prompts->queueAnswer(PromptNo);
        EXPECT_EQ(AskAboutFingersStoredMeanwhile(c.fingers, c.deletedHere, true), PromptNo);
        const QStringList lines = prompts->lastText().split(u'\n');
        ASSERT_EQ(lines.size(), 4) << prompts->lastText().toStdString();
        EXPECT_EQ(lines.at(1), c.yes);
        EXPECT_EQ(lines.at(2), QStringLiteral("กด No เพื่อยกเลิกการแก้ไขที่เครื่องนี้และโหลดข้อมูลที่จัดเก็บไว้ใหม่"));
    }
}

} // namespace
