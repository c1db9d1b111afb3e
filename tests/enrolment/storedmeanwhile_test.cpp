// The question about fingers another desk wrote meanwhile says what that
// desk did (stored or deleted them) and names what Yes does to each: a
// finger this desk enrols is replaced by this desk's, a finger this desk
// deletes is deleted, a finger the other desk deleted is stored again as
// this desk changed it; each named when a save does several.
#include "enrolment/fingernames.h"
#include "enrolment/fingersstoredmeanwhile.h"

#include "ui/prompts/scriptedprompts.h"

#include <gtest/gtest.h>

namespace {

using namespace kronivo;

TEST(FingersStoredMeanwhileQuestion, SaysWhatEachDeskDidToEachFinger)
{
    const QString stored = QStringLiteral("เครื่องอื่นได้จัดเก็บลายนิ้วมือ %1 ของพนักงานคนนี้ในระหว่างนี้");
    const QString deleted = QStringLiteral("เครื่องอื่นได้ลบลายนิ้วมือ %1 ของพนักงานคนนี้ในระหว่างนี้");
    const QString replace = QStringLiteral("กด Yes เพื่อแทนที่ด้วยลายนิ้วมือที่ลงทะเบียนที่เครื่องนี้");
    const QString remove = QStringLiteral("กด Yes เพื่อลบลายนิ้วมือที่เครื่องอื่นจัดเก็บไว้ ตามที่ลบที่เครื่องนี้");
    const QString storeAgain = QStringLiteral("กด Yes เพื่อจัดเก็บลายนิ้วมือนี้อีกครั้งตามที่แก้ไขที่เครื่องนี้");
    const QString three = GetFingerName(3), four = GetFingerName(4), seven = GetFingerName(7);
    const struct {
        const char *what;
        std::vector<int> fingers, deletedHere, deletedThere;
        QString there, yes;
    } cases[] = {
        {"enrolled here", {7}, {}, {}, stored.arg(seven), replace},
        {"deleted here", {7}, {7}, {}, stored.arg(seven), remove},
        {"deleted here, another finger too", {7}, {4, 7}, {}, stored.arg(seven), remove},
        {"one enrolled, one deleted",
         {3, 7},
         {7},
         {},
         stored.arg(three + QStringLiteral(", ") + seven),
         QStringLiteral("กด Yes เพื่อแทนที่ลายนิ้วมือ %1 ด้วยลายนิ้วมือที่ลงทะเบียนที่เครื่องนี้ และลบลายนิ้วมือ %2 ตามที่ลบที่เครื่องนี้").arg(three, seven)},
        {"deleted there, changed here", {7}, {}, {7}, deleted.arg(seven), storeAgain},
        {"one stored there and enrolled here, one deleted there",
         {3, 7},
         {},
         {7},
         QStringLiteral("เครื่องอื่นได้จัดเก็บลายนิ้วมือ %1 และลบลายนิ้วมือ %2 ของพนักงานคนนี้ในระหว่างนี้").arg(three, seven),
         QStringLiteral("กด Yes เพื่อแทนที่ลายนิ้วมือ %1 ด้วยลายนิ้วมือที่ลงทะเบียนที่เครื่องนี้ และจัดเก็บลายนิ้วมือ %2 อีกครั้งตามที่แก้ไขที่เครื่องนี้")
             .arg(three, seven)},
        {"each kind",
         {3, 4, 7},
         {4},
         {7},
         QStringLiteral("เครื่องอื่นได้จัดเก็บลายนิ้วมือ %1 และลบลายนิ้วมือ %2 ของพนักงานคนนี้ในระหว่างนี้")
             .arg(three + QStringLiteral(", ") + four, seven),
         QStringLiteral("กด Yes เพื่อแทนที่ลายนิ้วมือ %1 ด้วยลายนิ้วมือที่ลงทะเบียนที่เครื่องนี้ และลบลายนิ้วมือ %2 ตามที่ลบที่เครื่องนี้ "
                        "และจัดเก็บลายนิ้วมือ %3 อีกครั้งตามที่แก้ไขที่เครื่องนี้")
             .arg(three, four, seven)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedScriptedPrompts prompts;
        prompts->queueAnswer(PromptNo);
        EXPECT_EQ(AskAboutFingersStoredMeanwhile(c.fingers, c.deletedHere, c.deletedThere, true), PromptNo);
        const QStringList lines = prompts->lastText().split(u'\n');
        ASSERT_EQ(lines.size(), 4) << prompts->lastText().toStdString();
        EXPECT_EQ(lines.at(0), c.there);
        EXPECT_EQ(lines.at(1), c.yes);
        EXPECT_EQ(lines.at(2), QStringLiteral("กด No เพื่อยกเลิกการแก้ไขที่เครื่องนี้และโหลดข้อมูลที่จัดเก็บไว้ใหม่"));
    }
}

} // namespace
