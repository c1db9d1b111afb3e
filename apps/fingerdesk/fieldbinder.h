#pragma once
// Controls bound to fields of the dataset a data manager manages: they show
// the current row and write what the user types into it, putting the row
// into edit state first.
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TDataSet;
class TField;
class TVLMDataManager;

class TFieldBinder : public QObject {
    Q_OBJECT
public:
    explicit TFieldBinder(TVLMDataManager &manager, QObject *parent = nullptr);

    void BindText(QLineEdit *edit, const QString &field);
    void BindMemo(QPlainTextEdit *edit, const QString &field);
    // "yyyy-MM-dd" dates and "HH:mm" times, empty for NULL.
    void BindDate(QLineEdit *edit, const QString &field);
    void BindTime(QLineEdit *edit, const QString &field);
    void BindCheck(QCheckBox *box, const QString &field, int checkedValue = 1, int uncheckedValue = 0);
    // A list of the lookup's rows: shows display, writes key.
    void BindLookup(QComboBox *combo, const QString &field, TDataSet *lookup, const QString &keyField,
                    const QString &displayField);
    // A combo of fixed texts whose values are written as text.
    void BindTextList(QComboBox *combo, const QString &field);
    void BindRadio(QButtonGroup *group, const QString &field);

    void Refresh();
    QWidget *ControlOf(const QString &field) const;
    // Whether a refresh is writing the controls (their signals are not edits).
    bool Refreshing() const { return m_refreshing; }

private:
    TField *Field(const QString &name) const;
    // Edit state first; false when the row cannot be edited.
    bool BeginWrite();
    void Write(const QString &field, const QVariant &value);

    struct Binding {
        QPointer<QWidget> control;
        QString field;
        std::function<void(const TField *)> show;
    };
    TVLMDataManager &m_manager;
    std::vector<Binding> m_bindings;
    bool m_refreshing = false;
    bool m_writing = false;
};
