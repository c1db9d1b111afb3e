#pragma once
// TVLMLabel: a transparent label that draws its text twice, first in the
// shadow colour moved by the shadow offset, then in its own colour in
// place, so that it stays readable on any background picture.

#include <QtWidgets/QLabel>

class TVLMLabel : public QLabel {
    Q_OBJECT
public:
    explicit TVLMLabel(const QString &text = {}, QWidget *parent = nullptr);

    QColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(const QColor &colour);
    QPoint ShadowOffset() const { return m_shadowOffset; }
    void SetShadowOffset(const QPoint &offset);
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &colour);
    // A filled background (the connection indicator); invalid: transparent.
    void SetBackground(const QColor &colour);
    QColor Background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_shadowColor = Qt::black;
    QPoint m_shadowOffset{1, 1};
    QColor m_fontColor = Qt::white;
    QColor m_background;
};
