#pragma once
// The older build of the base windows, on which the administration tools
// (keyward, sitewide) and the compact enrolment program are built. Same
// classes and behaviour as the current ones, except that:
//   - a window translates itself through an owned TVLMLangTranslator that
//     looks its Thai texts up in the "Kronivo" dictionary (no language id);
//   - tool bars get the XP-style light colour;
//   - a frameless window grows by its border width on each side.
// They live in namespace older, beside the current classes of the same names.
//
// Form-created handlers: an older window is a base form, so the one
// process-wide TVLMNotifyEventHandlers serves it. RegisterFormCreateHandler
// appends a handler that runs for every window created from then on, after
// its creation and FontChanged, in registration order; a handler without a
// method is skipped; its number takes it off again.
#include "ui/forms/vlmbasicform.h"
#include "ui/forms/vlmform.h"

#include <QtGui/QColor>
#include <QtGui/QPalette>

class TVLMLangTranslator;

namespace older {

using ::TVLMNotifyEventHandler;
using ::TVLMNotifyEventHandlers;

inline quint64 RegisterFormCreateHandler(TVLMNotifyEventHandler::Method method)
{
    return ::TVLMBaseForm::RegisterFormCreateHandler(std::move(method));
}

// Each of red, green and blue: face * p1 / 100 + highlight * p2 / 100 +
// window * p3 / 100, each term rounded, clamped to 0..255; the highlight
// colour itself when the button face is black or white.
QColor BlendSystemColors(int buttonFacePercent, int highlightPercent, int windowPercent, const QPalette &palette);
// The light colour of the XP-style bars: BlendSystemColors(-2, 30, 72) of
// the application's palette.
QColor XPLightColor();
// Paints every tool bar below root with the light colour.
void ApplyXPLook(QWidget *root);

class TVLMBasicForm : public ::TVLMBasicForm {
    Q_OBJECT
public:
    explicit TVLMBasicForm(QWidget *parent = nullptr);

    TVLMLangTranslator *Translator() const { return m_translator; }
    // The space kept free inside the window's edge; a frameless window
    // grows by twice this width and height when it is created.
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);

protected:
    void BeforeFormCreate() override;
    void changeEvent(QEvent *event) override;

private:
    TVLMLangTranslator *m_translator;
    int m_borderWidth = 0;
};

class TVLMForm : public ::TVLMForm {
    Q_OBJECT
public:
    explicit TVLMForm(QWidget *parent = nullptr);

    TVLMLangTranslator *Translator() const { return m_translator; }
    // The data-entry window's own texts, then the window's title as the
    // window built on it set it, through the dictionary.
    void Translate() override;

protected:
    void BeforeFormCreate() override;

private:
    TVLMLangTranslator *m_translator;
    QString m_title;
};

// The translator of a window, its hooks bound to the window's own.
TVLMLangTranslator *CreateTranslator(::TVLMBasicForm *form);

} // namespace older
