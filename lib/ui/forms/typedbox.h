#pragma once
// The line box that time and date boxes share: a value typed whole, the way
// operators type it. A click that brings the box the focus selects the
// whole text, so that the digits typed next replace it, and a digit typed
// where the text leaves it no room begins a new value; Up and Down step the
// value (each box says by what). As a grid cell's editor the box opens on
// the text the cell shows and knows whether it was left as it opened.
#include <QtWidgets/QLineEdit>

namespace kronivo {

class TypedBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TypedBox(QWidget *parent = nullptr);

    bool isEmpty() const { return text().trimmed().isEmpty(); }
    // As a grid cell's editor: opens on the text the cell shows, selected
    // whole. Left with that text, the editor changes nothing.
    void openOn(const QString &shown);
    bool leftAsOpened() const { return text().trimmed() == m_opened; }

    // Never narrower than its value needs (each box says how wide it is).
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The line edit's size, as wide as `widest` and the frame need (the box
    // keeps that width).
    QSize sizeFor(const QString &widest) const;
    // Up (+1) or Down (-1) pressed in a box that can be changed.
    virtual void stepBy(int steps) = 0;

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_selectOnPress = false;
    QString m_opened;
};

} // namespace kronivo
