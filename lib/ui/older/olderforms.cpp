/*
 * Builds the older windows on the current base classes. Each window gets a TVLMLangTranslator
 * whose hooks call the window's own RestrictProperty, Translate, LanguageChanged and
 * LocaleChanged, and its tool bars are painted with a colour blended from the palette. At
 * creation, BeforeFormCreate applies that look and has the translator translate the texts once
 * when a non-native language is active; later changes arrive through the translator's event
 * filter. TVLMForm keeps only the restrict hook and looks up its own title itself.
 */
#include "ui/older/olderforms.h"
#include "ui/language/langtranslator.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <cmath>

namespace older {

namespace {

// Windows' MulDiv(value, numerator, 100): the product divided with rounding
// half away from zero.
int mulDiv100(int value, int percent)
{
    const double product = double(value) * percent / 100.0;
    // Example: 25 at -2% is -0.5 and rounds to -1; 25 at 30% is 7.5 and rounds to 8.
    return int(product < 0 ? std::ceil(product - 0.5) : std::floor(product + 0.5));
}

} // namespace

QColor BlendSystemColors(int buttonFacePercent, int highlightPercent, int windowPercent, const QPalette &palette)
{
    const QColor face = palette.color(QPalette::Button);
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor window = palette.color(QPalette::Base);
    const QRgb rgb = face.rgb() & 0xFFFFFF;
    // Only red, green and blue are compared, because alpha is masked off.
    if (rgb == 0x000000 || rgb == 0xFFFFFF)
        return highlight;
    const auto blend = [&](int f, int h, int w) {
        // Example: face 240, highlight 0 and window 255 with (-2, 30, 72) give -5 + 0 + 184 = 179.
        return std::clamp(mulDiv100(f, buttonFacePercent) + mulDiv100(h, highlightPercent) + mulDiv100(w, windowPercent), 0, 255);
    };
    return QColor(blend(face.red(), highlight.red(), window.red()), blend(face.green(), highlight.green(), window.green()),
                  blend(face.blue(), highlight.blue(), window.blue()));
}

QColor XPLightColor()
{
    return BlendSystemColors(-2, 30, 72, QApplication::palette());
}

void ApplyXPLook(QWidget *root)
{
    const QString sheet = QStringLiteral("QToolBar { background: %1; border: none; }").arg(XPLightColor().name());
    // findChildren searches all descendants, and setStyleSheet replaces any sheet a bar already
    // had.
    for (QToolBar *bar : root->findChildren<QToolBar *>())
        bar->setStyleSheet(sheet);
}

TVLMLangTranslator *CreateTranslator(::TVLMBasicForm *form)
{
    auto *translator = new TVLMLangTranslator(form);
    // The form is the translator's parent, so the translator and these bound hooks are destroyed
    // with the window.
    translator->OnRestrictProperty = [form](QObject *component, const QString &propertyName, bool &allowed) {
        form->RestrictProperty(component, propertyName, allowed);
    };
    translator->OnTranslate = [form] { form->Translate(); };
    translator->OnLanguageChange = [form] { form->LanguageChanged(); };
    translator->OnLocaleChange = [form] { form->LocaleChanged(); };
    return translator;
}

TVLMBasicForm::TVLMBasicForm(QWidget *parent)
    : ::TVLMBasicForm(parent)
    , m_translator(CreateTranslator(this))
{}

void TVLMBasicForm::SetBorderWidth(int width)
{
    // A negative width counts as 0, and the margins reach only a layout that exists at the time of
    // the call.
    m_borderWidth = std::max(0, width);
    if (layout())
        layout()->setContentsMargins(m_borderWidth, m_borderWidth, m_borderWidth, m_borderWidth);
}

// Example: a frameless window of 300 x 200 with border width 4 grows to 308 x 208.
void TVLMBasicForm::BeforeFormCreate()
{
    // No ::TVLMBasicForm::BeforeFormCreate: the texts stand as written and
    // the translator translates them.
    if (windowFlags().testFlag(Qt::FramelessWindowHint) && m_borderWidth > 0)
        resize(width() + 2 * m_borderWidth, height() + 2 * m_borderWidth);
    ApplyXPLook(this);
    // The texts already stand in the native language, so translation is skipped while it is
    // active.
    if (m_translator->HasDictionary())
        m_translator->Translate();
}

void TVLMBasicForm::changeEvent(QEvent *event)
{
    // Language and locale changes reach the window through its translator.
    TVLMBaseForm::changeEvent(event);
}

TVLMForm::TVLMForm(QWidget *parent)
    : ::TVLMForm(parent)
    , m_translator(CreateTranslator(this))
{
    // The data-entry window's own texts follow the language as they always
    // did; the translator adds the texts of the window built on it.
    m_translator->OnTranslate = {};
    // With these hooks empty, the translator only rewrites properties and never calls the window's
    // Translate, LanguageChanged or LocaleChanged; RestrictProperty still applies.
    m_translator->OnLanguageChange = {};
    m_translator->OnLocaleChange = {};
}

void TVLMForm::Translate()
{
    ::TVLMForm::Translate();
    // Looking up the saved title rather than windowTitle() keeps repeated calls from translating a
    // translation.
    if (!m_title.isEmpty())
        setWindowTitle(m_translator->Lookup(m_title));
}

void TVLMForm::BeforeFormCreate()
{
    // The title is captured before the base setup runs, so m_title holds it as the window built on
    // this one set it.
    m_title = windowTitle();
    ::TVLMForm::BeforeFormCreate();
    ApplyXPLook(this);
    if (m_translator->HasDictionary())
        m_translator->Translate();
}

} // namespace older
