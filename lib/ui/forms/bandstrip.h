#pragma once
// Band captions above a grid's column headers: each band spans a run of
// columns and is drawn over exactly their sections, following resizes,
// hidden columns and horizontal scrolling.
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QHeaderView;
class QTableView;

namespace kronivo {

class BandStrip : public QWidget {
    Q_OBJECT
public:
    struct Band {
        QString caption;
        int firstColumn = 0;
        int columnCount = 1;
    };

    // Put the strip directly above the view (same width).
    explicit BandStrip(QTableView *view, QWidget *parent = nullptr);
    void setBands(const QList<Band> &bands);
    const QList<Band> &bands() const { return m_bands; }
    // The band's area in strip coordinates; empty when all its columns are hidden.
    QRect bandRect(int band) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QTableView> m_view;
    QList<Band> m_bands;
};

} // namespace kronivo
