#pragma once
// The fields of a shift row shared by the shift window and the new-shift
// dialog: name, allowances, overtime window, punch spacing, withdrawal and
// calculation mode, bound to the shift dataset.
#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TVLMADODataset;
class TVLMDataManager;

namespace kronivo {
class FieldBinder;
}

class ShiftHeaderPanel : public QWidget {
    Q_OBJECT
public:
    explicit ShiftHeaderPanel(QWidget *parent = nullptr);
    void Bind(TVLMADODataset *shift, TVLMDataManager *manager);
    void SetReadOnly(bool value);
    void Translate();

    QLineEdit *edtShiftName;
    QSpinBox *edtLateTimeAllow;
    QSpinBox *edtEarlyTimeAllow;
    QSpinBox *edtStartMinOT;
    QSpinBox *edtStopMinOT;
    QSpinBox *edtIgnoreTimeMin;
    QCheckBox *chkIsCancel;
    QComboBox *cbIsCalcByTotal;
    kronivo::FieldBinder *Binder;

private:
    QList<QLabel *> m_labels;
    QList<QLabel *> m_units;
};
