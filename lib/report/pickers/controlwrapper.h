#pragma once
// A group box that hosts one form as its whole content, captioned with the
// form's caption unless given another. The plain (flat) box keeps one
// pixel clear inside its edge.

#include <QtWidgets/QGroupBox>

class TVLMCustomGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TVLMCustomGroupBox(QWidget *parent = nullptr);
    void setFlat(bool flat);
};

class TVLMControlWrapper : public TVLMCustomGroupBox {
    Q_OBJECT
public:
    explicit TVLMControlWrapper(QWidget *parent = nullptr);
    // A wrapper owned by `owner`, wrapping the form when one is given.
    static TVLMControlWrapper *CreateWithForm(QWidget *owner, const QString &caption, QWidget *form);

    // The form becomes the box's content, filling it, without its frame.
    void WrapForm(QWidget *form, const QString &caption = {});
    QWidget *WrappedForm() const { return m_form; }

private:
    QWidget *m_form = nullptr;
};
