#include "ui/forms/defaultreplacement.h"

#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

namespace kronivo {

namespace {

// Whether the event puts text into the box: a key that types (Thai keys
// included), a paste, or text an input method commits.
bool typesText(const QEvent &event)
{
    if (event.type() == QEvent::InputMethod)
        return !static_cast<const QInputMethodEvent &>(event).commitString().isEmpty();
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(event);
    if (key.matches(QKeySequence::Paste))
        return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

class DefaultReplacement : public QObject {
public:
    DefaultReplacement(QLineEdit *box, std::function<bool()> showsDefault)
        : QObject(box)
        , m_box(box)
        , m_showsDefault(std::move(showsDefault))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Selected whole, the default is what the typed text replaces.
        if (watched == m_box && !m_box->isReadOnly() && typesText(*event) && m_showsDefault())
            m_box->selectAll();
        return false;
    }

private:
    QLineEdit *m_box;
    std::function<bool()> m_showsDefault;
};

} // namespace

void ReplaceDefaultWhenTyped(QLineEdit *box, std::function<bool()> showsDefault)
{
    new DefaultReplacement(box, std::move(showsDefault));
}

} // namespace kronivo
