/*
 * Places and sizes forms and small controls: centring windows on the primary screen, docking or
 * embedding a form into a host widget, and widening line edits to fit given texts. The docking
 * helpers make the form a plain child widget, let the host's AlignLayout place it when the host
 * has one, and then show it.
 */
#include "ui/forms/formhelpers.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <algorithm>

namespace {
// Used as the margin on all four sides of a tool dialog.
constexpr int kToolDialogBorderPx = 4;
} // namespace

void CentreOnScreen(QWidget *form)
{
    // Only a form never resized takes its layout's size, so an explicitly set size is kept.
    if (!form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
    // Puts the form's centre on the centre of the screen's available area. Without a primary
    // screen the form stays where it is.
    if (QScreen *screen = QApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
}

void SetDialogStyle(QWidget *form, Qt::WindowFlags flags)
{
    // The window flags are set before centring, so the position applies to the form as the window
    // it has become.
    form->setWindowFlags(flags);
    CentreOnScreen(form);
}

void SetToolDialogStyle(QWidget *form)
{
    form->setWindowFlags(Qt::Dialog);
    form->setContentsMargins(kToolDialogBorderPx, kToolDialogBorderPx, kToolDialogBorderPx, kToolDialogBorderPx);
    CentreOnScreen(form);
}

void DockFormInto(QWidget *form, QWidget *host, kronivo::Align align, bool parentFont)
{
    form->setParent(host, Qt::Widget);
    if (kronivo::AlignLayout *layout = kronivo::alignLayoutOf(host))
        layout->setAlign(form, align);
    // An empty QFont clears the form's own font so it inherits the host's. This is done when
    // asked, or when the form has no font of its own.
    if (parentFont || !form->testAttribute(Qt::WA_SetFont))
        form->setFont(QFont());
    form->show();
}

void EmbedFormInBox(QWidget *form, QGroupBox *box, kronivo::Align align, int borderWidth)
{
    // The frame is measured before the form goes in. For example, a box of 200x100 with contents
    // of 190x80 has a frame of 10x20, so a form of 300x150 makes the box 310x170.
    const QSize frame = box->size() - box->contentsRect().size();
    form->setParent(box, Qt::Widget);
    if (borderWidth >= 0)
        form->setContentsMargins(borderWidth, borderWidth, borderWidth, borderWidth);
    if (kronivo::AlignLayout *layout = kronivo::alignLayoutOf(box))
        layout->setAlign(form, align);
    form->show();
    box->resize(form->size() + frame);
}

int BoxWidthForText(const QLineEdit *box, const QString &text)
{
    const QMargins margins = box->textMargins() + box->contentsMargins();
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    // The text's width plus 4, for two pixels on each side, plus the text and contents margins;
    // the style then adds its own frame.
    const QSize contents(box->fontMetrics().horizontalAdvance(text) + 4 + margins.left() + margins.right(),
                         box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, box).width();
}

void FitBoxToTexts(QLineEdit *box, const QStringList &texts)
{
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, BoxWidthForText(box, text));
    // Sets only the minimum width; an empty list sets it to 0.
    box->setMinimumWidth(widest);
}

void SelectByData(QComboBox *box, const QVariant &value)
{
    // When no item has the value, findData answers -1 and the box is left with no current item.
    box->setCurrentIndex(box->findData(value));
}
