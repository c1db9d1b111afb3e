#pragma once
// A legend of colours under a grid: its caption, then one entry a colour,
// side by side on one line while the window is wide enough, wrapped onto
// further lines when it is not. An entry never breaks, so none is cut off
// however narrow the window, and the height asked for is the wrapped one.
#include <QtWidgets/QWidget>

class QLabel;

class ColourLegend : public QWidget {
    Q_OBJECT
public:
    explicit ColourLegend(QWidget *parent = nullptr);

    // The caption and each entry are rich text (the entry's swatch styled).
    void setEntries(const QString &caption, const QStringList &entries);
    // The whole legend as one rich text: the caption and the entries in turn.
    QString text() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the items out within the width (placing them when asked) and
    // gives the height they take.
    int arrange(int width, bool place) const;

    QList<QLabel *> m_items; // the caption first
};
