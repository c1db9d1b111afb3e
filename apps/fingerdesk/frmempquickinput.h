#pragma once
// Quick name entry: an employee's six names typed (or pasted) as six lines
// of one memo, with a panel of the same six names in edits kept in step,
// and the position, address and telephone. OK hands the nine values to the
// employee window, which writes them into the record at once.
#include "ui/forms/vlmbasicform.h"

#include <QtCore/QStringList>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The six name edits: the Thai title, first and last name, then the English ones.
class TfrmEmpInfo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNames = 6;
    explicit TfrmEmpInfo(QWidget *parent = nullptr);
    void Translate();
    QStringList Names() const;
    void SetNames(const QStringList &names); // does not signal NamesEdited
    QLineEdit *NameEdit(int n) const { return m_edits[std::size_t(n)]; }

signals:
    void NamesEdited();

private:
    QGroupBox *m_thai;
    QGroupBox *m_english;
    std::array<QLineEdit *, kNames> m_edits{};
    std::array<QLabel *, kNames> m_labels{};
};

class TfrmEmpQuickInput : public TVLMBasicForm {
    Q_OBJECT
public:
    // The fields the nine values belong to, in order.
    static const QStringList &FieldNames();

    explicit TfrmEmpQuickInput(QWidget *parent = nullptr);
    void Translate() override;

    // The nine values of FieldNames(), in that order.
    void SetValues(const QStringList &values);
    QStringList Values() const;

    QPlainTextEdit *Memo() const { return m_memo; }
    TfrmEmpInfo *NamePanel() const { return m_names; }
    QLineEdit *PositionEdit() const { return m_position; }
    QLineEdit *AddressEdit() const { return m_address; }
    QLineEdit *TelEdit() const { return m_tel; }
    QPushButton *OkButton() const { return m_ok; }

private:
    void memoChanged();
    void namesEdited();

    QPlainTextEdit *m_memo;
    QLabel *m_memoLabels;
    TfrmEmpInfo *m_names;
    QLabel *m_positionLabel;
    QLabel *m_addressLabel;
    QLabel *m_telLabel;
    QLineEdit *m_position;
    QLineEdit *m_address;
    QLineEdit *m_tel;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_syncing = false;
};
