// The older base windows: the translator turns the Thai texts of a window
// into the dictionary's and back, asking the restrict hook first; the
// light colour of the XP-style bars; a frameless window's border; and the
// form-created handlers they run.
#include "ui/language/langtranslator.h"
#include "ui/older/olderforms.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A dictionary of the context "Kronivo" with one text.
class KronivoDictionary : public QTranslator {
public:
    // Answers "Save" only for the one Thai source text in the context "Kronivo"; every other text
    // gets an empty string, which Qt takes as no translation, leaving the source text as it is.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QByteArray(context) == "Kronivo" && QString::fromUtf8(sourceText) == QStringLiteral("จัดเก็บ"))
            return QStringLiteral("Save");
        return {};
    }
    // Reports a non-empty dictionary: Qt posts a LanguageChange event on install only for a
    // translator that is not empty, and the window's retranslation is expected after that event.
    bool isEmpty() const override { return false; }
};

class OlderWindow : public older::TVLMBasicForm {
public:
    OlderWindow()
    {
        // Title, label text and tooltip all start as the same Thai source text, so each check
        // shows whether that one property was translated.
        setWindowTitle(QStringLiteral("จัดเก็บ"));
        auto *layout = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("จัดเก็บ"), this);
        label->setToolTip(QStringLiteral("จัดเก็บ"));
        layout->addWidget(label);
    }
    void RestrictProperty(QObject *component, const QString &propertyName, bool &allowed) override
    {
        // The base class's restrictions run first; this override can only add one more refusal on
        // top of them.
        older::TVLMBasicForm::RestrictProperty(component, propertyName, allowed);
        // The test expects this refusal of the label's "Description" to keep the label's tooltip
        // in Thai while its text is translated.
        if (component == label && propertyName == QLatin1String("Description"))
            allowed = false;
    }
    void LanguageChanged() override { ++languageChanges; }
    QLabel *label;
    int languageChanges = 0;
};

TEST(OlderForms, TranslatesThroughTheDictionaryAndBack)
{
    std::unique_ptr<OlderWindow> window(kronivo::makeForm<OlderWindow>());
    // The dictionary name "Kronivo" is the context the dictionary above answers, so only its texts
    // can be translated.
    EXPECT_EQ(window->Translator()->DictionaryName, QStringLiteral("Kronivo"));
    KronivoDictionary dictionary;
    QCoreApplication::installTranslator(&dictionary);
    // Lets the posted LanguageChange event reach the window before the checks read its texts.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Save"));
    EXPECT_EQ(window->label->text(), QStringLiteral("Save"));
    EXPECT_EQ(window->label->toolTip(), QStringLiteral("จัดเก็บ")) << "the restrict hook keeps it";
    // At least one LanguageChanged call; the exact count is not pinned.
    EXPECT_GE(window->languageChanges, 1);
    QCoreApplication::removeTranslator(&dictionary);
    QCoreApplication::processEvents();
    // With the dictionary removed and the events run again, the source text comes back.
    EXPECT_EQ(window->label->text(), QStringLiteral("จัดเก็บ")) << "back to the source text";
}

TEST(OlderForms, BlendsTheLightColourOfTheBars)
{
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(49, 106, 197));
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::Button, QColor(255, 255, 255));
    // The three percentages weigh Button, Highlight and Base in that order; a white Button is
    // expected to give the highlight unchanged instead of a blend.
    EXPECT_EQ(older::BlendSystemColors(-2, 30, 72, palette), QColor(49, 106, 197)) << "a white face gives the highlight";
    // A non-white face takes the blend, each term rounded on its own; blue: -2% of 216 + 30% of
    // 197 + 72% of 255 = -4 + 59 + 184 = 239.
    palette.setColor(QPalette::Button, QColor(236, 233, 216));
    // red: -2% of 236 + 30% of 49 + 72% of 255 = -5 + 15 + 184
    EXPECT_EQ(older::BlendSystemColors(-2, 30, 72, palette), QColor(194, 211, 239));
}

TEST(OlderForms, AFramelessWindowGrowsByItsBorder)
{
    // Made with new rather than makeForm, so afterCreate is called by hand below.
    auto *window = new older::TVLMBasicForm;
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->resize(200, 100);
    window->SetBorderWidth(4);
    // The resize happens in afterCreate: a 4-pixel border on each side turns 200 x 100 into 208 x
    // 108.
    window->afterCreate();
    EXPECT_EQ(window->size(), QSize(208, 108));
    delete window;
}

class FontWatchingWindow : public older::TVLMBasicForm {
public:
    bool fontChanged = false;

protected:
    // Records that FontChanged ran, so a form-created handler can tell whether it runs before or
    // after it.
    void FontChanged() override { fontChanged = true; }
};

TEST(OlderForms, FormCreatedHandlersRunInOrderAfterFontChangedAndGoByTheirNumber)
{
    std::vector<std::string> calls;
    const std::vector<quint64> ids = {
        older::RegisterFormCreateHandler([&](TVLMBaseForm *form) {
            const auto *window = dynamic_cast<FontWatchingWindow *>(form);
            calls.push_back(window && !window->fontChanged ? "before FontChanged" : "first");
        }),
        older::RegisterFormCreateHandler({}), // no method: skipped
        older::RegisterFormCreateHandler([&](TVLMBaseForm *) { calls.push_back("second"); }),
    };
    std::unique_ptr<FontWatchingWindow> window(kronivo::makeForm<FontWatchingWindow>());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // The data-entry form is no FontWatchingWindow, so the handlers add "first" and "second"
    // again, making four calls.
    std::unique_ptr<older::TVLMForm> entry(kronivo::makeForm<older::TVLMForm>());
    EXPECT_EQ(calls.size(), 4u) << "the older data-entry window runs them too";

    // Each number is taken off through TVLMNotifyEventHandlers, and all three must be found there.
    for (const quint64 id : ids)
        EXPECT_TRUE(older::TVLMNotifyEventHandlers::Unregister(id));
    std::unique_ptr<FontWatchingWindow> later(kronivo::makeForm<FontWatchingWindow>());
    EXPECT_EQ(calls.size(), 4u) << "taken off";
}

} // namespace
