/*
 * Builds the panel for a shift row's fields: a name edit, a cancel check box, five spin boxes with
 * their labels and units, and a two-item mode combo box, all laid out in one grid. Bind hands each
 * widget to a FieldBinder under a column name of the shift dataset, and SetReadOnly goes through
 * the same binder. Labels, units and combo items are created without text, so Translate must run
 * before the panel reads sensibly.
 */
#include "ledgerdesk/shifts/shiftheader.h"

#include "ui/forms/fieldbinder.h"

#include "dataset/filtering/vlmadodataset.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

namespace {
// Upper bound for every spin box; QSpinBox's default maximum of 99 would cut off larger minute
// values.
constexpr int kMaxMinutes = 999999999;
}

ShiftHeaderPanel::ShiftHeaderPanel(QWidget *parent)
    : QWidget(parent)
    , edtShiftName(new QLineEdit)
    , edtLateTimeAllow(new QSpinBox)
    , edtEarlyTimeAllow(new QSpinBox)
    , edtStartMinOT(new QSpinBox)
    , edtStopMinOT(new QSpinBox)
    , edtIgnoreTimeMin(new QSpinBox)
    , chkIsCancel(new QCheckBox)
    , cbIsCalcByTotal(new QComboBox)
    , Binder(new kronivo::FieldBinder(this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    // Seven labels (the name's, one for each of the five spin boxes, and the mode's) and five
    // units, one for each spin box.
    for (int i = 0; i < 7; ++i)
        m_labels << new QLabel;
    for (int i = 0; i < 5; ++i)
        m_units << new QLabel;
    grid->addWidget(m_labels[0], 0, 0);
    grid->addWidget(edtShiftName, 0, 1, 1, 4);
    grid->addWidget(chkIsCancel, 0, 5, 1, 2);
    // The order ties each spin box to its texts: index i takes label i+1 and unit i, which
    // Translate fills by the same indexes.
    const QList<QSpinBox *> spins = {edtLateTimeAllow, edtEarlyTimeAllow, edtStartMinOT, edtStopMinOT, edtIgnoreTimeMin};
    for (int i = 0; i < spins.size(); ++i) {
        spins[i]->setRange(0, kMaxMinutes);
        // Two spin boxes a row from grid row 1, the second of each pair from column 4: i=0 lands
        // in row 1 columns 0-2, i=1 in row 1 columns 4-6, i=4 in row 3 columns 0-2, which leaves
        // row 3 from column 4 for the mode label and combo box.
        const int row = 1 + i / 2;
        const int column = (i % 2) * 4;
        grid->addWidget(m_labels[i + 1], row, column);
        grid->addWidget(spins[i], row, column + 1);
        grid->addWidget(m_units[i], row, column + 2);
    }
    grid->addWidget(m_labels[6], 3, 4);
    grid->addWidget(cbIsCalcByTotal, 3, 5, 1, 2);
    // Column 3 is an empty gap between the two halves and column 7 lies past the last used column,
    // so both absorb spare width and keep the fields packed to the left.
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(7, 1);
    // The items carry 0 and 1 as their data; their texts come from Translate, set by index so each
    // text stays with its value.
    cbIsCalcByTotal->addItem(QString(), 0);
    cbIsCalcByTotal->addItem(QString(), 1);
    cbIsCalcByTotal->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void ShiftHeaderPanel::Bind(TVLMADODataset *shift, TVLMDataManager *manager)
{
    // The manager and dataset are set even for a null shift; only the widget bindings are skipped
    // then.
    Binder->setDataManager(manager);
    Binder->setDataSet(shift);
    if (!shift)
        return;
    Binder->bindText(edtShiftName, QStringLiteral("SHIFTNAME"));
    Binder->bindInteger(edtLateTimeAllow, QStringLiteral("LateTimeAllow"));
    Binder->bindInteger(edtEarlyTimeAllow, QStringLiteral("EarlyTimeAllow"));
    Binder->bindInteger(edtStartMinOT, QStringLiteral("StartMinOT"));
    Binder->bindInteger(edtStopMinOT, QStringLiteral("StopMinOT"));
    Binder->bindInteger(edtIgnoreTimeMin, QStringLiteral("IgnoreTimeMin"));
    Binder->bindCheck(chkIsCancel, QStringLiteral("IsCancel"));
    Binder->bindChoice(cbIsCalcByTotal, QStringLiteral("IsCalcByTotal"));
}

void ShiftHeaderPanel::SetReadOnly(bool value)
{
    Binder->setReadOnly(value);
}

void ShiftHeaderPanel::Translate()
{
    // Label indexes follow the constructor: 0 the name, 1-5 the spin boxes in list order, 6 the
    // mode.
    m_labels[0]->setText(tr("ประเภทกะ"));
    m_labels[1]->setText(tr("สายไม่เกิน"));
    m_labels[2]->setText(tr("ออกก่อนได้"));
    m_labels[3]->setText(tr("เริ่ม OT จากเวลาปกติ"));
    m_labels[4]->setText(tr("เวลา OT"));
    m_labels[5]->setText(tr("ต้องลงเวลาห่างกัน"));
    m_labels[6]->setText(tr("การคิดเวลา และ OT"));
    // The first four units share one text and the fifth, beside the spacing spin box, has another.
    for (int i = 0; i < 4; ++i)
        m_units[i]->setText(tr("นาที"));
    m_units[4]->setText(tr("วินาที"));
    chkIsCancel->setText(tr("ยกเลิก"));
    cbIsCalcByTotal->setItemText(0, tr("คิดเวลาทำงาน, OT โดยใช้เวลาเข้าออกของกะ"));
    cbIsCalcByTotal->setItemText(1, tr("คิดเวลาทำงาน, OT จากเวลารวม"));
}
