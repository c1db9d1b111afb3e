#pragma once
// The employee photo dialog: turns a picture, fits it to one of three
// portrait sizes and compresses it as JPEG at the chosen quality.
#include "ui/forms/vlmbasicform.h"

#include <QtCore/QByteArray>
#include <QtGui/QImage>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

class TVLMImageTransformInfo {
public:
    QImage Source;
    QImage Cache{1, 1, QImage::Format_RGB32};
    QByteArray Target; // the JPEG file
    bool QualityOnly = false;
    bool Dirty = true;
    int Rotation = 0; // 0 none, 1 quarter counter-clockwise, 2 half, 3 quarter clockwise
    bool Proportional = true;
    bool AllowEnlarge = false;
    int Quality = 75;
    int SizeValue = 320; // 640, 320 or 160

    void Assign(const TVLMImageTransformInfo &other);
    void MarkChanged(bool qualityOnly);
    // The box (width, height) of the chosen size, upright after turning.
    QSize Box() const;
    // Runs the due conversion; Dirty is cleared even when a step fails.
    void Convert();
};

class TfrmImageConverter : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmImageConverter(const QImage &source, QWidget *parent = nullptr);
    void Translate() override;

    TVLMImageTransformInfo &Info() { return m_info; }
    const QByteArray &ResultJpeg() const { return m_info.Target; }
    QImage ResultPicture() const;
    // Converts now when a conversion is due (idle time otherwise).
    void ConvertNow();
    QSlider *QualityBar() const { return m_quality; }
    QLineEdit *QualityEdit() const { return m_qualityEdit; }
    QComboBox *SizeCombo() const { return m_size; }

private:
    // Marks the conversion due and runs it in the next idle moment.
    void MarkChanged(bool qualityOnly);
    void ShowResult();
    void QualityTextChanged();

    TVLMImageTransformInfo m_info;
    QTimer *m_idle;
    QLabel *m_sourceBox;
    QLabel *m_resultBox;
    QGroupBox *m_sourceGroup;
    QGroupBox *m_resultGroup;
    QCheckBox *m_showWhole;
    QLabel *m_sizeLabel;
    QComboBox *m_size;
    QCheckBox *m_noEnlarge;
    QCheckBox *m_proportional;
    QGroupBox *m_rotationGroup;
    QButtonGroup *m_rotation;
    QPushButton *m_turnLeft;
    QPushButton *m_turnRight;
    QGroupBox *m_qualityGroup;
    QSlider *m_quality;
    QLineEdit *m_qualityEdit;
    QLabel *m_bytes;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
