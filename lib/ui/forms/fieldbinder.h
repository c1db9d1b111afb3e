#pragma once
// Editors bound to the fields of one dataset, as the data-aware controls of
// the windows: each shows its field in the current row and writes what the
// user enters back, putting the row into edit first (through the data
// manager when one is given, so a master goes into its editing state and a
// detail takes its master along). While the binder is read-only the editors
// only show.
#include "dataset/binding/datamanager.h"
#include "dataset/rows/dataset.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace kronivo {

class DateBox;

class FieldBinder : public QObject, public TDataLink {
    Q_OBJECT
public:
    explicit FieldBinder(QObject *parent = nullptr);
    ~FieldBinder() override;

    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    // Edits go through the manager (its dataset should be this dataset).
    void setDataManager(TVLMDataManager *manager) { m_manager = manager; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool value);

    void bindText(QLineEdit *editor, const QString &field);
    void bindMemo(QPlainTextEdit *editor, const QString &field);
    void bindInteger(QSpinBox *editor, const QString &field);
    // Ticked is `checked`, unticked `unchecked` (1 and 0 by default).
    void bindCheck(QCheckBox *editor, const QString &field, const QVariant &checked = 1, const QVariant &unchecked = 0);
    // The items' data are the field's values; a value not listed shows nothing.
    void bindChoice(QComboBox *editor, const QString &field);
    // The buttons' ids are the field's values.
    void bindButtons(QButtonGroup *group, const QString &field);
    // Time of day of a date-time field; written on the reference date.
    void bindTime(QTimeEdit *editor, const QString &field, TDateTime referenceDate);
    // The date of a date-time field (an emptied box clears it), written as
    // soon as the box holds it.
    void bindDate(DateBox *editor, const QString &field);

    // Shows the current row again in every editor.
    void refresh();
    void dataSetEvent(const DataChange &change) override;

    // Called after a value the user entered was written.
    std::function<void(const QString &field)> onWritten;

private:
    struct Binding {
        QPointer<QObject> editor;
        QString field;
        std::function<void(const QVariant &)> show;
        std::function<void(bool)> setEditable;
    };
    void add(QObject *editor, const QString &field, std::function<void(const QVariant &)> show,
             std::function<void(bool)> setEditable);
    // Writes a value the user entered; false (and the row shown again) when
    // the dataset refuses it.
    bool write(QObject *editor, const QString &field, const QVariant &value);
    QVariant current(const QString &field) const;

    TDataSet *m_dataSet = nullptr;
    QPointer<TVLMDataManager> m_manager;
    std::vector<Binding> m_bindings;
    bool m_readOnly = false;
    int m_showing = 0;
    QPointer<QObject> m_typingInto; // the editor whose value is being written
};

} // namespace kronivo
