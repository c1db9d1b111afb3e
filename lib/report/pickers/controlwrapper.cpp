/*
 * Hosts one form inside a group box. The wrapper's vertical layout has no margins, so the form
 * fills the box.
 */
#include "report/pickers/controlwrapper.h"

#include <QtWidgets/QVBoxLayout>

TVLMCustomGroupBox::TVLMCustomGroupBox(QWidget *parent)
    : QGroupBox(parent)
{}

void TVLMCustomGroupBox::setFlat(bool flat)
{
    QGroupBox::setFlat(flat);
    const int inset = flat ? 1 : 0;
    // A flat box gets a one-pixel inset on every side; a framed box gets none.
    setContentsMargins(inset, inset, inset, inset);
}

TVLMControlWrapper::TVLMControlWrapper(QWidget *parent)
    : TVLMCustomGroupBox(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TVLMControlWrapper *TVLMControlWrapper::CreateWithForm(QWidget *owner, const QString &caption, QWidget *form)
{
    auto *wrapper = new TVLMControlWrapper(owner);
    if (form)
        wrapper->WrapForm(form, caption);
    return wrapper;
}

void TVLMControlWrapper::WrapForm(QWidget *form, const QString &caption)
{
    if (!form)
        return;
    // Qt::Widget drops the form's window flags, so it is drawn inside the box instead of as a
    // separate window.
    form->setParent(this, Qt::Widget);
    setTitle(caption.isEmpty() ? form->windowTitle() : caption);
    layout()->addWidget(form);
    m_form = form;
    form->show();
}
