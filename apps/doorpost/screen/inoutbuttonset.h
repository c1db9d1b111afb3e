#pragma once
// The terminal's In / Out / Auto switch: three round buttons, each a flat
// button over a filled circle, with a ring that marks the selected one.
// The selected circle is lit; the brush it had is remembered and given
// back when another set is selected.

#include <QtCore/QPointer>
#include <QtGui/QBrush>
#include <QtGui/QPen>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <vector>

#include <QtWidgets/QAbstractButton>

namespace kronivo {

// A filled circle (or ring, with no brush) the size of the widget.
class RoundShape : public QWidget {
    Q_OBJECT
public:
    explicit RoundShape(QWidget *parent = nullptr);
    QBrush Brush() const { return m_brush; }
    void SetBrush(const QBrush &brush);
    QPen Pen() const { return m_pen; }
    void SetPen(const QPen &pen);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QBrush m_brush;
    QPen m_pen{Qt::NoPen};
};

} // namespace kronivo

class TVLMInOutButtonSet {
public:
    TVLMInOutButtonSet(QAbstractButton *button, kronivo::RoundShape *shape, kronivo::RoundShape *selection);

    QAbstractButton *Button() const { return m_button; }
    kronivo::RoundShape *Shape() const { return m_shape; }
    kronivo::RoundShape *Selection() const { return m_selection; }

    void SetVisible(bool visible);
    // Shows or hides the ring; shown, the circle is lit (its brush remembered).
    void SetSelected(bool selected);
    bool Selected() const;

private:
    QPointer<QAbstractButton> m_button;
    QPointer<kronivo::RoundShape> m_shape;
    QPointer<kronivo::RoundShape> m_selection;
    std::optional<QBrush> m_brushRecall;
};

class TVLMInOutButtonGroup {
public:
    enum Index { iIn = 0, iOut = 1, iAuto = 2 };

    // Sets in the order In, Out, Auto.
    void Add(std::unique_ptr<TVLMInOutButtonSet> set);
    int Count() const { return int(m_sets.size()); }
    TVLMInOutButtonSet *Get(int index) const;

    bool Shown() const { return m_shown; }
    void SetShown(bool shown);
    int SelectedIndex() const { return m_selectedIndex; }
    // Marks that set only (while shown); an index outside the sets: none marked.
    void Select(int index);
    // The set after the selected one, In again after Auto.
    void SelectNext();

private:
    std::vector<std::unique_ptr<TVLMInOutButtonSet>> m_sets;
    bool m_shown = true;
    int m_selectedIndex = iIn;
};
