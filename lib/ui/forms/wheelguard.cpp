/*
 * Installs one shared event filter per page on its spin boxes and combo boxes, so an unfocused
 * field hands mouse-wheel turns to the nearest enclosing scroll area. Repeat calls reuse the
 * page's filter object and skip fields already marked, so a page can be guarded again after it
 * gains fields. A focused field, and any event other than the wheel, passes through untouched.
 */
#include "ui/forms/wheelguard.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>

namespace {

// Used both as the filter object's name, to find it again, and as the dynamic property that marks
// a guarded field.
constexpr const char *kGuardName = "kronivoWheelGuard";

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Wheel || !field || field->hasFocus())
            return false;
        // The page's scroll area gets the wheel instead of the field.
        for (QWidget *up = field->parentWidget(); up; up = up->parentWidget()) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(up)) {
                const auto *wheel = static_cast<QWheelEvent *>(event);
                QWidget *viewport = area->viewport();
                // The position is remapped from the field's coordinates to the viewport's, keeping
                // the global position and all deltas, so the area scrolls as if the pointer were
                // over it.
                QWheelEvent forwarded(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                                      wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                                      wheel->phase(), wheel->inverted());
                QCoreApplication::sendEvent(viewport, &forwarded);
                return true;
            }
        }
        // With no scroll area above, the field still never sees the wheel.
        event->ignore();
        return true;
    }
};

} // namespace

namespace kronivo {

void guardWheelBelow(QWidget *page)
{
    if (!page)
        return;
    auto *guard = page->findChild<WheelGuard *>(QString::fromLatin1(kGuardName), Qt::FindDirectChildrenOnly);
    if (!guard) {
        guard = new WheelGuard(page);
        guard->setObjectName(QString::fromLatin1(kGuardName));
    }
    QList<QWidget *> fields;
    for (QAbstractSpinBox *spin : page->findChildren<QAbstractSpinBox *>())
        fields.append(spin);
    for (QComboBox *combo : page->findChildren<QComboBox *>())
        fields.append(combo);
    for (QWidget *field : fields) {
        if (field->property(kGuardName).toBool())
            continue;
        field->setProperty(kGuardName, true);
        // A wheel turn over the field would otherwise give it the focus first.
        if (field->focusPolicy() == Qt::WheelFocus)
            field->setFocusPolicy(Qt::StrongFocus);
        field->installEventFilter(guard);
    }
}

} // namespace kronivo
