/*
 * Two-way binding between widgets and the current row of a data manager's dataset. Each Bind call
 * stores a show function for Refresh and connects the widget's edit signal to Write. Write puts
 * the row into edit state, sets the field and then refreshes every control. Two flags keep the
 * directions apart: m_refreshing makes Write ignore signals raised while Refresh fills the
 * controls, and m_writing stops the manager's change signal from refreshing in the middle of a
 * write.
 */
#include "fieldbinder.h"

#include "dataset/datamanager.h"
#include "dataset/vlmadodataset.h"
#include "zu/zudatetime.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace {

QString dateText(const TField *field, const QString &format)
{
    if (!field || field->isNull())
        return {};
    return zu::toQDateTime(field->asDateTime()).toString(format);
}

QVariant parseDate(const QString &text, const QString &format, bool timeOnly)
{
    if (text.trimmed().isEmpty())
        return {};
    if (timeOnly) {
        const QTime time = QTime::fromString(text.trimmed(), format);
        if (!time.isValid())
            return {};
        // A time alone is stored on the fixed date 1899-12-30, so the same time always gives the
        // same value.
        return zu::fromQDateTime(QDateTime(QDate(1899, 12, 30), time));
    }
    const QDate date = QDate::fromString(text.trimmed(), format);
    // Text that does not parse, such as a month of 13, gives NULL rather than keeping the old
    // value.
    return date.isValid() ? QVariant(zu::fromQDateTime(QDateTime(date, QTime(0, 0)))) : QVariant();
}

} // namespace

TFieldBinder::TFieldBinder(TVLMDataManager &manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
{
    connect(&m_manager, &TVLMDataManager::changed, this, [this] {
        if (!m_writing)
            Refresh();
    });
}

TField *TFieldBinder::Field(const QString &name) const
{
    TVLMADODataset *ds = m_manager.dataset();
    return ds && ds->active() ? ds->findField(name) : nullptr;
}

bool TFieldBinder::BeginWrite()
{
    TVLMADODataset *ds = m_manager.dataset();
    if (!ds || !ds->active())
        return false;
    // In browse state an empty dataset has no row to edit; otherwise the manager starts the edit.
    // The state is checked afterwards because it may not have moved to edit.
    if (ds->state() == TDataSetState::dsBrowse) {
        if (ds->isEmpty())
            return false;
        m_manager.EditData();
    }
    return ds->state() == TDataSetState::dsEdit || ds->state() == TDataSetState::dsInsert;
}

void TFieldBinder::Write(const QString &name, const QVariant &value)
{
    if (m_refreshing)
        return;
    m_writing = true;
    if (BeginWrite())
        if (TField *field = Field(name))
            field->setValue(value);
    m_writing = false;
    // Rules of the window may have changed other fields meanwhile.
    Refresh();
}

void TFieldBinder::BindText(QLineEdit *edit, const QString &field)
{
    // The text is set only when it differs, which avoids moving the cursor when nothing changed.
    m_bindings.push_back({edit, field, [edit](const TField *f) {
                              const QString text = f ? f->asString() : QString();
                              if (edit->text() != text)
                                  edit->setText(text);
                          }});
    // textEdited fires only for user typing, not for setText, and empty text writes NULL.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) {
        Write(field, text.isEmpty() ? QVariant() : QVariant(text));
    });
}

void TFieldBinder::BindMemo(QPlainTextEdit *edit, const QString &field)
{
    m_bindings.push_back({edit, field, [edit](const TField *f) {
                              const QString text = f ? f->asString() : QString();
                              if (edit->toPlainText() != text)
                                  edit->setPlainText(text);
                          }});
    // textChanged also fires on setPlainText, but Refresh blocks the editor's signals around that
    // call, so only typing writes.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, field] {
        const QString text = edit->toPlainText();
        Write(field, text.isEmpty() ? QVariant() : QVariant(text));
    });
}

void TFieldBinder::BindDate(QLineEdit *edit, const QString &field)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    edit->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    m_bindings.push_back({edit, field, [edit, format](const TField *f) { edit->setText(dateText(f, format)); }});
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, field, format] {
        // isModified is set only by user input, so leaving the field without typing writes
        // nothing; the flag is cleared after every finish.
        if (edit->isModified())
            Write(field, parseDate(edit->text(), format, false));
        edit->setModified(false);
    });
}

void TFieldBinder::BindTime(QLineEdit *edit, const QString &field)
{
    const QString format = QStringLiteral("HH:mm");
    edit->setInputMask(QStringLiteral("99:99;_"));
    m_bindings.push_back({edit, field, [edit, format](const TField *f) { edit->setText(dateText(f, format)); }});
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, field, format] {
        if (edit->isModified())
            Write(field, parseDate(edit->text(), format, true));
        edit->setModified(false);
    });
}

void TFieldBinder::BindCheck(QCheckBox *box, const QString &field, int checkedValue, int uncheckedValue)
{
    m_bindings.push_back({box, field, [box, checkedValue](const TField *f) {
                              // NULL, or any value other than checkedValue, shows unchecked. For
                              // example, with the default values a stored 2 shows clear, and
                              // toggling writes 1 or 0.
                              box->setChecked(f && !f->isNull() && f->asInteger() == checkedValue);
                          }});
    connect(box, &QCheckBox::toggled, this, [this, field, checkedValue, uncheckedValue](bool on) {
        Write(field, on ? checkedValue : uncheckedValue);
    });
}

void TFieldBinder::BindLookup(QComboBox *combo, const QString &field, TDataSet *lookup, const QString &keyField,
                              const QString &displayField)
{
    // This runs once, at bind time, so the list holds the lookup's rows as they were then. Item 0
    // is blank with null data, so choosing it writes NULL.
    const auto fill = [combo, lookup, keyField, displayField] {
        combo->clear();
        combo->addItem(QString(), QVariant());
        if (!lookup || !lookup->active())
            return;
        const TField *key = lookup->findField(keyField);
        const TField *display = lookup->findField(displayField);
        if (!key || !display)
            return;
        for (int r = 0; r < lookup->recordCount(); ++r)
            combo->addItem(lookup->valueAt(r, display->index()).toString(), lookup->valueAt(r, key->index()));
    };
    fill();
    m_bindings.push_back({combo, field, [combo](const TField *f) {
                              // NULL, or a key not in the list, selects the blank item.
                              const int at = f && !f->isNull() ? combo->findData(f->asInteger()) : 0;
                              combo->setCurrentIndex(at < 0 ? 0 : at);
                          }});
    connect(combo, &QComboBox::activated, this, [this, combo, field](int index) {
        Write(field, combo->itemData(index));
    });
}

void TFieldBinder::BindTextList(QComboBox *combo, const QString &field)
{
    m_bindings.push_back({combo, field, [combo](const TField *f) {
                              const QString text = f ? f->asString() : QString();
                              // For a fixed list, a text that is not found gives index -1, which
                              // leaves nothing selected.
                              if (combo->isEditable())
                                  combo->setEditText(text);
                              else
                                  combo->setCurrentIndex(combo->findText(text));
                          }});
    connect(combo, &QComboBox::currentTextChanged, this, [this, field](const QString &text) {
        Write(field, text.isEmpty() ? QVariant() : QVariant(text));
    });
}

void TFieldBinder::BindRadio(QButtonGroup *group, const QString &field)
{
    // The group is not a widget, so its first button stands for it: Refresh blocks only that
    // button's signals and ControlOf returns it. With no buttons the binding has no control and is
    // never shown.
    QWidget *first = group->buttons().isEmpty() ? nullptr : group->buttons().first();
    m_bindings.push_back({first, field, [group](const TField *f) {
                              // A NULL field looks up id -2. When no button has the id, the check
                              // mark stays where it was.
                              if (QAbstractButton *b = group->button(f && !f->isNull() ? f->asInteger() : -2))
                                  b->setChecked(true);
                          }});
    connect(group, &QButtonGroup::idClicked, this, [this, field](int id) { Write(field, id); });
}

void TFieldBinder::Refresh()
{
    m_refreshing = true;
    TVLMADODataset *ds = m_manager.dataset();
    // With no current row, every control is shown with a null field, which clears it.
    const bool hasRow = ds && ds->active() && !ds->isEmpty();
    for (const Binding &binding : m_bindings) {
        // Controls are held by QPointer, so a destroyed control reads as null and is skipped.
        if (!binding.control)
            continue;
        const QSignalBlocker block(binding.control);
        binding.show(hasRow ? Field(binding.field) : nullptr);
    }
    m_refreshing = false;
}

QWidget *TFieldBinder::ControlOf(const QString &field) const
{
    // The match is case-insensitive, and the first binding with that name wins.
    for (const Binding &binding : m_bindings)
        if (binding.field.compare(field, Qt::CaseInsensitive) == 0)
            return binding.control;
    return nullptr;
}
