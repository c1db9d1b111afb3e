#pragma once
// A legend of colours under a grid: its caption, then one entry a colour,
// side by side on one line while the window is wide enough, wrapped onto
// further lines when it is not. An entry never breaks, so none is cut off
// however narrow the window; the legend's minimum height follows its width,
// so the layout gives the lines their room (the grid above shrinking first).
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the items out within the width (placing them when asked) and
    // gives the height they take.
    int arrange(int width, bool place) const;
    // Places the items in the legend's width; a change of the height they
    // take is told to the layout.
    void place();

    QList<QLabel *> m_items; // the caption first
    int m_height = 0;        // the height the items take in the present width
};
