#pragma once
// Controls whose enabling follows one check box: the group is enabled
// exactly when the box holds a value (it is not in its third, "no value"
// state) and is ticked. The rule runs whenever the box changes, and on
// request (after a page loaded its values without signals).

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>

class QWidget;

namespace kronivo {

// Writes Enabled only where it differs, so no control repaints for nothing.
void SetControlsEnabled(const QList<QPointer<QWidget>> &controls, bool enabled);

class CheckBoxGroup : public QObject {
    Q_OBJECT
public:
    CheckBoxGroup(QCheckBox *box, QList<QWidget *> controls, QObject *parent = nullptr);

    QCheckBox *Box() const { return m_box; }
    bool IsEnabledByBox() const;
    void Apply();

private:
    QPointer<QCheckBox> m_box;
    QList<QPointer<QWidget>> m_controls;
};

} // namespace kronivo
