#pragma once
// A panel with an optional one-pixel border in a chosen colour.
#include <QtGui/QColor>
#include <QtWidgets/QFrame>

class TVLMBasicFrame : public QFrame {
    Q_OBJECT
public:
    explicit TVLMBasicFrame(QWidget *parent = nullptr);

    QColor FrameBorderColor() const { return m_borderColor; }
    void SetFrameBorderColor(const QColor &color);
    bool FrameBorderVisible() const { return m_borderVisible; }
    void SetFrameBorderVisible(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_borderColor = Qt::black;
    bool m_borderVisible = false;
};
