/*
 * Edits one column formatter in place. A type combo box picks which of three settings panels is
 * shown, and every edit is written straight into the formatter and its format as it happens.
 * LoadFormatter copies the formatter's values into the controls, and FillTypes refills the combo
 * boxes for the current language. Both raise m_loading around their changes so the signal handlers
 * do not write the controls' in-between values back. With no formatter, the whole editor is
 * disabled and its controls are emptied.
 */
#include "ledgerdesk/export/formatteredit.h"

#include "ledgerdesk/export/dataformat.h"
#include "ledgerdesk/export/dataview.h"

#include <QtCore/QLocale>
#include <QtGui/QIntValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// Builds an empty panel with a form layout and hands the layout back through form, so the caller
// can add rows to it; zero margins keep the panel's rows lined up with the outer form rows.
QWidget *panel(QFormLayout *&form)
{
    auto *widget = new QWidget;
    form = new QFormLayout(widget);
    form->setContentsMargins(0, 0, 0, 0);
    return widget;
}

} // namespace

TfrmDataFormatterEdit::TfrmDataFormatterEdit(QWidget *parent)
    : TVLMBasicForm(parent)
    , cbFormatType(new QComboBox)
    , edtTrueText(new QLineEdit)
    , edtFalseText(new QLineEdit)
    , edtNumberFormat(new QLineEdit)
    , edtDateFormat(new QLineEdit)
    , edtWidth(new QLineEdit)
    , cbAlignment(new QComboBox)
    , lblType(new QLabel)
    , lblTrue(new QLabel)
    , lblFalse(new QLabel)
    , lblNumber(new QLabel)
    , lblDate(new QLabel)
    , lblWidth(new QLabel)
    , lblAlignment(new QLabel)
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    top->addRow(lblType, cbFormatType);
    layout->addLayout(top);
    QFormLayout *form = nullptr;
    // Each panel call reassigns form, so the rows added after a call belong to that panel.
    pnBoolean = panel(form);
    form->addRow(lblTrue, edtTrueText);
    form->addRow(lblFalse, edtFalseText);
    pnNumber = panel(form);
    form->addRow(lblNumber, edtNumberFormat);
    pnDateTime = panel(form);
    form->addRow(lblDate, edtDateFormat);
    for (QWidget *p : {pnBoolean, pnNumber, pnDateTime})
        layout->addWidget(p);
    auto *bottom = new QFormLayout;
    bottom->addRow(lblWidth, edtWidth);
    bottom->addRow(lblAlignment, cbAlignment);
    layout->addLayout(bottom);
    layout->addStretch();
    // Sets the panels' visibility for type index 0 before the combo box has items, since no change
    // signal has fired yet.
    SwitchPanel(0);

    // While the combo box is being cleared, index is -1. The guard keeps that value, and any
    // change made during loading, from reaching the formatter, while the panels still follow the
    // box.
    connect(cbFormatType, &QComboBox::currentIndexChanged, this, [this](int index) {
        SwitchPanel(index);
        if (m_formatter && !m_loading && index >= 0)
            m_formatter->SetFormatType(TVLMDataFormatType(index));
    });
    // Binds one line edit to one TVLMDataFormat setter. textEdited fires only for user typing and
    // not for setText in LoadFormatter, so loading never writes back through these.
    auto writeText = [this](QLineEdit *edit, void (TVLMDataFormat::*set)(const QString &)) {
        connect(edit, &QLineEdit::textEdited, this, [this, set](const QString &text) {
            if (m_formatter && !m_loading)
                (m_formatter->Format()->*set)(text);
        });
    };
    writeText(edtTrueText, &TVLMDataFormat::SetTrueText);
    writeText(edtFalseText, &TVLMDataFormat::SetFalseText);
    writeText(edtNumberFormat, &TVLMDataFormat::SetNumberFormat);
    writeText(edtDateFormat, &TVLMDataFormat::SetDateFormat);
    // Wider columns are refused as they are typed.
    edtWidth->setValidator(new QIntValidator(-kMaxColumnWidth, kMaxColumnWidth, edtWidth));
    connect(edtWidth, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_formatter || m_loading)
            return;
        bool ok = false;
        // Commas are stripped because LoadFormatter shows the width with English group separators:
        // a width of 1500 shows as 1,500 and reads back as 1500.
        const int width = QString(text).remove(u',').toInt(&ok);
        // Text that does not parse, such as an empty box or a lone minus sign, sets the width to
        // 5.
        m_formatter->Format()->SetFixedWidth(ok ? width : 5);
    });
    connect(cbAlignment, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_formatter && !m_loading && index >= 0)
            m_formatter->Format()->SetAlignment(TextAlignment(index));
    });
}

void TfrmDataFormatterEdit::FillTypes()
{
    // The indices are kept because clear() drops the selection, and they are put back after the
    // lists are rebuilt. m_loading stops the clearing (index -1) and the refilling from reaching
    // the formatter.
    const int type = cbFormatType->currentIndex();
    const int alignment = cbAlignment->currentIndex();
    m_loading = true;
    cbFormatType->clear();
    // The item order must match TVLMDataFormatType and TextAlignment, because the handlers cast
    // the index straight to those enums.
    cbFormatType->addItems({tr("ข้อความทั่วไป"), tr("ตัวเลข"), tr("วันที่/เวลา"), QStringLiteral("True/False")});
    cbAlignment->clear();
    cbAlignment->addItems({tr("ชิดซ้าย"), tr("ชิดขวา"), tr("กึ่งกลาง")});
    cbFormatType->setCurrentIndex(type);
    cbAlignment->setCurrentIndex(alignment);
    m_loading = false;
}

void TfrmDataFormatterEdit::Translate()
{
    lblType->setText(tr("ประเภทรูปแบบข้อมูล"));
    lblTrue->setText(tr("ข้อความสำหรับ True"));
    lblFalse->setText(tr("ข้อความสำหรับ False"));
    lblNumber->setText(tr("รูปแบบตัวเลข"));
    lblDate->setText(tr("รูปแบบวันที่"));
    lblWidth->setText(tr("ความกว้าง"));
    lblAlignment->setText(tr("ตำแหน่ง"));
    // Refills the combo boxes so that their items follow the language as well.
    FillTypes();
}

void TfrmDataFormatterEdit::SwitchPanel(int type)
{
    // Any other type index, including -1, hides all three panels.
    pnBoolean->setVisible(type == int(TVLMDataFormatType::dftBoolean));
    pnNumber->setVisible(type == int(TVLMDataFormatType::dftNumber));
    pnDateTime->setVisible(type == int(TVLMDataFormatType::dftDateTime));
}

void TfrmDataFormatterEdit::SetFormatter(TVLMDataFormatter *formatter)
{
    // When the formatter is the same one, nothing is reloaded, so the controls keep whatever state
    // they have.
    if (formatter == m_formatter)
        return;
    m_formatter = formatter;
    LoadFormatter();
}

void TfrmDataFormatterEdit::LoadFormatter()
{
    // m_loading covers every control change below, so setting the combo boxes does not write back
    // into the formatter being loaded.
    m_loading = true;
    const bool has = m_formatter != nullptr;
    setEnabled(has);
    const int type = has ? int(m_formatter->FormatType()) : 0;
    // Called directly because setCurrentIndex emits no change when the index already matches,
    // which would leave the panels stale.
    SwitchPanel(type);
    cbFormatType->setCurrentIndex(type);
    const TVLMDataFormat *format = has ? m_formatter->Format() : nullptr;
    edtTrueText->setText(format ? format->TrueText() : QString());
    edtFalseText->setText(format ? format->FalseText() : QString());
    edtDateFormat->setText(format ? format->DateFormat() : QString());
    edtNumberFormat->setText(format ? format->NumberFormat() : QString());
    cbAlignment->setCurrentIndex(format ? int(format->Alignment()) : 0);
    // The English locale gives comma group separators, which the width handler strips when it
    // reads the value back.
    edtWidth->setText(format ? QLocale(QLocale::English).toString(format->FixedWidth()) : QString());
    m_loading = false;
}
