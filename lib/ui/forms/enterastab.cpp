#include "ui/forms/enterastab.h"
#include "ui/forms/vlmbasicform.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace {
TVLMBasicForm *formOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *form = qobject_cast<TVLMBasicForm *>(w))
            return form;
    }
    return nullptr;
}

// A box that takes several lines needs Enter for its line breaks.
bool takesLineBreaks(const QWidget *widget)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->isReadOnly();
    return false;
}
} // namespace

TVLMJvEnterAsTab::TVLMJvEnterAsTab(TVLMBasicForm *form)
    : QObject(form)
    , m_form(form)
{}

TVLMJvEnterAsTab::~TVLMJvEnterAsTab()
{
    if (m_enterAsTab && qApp)
        qApp->removeEventFilter(this);
}

void TVLMJvEnterAsTab::SetEnterAsTab(bool value)
{
    if (value == m_enterAsTab)
        return;
    m_enterAsTab = value;
    // Key presses reach the focused control first; only an application-wide
    // filter sees Enter before a button or line edit acts on it.
    if (value)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TVLMJvEnterAsTab::AddExcludedControl(QWidget *control)
{
    if (control && !IsExcluded(control))
        m_excluded.append(control);
}

bool TVLMJvEnterAsTab::IsExcluded(const QWidget *control) const
{
    for (const auto &excluded : m_excluded) {
        if (excluded == control)
            return true;
    }
    return false;
}

bool TVLMJvEnterAsTab::FocusNextControl(QWidget *form, QWidget *from)
{
    for (QWidget *next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        if (next != form && form->isAncestorOf(next) && next->isVisible() && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool TVLMJvEnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget != QApplication::focusWidget() || formOf(widget) != m_form)
        return false;
    // A message box or dialog shown over the form is a window of its own:
    // Enter there answers with its default button.
    if (widget->window() != m_form->window())
        return false;
    // A form docked inside another window leaves Enter to its host.
    if (m_form->parentWidget() || IsExcluded(widget) || takesLineBreaks(widget))
        return false;
    FocusNextControl(m_form, widget);
    return true;
}
