/*
 * Edits one layout column in place. The caption line, and for a fixed-text column the value line,
 * write into the column as the user types. The column type and the field name are only shown.
 * SetColumn swaps the edited column, and LoadColumn fills the widgets from it, with m_loading set
 * so the edit handlers ignore that filling. The formatter is handed to the embedded formatter
 * editor, which works on the column's own formatter object.
 */
#include "export/columnedit.h"

#include "export/formatteredit.h"
#include "export/vlmcolumn.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

TfrmVLMColumnEdit::TfrmVLMColumnEdit(QWidget *parent)
    : TVLMBasicForm(parent)
    , edtCaption(new QLineEdit)
    , edtColumnType(new QLineEdit)
    , pnField(new QWidget)
    , edtFieldName(new QLineEdit)
    , pnValue(new QWidget)
    , edtValue(new QLineEdit)
    , grpFormat(new QGroupBox)
    , frmFormatter(makeForm<TfrmDataFormatterEdit>())
    , lblCaption(new QLabel)
    , lblColumnType(new QLabel)
    , lblField(new QLabel)
    , lblValue(new QLabel)
{
    // Caption and type sit on top, then the field panel and the value panel (at most one of them
    // is shown), and the format group takes the spare height.
    auto *layout = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    top->addRow(lblCaption, edtCaption);
    top->addRow(lblColumnType, edtColumnType);
    layout->addLayout(top);
    auto *field = new QFormLayout(pnField);
    field->setContentsMargins(0, 0, 0, 0);
    field->addRow(lblField, edtFieldName);
    auto *value = new QFormLayout(pnValue);
    value->setContentsMargins(0, 0, 0, 0);
    value->addRow(lblValue, edtValue);
    layout->addWidget(pnField);
    layout->addWidget(pnValue);
    auto *format = new QVBoxLayout(grpFormat);
    format->setContentsMargins(2, 2, 2, 2);
    // The formatter form is embedded as a child widget of the group, not as a window of its own.
    frmFormatter->setParent(grpFormat, Qt::Widget);
    format->addWidget(frmFormatter);
    layout->addWidget(grpFormat, 1);
    // Only the caption and a fixed column's value are edited here; the kind and the field name
    // come from the column.
    edtColumnType->setReadOnly(true);
    edtFieldName->setReadOnly(true);
    // Both panels start hidden until LoadColumn shows the one that fits the column's kind.
    pnField->hide();
    pnValue->hide();

    // Each user edit goes straight into the column, so there is nothing to apply or undo later.
    connect(edtCaption, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_column && !m_loading)
            m_column->SetCaption(text);
    });
    connect(edtValue, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The cast gives null for any column that is not fixed text, so the edit is dropped for
        // those.
        if (auto *fixed = dynamic_cast<TVLMFixedColumn *>(m_column); fixed && !m_loading)
            fixed->SetValue(text);
    });
}

void TfrmVLMColumnEdit::Translate()
{
    lblCaption->setText(tr("ขื่อ Column"));
    lblColumnType->setText(tr("ประเภท Column"));
    lblField->setText(QStringLiteral("Database Field"));
    lblValue->setText(tr("ข้อความ"));
    grpFormat->setTitle(tr("รูปแบบข้อมูล"));
    // The type text shown for the column is translated too, so the column is loaded again to show
    // it in the new language.
    LoadColumn();
}

void TfrmVLMColumnEdit::SetColumn(TVLMColumn *column)
{
    // The same column again leaves the widgets as they are.
    if (column == m_column)
        return;
    m_column = column;
    LoadColumn();
}

void TfrmVLMColumnEdit::LoadColumn()
{
    m_loading = true;
    // With no column the whole form is disabled, the caption is emptied and the type falls to the
    // general text.
    setEnabled(m_column != nullptr);
    edtCaption->setText(m_column ? m_column->Caption() : QString());
    // A data-field column is checked first; a column of neither kind shows the general type and no
    // panel.
    auto *field = dynamic_cast<TVLMDataFieldColumn *>(m_column);
    auto *fixed = dynamic_cast<TVLMFixedColumn *>(m_column);
    if (field) {
        edtColumnType->setText(tr("ข้อมูล"));
        edtFieldName->setText(field->DataFieldName());
    } else if (fixed) {
        edtColumnType->setText(tr("ข้อความกำหนดเอง"));
        edtValue->setText(fixed->StringValue());
    } else {
        edtColumnType->setText(tr("ทั่วไป/ไม่ระบุ"));
    }
    pnField->setVisible(field != nullptr);
    pnValue->setVisible(fixed != nullptr);
    // The formatter editor gets the column's own formatter, or null when there is no column.
    frmFormatter->SetFormatter(m_column ? m_column->DataFormatter() : nullptr);
    m_loading = false;
}
