/*
 * Draws round, click-through ellipse widgets and ties each In/Out/Auto switch button to such a
 * shape plus an optional selection ring. A button set marks itself selected by saving its shape's
 * brush and lightening it, and puts the saved brush back when deselected. Whether a brush is saved
 * is the selected flag itself. The group owns its sets, shows or hides them together, and
 * selecting walks every set so that only the chosen index, if in range, stays marked.
 */
#include "doorpost/screen/inoutbuttonset.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>

namespace kronivo {

RoundShape::RoundShape(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Mouse events pass through, so the button beneath the shape still receives clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundShape::SetBrush(const QBrush &brush)
{
    m_brush = brush;
    update();
}

void RoundShape::SetPen(const QPen &pen)
{
    m_pen = pen;
    update();
}

void RoundShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_brush);
    painter.setPen(m_pen);
    // The inset is half the pen width plus half a pixel, so the antialiased outline stays inside
    // the widget; a 3 px pen gives 2.0 on each side.
    const qreal inset = m_pen.style() == Qt::NoPen ? 0.5 : m_pen.widthF() / 2 + 0.5;
    painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

} // namespace kronivo

TVLMInOutButtonSet::TVLMInOutButtonSet(QAbstractButton *button, kronivo::RoundShape *shape, kronivo::RoundShape *selection)
    : m_button(button)
    , m_shape(shape)
    , m_selection(selection)
{}

void TVLMInOutButtonSet::SetVisible(bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(m_button), static_cast<QWidget *>(m_shape)}) {
        // A null button or shape is skipped.
        if (w)
            w->setVisible(visible);
    }
    if (m_selection)
        m_selection->setVisible(visible && Selected());
}

bool TVLMInOutButtonSet::Selected() const
{
    return m_brushRecall.has_value();
}

void TVLMInOutButtonSet::SetSelected(bool selected)
{
    // Returning on no change keeps an already lightened brush from being saved as the one to
    // restore.
    if (selected == Selected())
        return;
    if (selected) {
        m_brushRecall = m_shape ? m_shape->Brush() : QBrush();
        if (m_shape)
            m_shape->SetBrush(m_shape->Brush().color().lighter(170));
    } else {
        if (m_shape)
            m_shape->SetBrush(*m_brushRecall);
        m_brushRecall.reset();
    }
    if (m_selection)
        m_selection->setVisible(selected && m_button && m_button->isVisibleTo(m_button->parentWidget()));
}

void TVLMInOutButtonGroup::Add(std::unique_ptr<TVLMInOutButtonSet> set)
{
    m_sets.push_back(std::move(set));
}

TVLMInOutButtonSet *TVLMInOutButtonGroup::Get(int index) const
{
    // An index out of range gives null.
    return index >= 0 && index < Count() ? m_sets[size_t(index)].get() : nullptr;
}

void TVLMInOutButtonGroup::SetShown(bool shown)
{
    m_shown = shown;
    for (const auto &set : m_sets)
        set->SetVisible(shown);
}

void TVLMInOutButtonGroup::Select(int index)
{
    m_selectedIndex = index;
    for (int i = 0; i < Count(); ++i)
        m_sets[size_t(i)]->SetSelected(i == index);
}

void TVLMInOutButtonGroup::SelectNext()
{
    // Wraps around: with 3 sets, index 2 moves to 0; with no sets it selects 0.
    Select(Count() > 0 ? (m_selectedIndex + 1) % Count() : 0);
}
