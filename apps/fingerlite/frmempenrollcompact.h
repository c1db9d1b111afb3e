#pragma once
// fingerlite's one window: a header, and the finger frame of the enrolment
// desk bound to the looked-up employee's fingerprint rows. The frame works
// in its compact form: no key codes and no code-only finger.
#include "ui/older/olderforms.h"

class QLabel;
class TdmEmpFingerprintCompact;
class TfrmEmpFingerprint;
class TVLMADODataset;
class TVLMImageSensor;

class TfrmEmpEnrollCompact : public older::TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmEmpEnrollCompact(TdmEmpFingerprintCompact &module, QWidget *parent = nullptr);
    ~TfrmEmpEnrollCompact() override;

    void SetDataset(TVLMADODataset *dataset);
    TVLMADODataset *Dataset() const { return m_dataset; }
    // Hands the reader (null: none) to the frame.
    void SetSensor(TVLMImageSensor *sensor);
    TVLMImageSensor *Sensor() const { return m_sensor; }

    TfrmEmpFingerprint *FingerFrame() const { return m_frame; }
    QWidget *panFingerprint;

private:
    TdmEmpFingerprintCompact &m_module;
    TfrmEmpFingerprint *m_frame = nullptr;
    TVLMADODataset *m_dataset = nullptr;
    TVLMImageSensor *m_sensor = nullptr;
    QLabel *m_title;
    QLabel *m_employee;
};
