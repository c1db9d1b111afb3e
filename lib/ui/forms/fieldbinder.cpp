/*
 * Connects Qt editors to the fields of one dataset, registered with it as a data link. Each bind
 * method hooks the editor's change signal to write and registers, through add, a show callback and
 * a setEditable callback as a Binding. Dataset events call refresh, which pushes the current row's
 * values into every live editor. m_showing counts the showing under way; while it is above zero,
 * write drops the editors' signals, so a value the binder shows is never written back.
 * m_typingInto marks the editor being written, so a refresh during the write leaves its text
 * alone.
 */
#include "ui/forms/fieldbinder.h"
#include "ui/forms/defaultreplacement.h"

#include "dataset/binding/datamanager.h"
#include "ui/forms/datebox.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTimeEdit>

#include <exception>

namespace kronivo {

FieldBinder::FieldBinder(QObject *parent)
    : QObject(parent)
{}

FieldBinder::~FieldBinder()
{
    // Unlinks from the dataset, so the dataset no longer holds this binder as a link.
    setDataSet(nullptr);
}

void FieldBinder::setDataSet(TDataSet *dataSet)
{
    // The same dataset is neither relinked nor shown again.
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeDataLink(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addDataLink(this);
    // Also runs for nullptr: current then gives a null QVariant, and every editor shows its empty
    // state.
    refresh();
}

void FieldBinder::setReadOnly(bool value)
{
    m_readOnly = value;
    // Bindings whose editor was destroyed are skipped (their QPointer is null) but stay in the
    // list.
    for (const Binding &binding : m_bindings)
        if (binding.editor)
            binding.setEditable(!value);
}

QVariant FieldBinder::current(const QString &field) const
{
    // With no row to show, or an unknown field name, the value is null, and each show callback
    // turns that into its empty state.
    if (!m_dataSet || !m_dataSet->active() || m_dataSet->isEmpty())
        return {};
    const TField *f = m_dataSet->findField(field);
    return f ? f->value() : QVariant();
}

void FieldBinder::refresh()
{
    // Change signals that show makes the editors fire reach write while m_showing > 0 and are
    // dropped.
    ++m_showing;
    for (const Binding &binding : m_bindings)
        if (binding.editor && binding.editor != m_typingInto)
            binding.show(current(binding.field));
    --m_showing;
}

void FieldBinder::dataSetEvent(const DataChange &change)
{
    // These three kinds leave the editors as they are; every other change shows the row again.
    if (change.kind == DataChange::UpdateRecord || change.kind == DataChange::RowAboutToBeInserted
        || change.kind == DataChange::RowAboutToBeRemoved)
        return;
    refresh();
}

bool FieldBinder::write(QObject *editor, const QString &field, const QVariant &value)
{
    // Returns false without touching the dataset while showing, while read-only, or with no active
    // dataset.
    if (m_showing > 0 || m_readOnly || !m_dataSet || !m_dataSet->active())
        return false;
    TField *f = m_dataSet->findField(field);
    if (!f)
        return false;
    // The editor keeps what the user is typing. Putting the row into edit
    // announces the row as it was, before the value is set: showing that in
    // the editor would drop the key just typed and move the cursor to the
    // start, so the next keys would land in front of it.
    ++m_showing;
    const QPointer<QObject> previous = m_typingInto;
    m_typingInto = editor;
    bool ok = true;
    try {
        // Only a row not yet in edit or insert is put into edit, through the manager when one is
        // set.
        if (m_dataSet->state() != TDataSetState::dsEdit && m_dataSet->state() != TDataSetState::dsInsert) {
            if (m_manager)
                m_manager->EditData();
            else
                m_dataSet->edit();
        }
        f->setValue(value);
    } catch (const std::exception &) {
        ok = false;
    }
    m_typingInto = previous;
    --m_showing;
    // m_typingInto is restored before this refresh, so a refused value is replaced in every
    // editor, the typed-into one too; onWritten runs only after a success.
    if (!ok)
        refresh();
    else if (onWritten)
        onWritten(field);
    return ok;
}

void FieldBinder::add(QObject *editor, const QString &field, std::function<void(const QVariant &)> show,
                      std::function<void(bool)> setEditable)
{
    m_bindings.push_back({editor, field, std::move(show), std::move(setEditable)});
    ++m_showing;
    // The new editor shows the current value with m_showing raised, so its own change signal is
    // not written back; it then takes the binder's read-only state.
    m_bindings.back().show(current(field));
    m_bindings.back().setEditable(!m_readOnly);
    --m_showing;
}

void FieldBinder::bindText(QLineEdit *editor, const QString &field)
{
    // textEdited fires only for the user's edits, not for setText, so the shown values are not
    // echoed back.
    connect(editor, &QLineEdit::textEdited, this, [this, editor, field](const QString &text) { write(editor, field, text); });
    // A new row's default ("N/A") gives way to what is typed.
    ReplaceDefaultWhenTyped(editor, [this, editor, field] {
        // The default counts only in insert state, when the box, the field's value and its default
        // expression all hold the same text, e.g. all three "N/A".
        const TField *f = m_dataSet && m_dataSet->active() && m_dataSet->state() == TDataSetState::dsInsert
                              ? m_dataSet->findField(field)
                              : nullptr;
        return f && !f->defaultExpression().isNull() && editor->text() == f->defaultExpression().toString()
               && f->asString() == editor->text();
    });
    add(
        editor, field, [editor](const QVariant &value) { editor->setText(value.toString()); },
        [editor](bool on) { editor->setReadOnly(!on); });
}

void FieldBinder::bindMemo(QPlainTextEdit *editor, const QString &field)
{
    // textChanged also fires for setPlainText; those calls come from show, where m_showing drops
    // them.
    connect(editor, &QPlainTextEdit::textChanged, this, [this, editor, field] { write(editor, field, editor->toPlainText()); });
    add(
        editor, field,
        [editor](const QVariant &value) {
            // Setting only a different text keeps the cursor where it is while the user types.
            if (editor->toPlainText() != value.toString())
                editor->setPlainText(value.toString());
        },
        [editor](bool on) { editor->setReadOnly(!on); });
}

void FieldBinder::bindInteger(QSpinBox *editor, const QString &field)
{
    // valueChanged also fires for setValue from show; m_showing drops those.
    connect(editor, &QSpinBox::valueChanged, this, [this, editor, field](int value) { write(editor, field, value); });
    add(
        editor, field, [editor](const QVariant &value) { editor->setValue(value.toInt()); },
        [editor](bool on) { editor->setReadOnly(!on); });
}

void FieldBinder::bindCheck(QCheckBox *editor, const QString &field, const QVariant &checked, const QVariant &unchecked)
{
    connect(editor, &QCheckBox::toggled, this,
            [this, editor, field, checked, unchecked](bool on) { write(editor, field, on ? checked : unchecked); });
    add(
        editor, field, [editor, checked](const QVariant &value) { editor->setChecked(!value.isNull() && value == checked); },
        [editor](bool on) { editor->setEnabled(on); });
}

void FieldBinder::bindChoice(QComboBox *editor, const QString &field)
{
    // activated fires only when the user picks an item, not for setCurrentIndex.
    connect(editor, &QComboBox::activated, this,
            [this, editor, field](int index) { write(editor, field, editor->itemData(index)); });
    add(
        editor, field,
        [editor](const QVariant &value) {
            int index = -1;
            // Compared as strings, so item data 1 matches a field value "1"; the last match wins,
            // and a null value or no match gives -1, which shows nothing.
            for (int i = 0; i < editor->count() && !value.isNull(); ++i)
                if (editor->itemData(i).toString() == value.toString())
                    index = i;
            editor->setCurrentIndex(index);
        },
        [editor](bool on) { editor->setEnabled(on); });
}

void FieldBinder::bindButtons(QButtonGroup *group, const QString &field)
{
    connect(group, &QButtonGroup::idClicked, this, [this, group, field](int id) { write(group, field, id); });
    add(
        group, field,
        [group](const QVariant &value) {
            // A null value, or an id with no button, clears every button instead.
            QAbstractButton *button = value.isNull() ? nullptr : group->button(value.toInt());
            if (button) {
                button->setChecked(true);
                return;
            }
            // Nothing chosen: lift the exclusiveness for a moment to clear.
            group->setExclusive(false);
            for (QAbstractButton *b : group->buttons())
                b->setChecked(false);
            group->setExclusive(true);
        },
        [group](bool on) {
            for (QAbstractButton *b : group->buttons())
                b->setEnabled(on);
        });
}

void FieldBinder::bindTime(QTimeEdit *editor, const QString &field, TDateTime referenceDate)
{
    connect(editor, &QTimeEdit::timeChanged, this, [this, editor, field, referenceDate](QTime time) {
        // Whatever date part the field held before, the written value is always built on
        // referenceDate.
        write(editor, field, referenceDate + zu::encodeTime(time.hour(), time.minute(), time.second()));
    });
    add(
        editor, field,
        [editor](const QVariant &value) {
            const TDateTime day = value.isNull() ? 0.0 : zu::timePart(value.toDouble());
            editor->setTime(zu::toQDateTime(day).time());
        },
        [editor](bool on) { editor->setReadOnly(!on); });
}

void FieldBinder::bindDate(DateBox *editor, const QString &field)
{
    // Every bound date box may be emptied, which writes a null value.
    editor->setEmptyAllowed(true);
    connect(editor, &DateBox::dateChanged, this, [this, editor, field](const QDate &date) {
        // dateChanged also fires when show calls setDate; m_showing drops those, so only the
        // user's dates are written.
        write(editor, field, date.isValid() ? QVariant(zu::fromQDate(date)) : QVariant());
    });
    add(
        editor, field,
        [editor](const QVariant &value) { editor->setDate(value.isNull() ? QDate() : zu::toQDate(value.toDouble())); },
        [editor](bool on) { editor->setReadOnly(!on); });
}

} // namespace kronivo
