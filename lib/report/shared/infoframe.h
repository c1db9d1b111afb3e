#pragma once
// A pale yellow strip with an information icon and one line of text (the
// hub shows one under its layout preview).

#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>

class TVLMInfoFrame : public QFrame {
    Q_OBJECT
public:
    explicit TVLMInfoFrame(QWidget *parent = nullptr);

    QString InfoString() const { return m_text; }
    // A different text repaints the frame.
    void SetInfoString(const QString &text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QPixmap m_icon;
};
