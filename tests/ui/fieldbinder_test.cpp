// Editors bound to a dataset's fields, typed into key by key as a user
// types: what is stored is what was typed, from a row in edit or not.
#include "uifixture.h"

#include "support/gridtyping.h"

#include "ui/forms/fieldbinder.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

using namespace kronivo;

namespace {

class FieldBinderTyping : public test::PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        if (IsSkipped())
            return;
        manager.setDataset(people.get());
        people->open();
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(memo);
        layout->addWidget(line);
        binder.setDataManager(&manager);
        binder.setDataSet(people.get());
        binder.bindMemo(memo, QStringLiteral("NameEN"));
        binder.bindText(line, QStringLiteral("NameTH"));
        window.show();
    }
    void TearDown() override
    {
        binder.setDataSet(nullptr);
        manager.setDataset(nullptr);
    }
    QString stored(const char *column, const char *code)
    {
        QSqlQuery q = fixture->db().query(
            QStringLiteral("SELECT %1 FROM UI_PERSON WHERE PersonCode = ?").arg(QLatin1String(column)),
            {QString::fromLatin1(code)});
        return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
    }

    TVLMDataManager manager;
    FieldBinder binder;
    QWidget window;
    QPlainTextEdit *memo = new QPlainTextEdit;
    QLineEdit *line = new QLineEdit;
};

// The first key put the row into edit, which showed the row as it was in
// the editor: the key vanished from the memo and the cursor went to its
// start, so "Xyz" was stored as "yzX".
TEST_F(FieldBinderTyping, WhatIsTypedIsStoredAsTyped)
{
    struct Case {
        const char *name;
        const char *code; // the row typed into
        bool memo;        // else the line box
        bool alreadyEditing;
        bool atStart; // typed in front of what the box holds, else over all of it
        QString keys;
        QString expected;
    } cases[] = {
        {"memo, row not in edit", "E003", true, false, false, QStringLiteral("Xyz"), QStringLiteral("Xyz")},
        {"memo, row in edit", "E004", true, true, false, QStringLiteral("Founders day"), QStringLiteral("Founders day")},
        {"memo, Thai", "E005", true, false, false, QStringLiteral("วันก่อตั้ง"), QStringLiteral("วันก่อตั้ง")},
        {"memo, in front of the text", "E006", true, false, true, QStringLiteral("Dr "), QStringLiteral("Dr Prasert Thongdee")},
        {"line box, row not in edit", "E002", false, false, false, QStringLiteral("Xyz"), QStringLiteral("Xyz")},
        {"line box, in front of the text", "E003", false, true, true, QStringLiteral("คุณ"), QStringLiteral("คุณวิชัย มั่นคง")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(people->locate(QStringLiteral("PersonCode"), {QString::fromLatin1(c.code)}));
        if (c.alreadyEditing)
            manager.EditData();
        QWidget *editor = c.memo ? static_cast<QWidget *>(memo) : line;
        editor->setFocus();
        // The first key replaces the selection: the row goes into edit with it.
        if (c.atStart)
            QTest::keyClick(editor, Qt::Key_Home, c.memo ? Qt::ControlModifier : Qt::NoModifier);
        else
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        test::typeKeys(editor, c.keys);
        EXPECT_EQ(c.memo ? memo->toPlainText() : line->text(), c.expected) << "as shown";
        manager.UpdateData();
        EXPECT_EQ(stored(c.memo ? "NameEN" : "NameTH", c.code), c.expected);
    }
}

} // namespace
