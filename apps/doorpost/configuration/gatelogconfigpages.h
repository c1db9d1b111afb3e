#pragma once
// The pages of the terminal's configuration dialog, one per area of the
// configuration tree: general (company, background, screen), punches and
// fingerprints, sounds, language, the In / Out switch and the database.
// Each loads its controls from the tree and saves them back; none touches
// the registry (the dialog's caller stores the tree).

#include "doorpost/configuration/gatelogconfigform.h"

#include "ui/forms/virtualkeys.h"

class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kronivo {
// A spin's value, or `fallback` when its text is not a number.
int SpinValue(const QSpinBox *spin, int fallback = 0);
// Selects the combo's item of that value (its data); none: no item selected.
void SelectComboValue(QComboBox *combo, int value);
// A hot-key field: one key with Ctrl or Alt; a key without a modifier, or
// with Shift alone, is refused (the field empties).
QKeySequenceEdit *MakeHotKeyEdit(QWidget *parent);
ShortCut HotKeyOf(const QKeySequenceEdit *edit);
void SetHotKey(QKeySequenceEdit *edit, ShortCut key);
} // namespace kronivo

class TfrmGatelogGeneralConfig : public TVLMGatelogConfigForm {
    Q_OBJECT
public:
    explicit TfrmGatelogGeneralConfig(QWidget *parent = nullptr);
    void LoadConfig(TVLMGatelogConfig *config) override;
    void SaveConfig(TVLMGatelogConfig *config) override;
    // Draws the picture of an existing file into the preview; anything else
    // leaves the preview as it was.
    void UpdatePreview();

    QLineEdit *edtOrgName;
    QLineEdit *edtBGFilename;
    QPushButton *btnBrowse;
    QLabel *imgPreview;
    QSpinBox *spnIdleTime;
    QCheckBox *chkFullscreen;
    QSpinBox *spnNormalWidth;
    QSpinBox *spnNormalHeight;
    QSpinBox *spnDisplayX;
    QSpinBox *spnDisplayY;
    QCheckBox *chkStopScreenSaver;
    QCheckBox *chkHideConfigButton;
    QComboBox *cboLogoPosition;
    QLineEdit *edtRelayPort;
};

class TfrmGatelogLogConfig : public TVLMGatelogConfigForm {
    Q_OBJECT
public:
    explicit TfrmGatelogLogConfig(QWidget *parent = nullptr);
    void LoadConfig(TVLMGatelogConfig *config) override;
    void SaveConfig(TVLMGatelogConfig *config) override;

    QComboBox *imgNewDayOption;
    QCheckBox *chkNoDuplicate;
    QSpinBox *spnDupTime;
    QSpinBox *spnReloadInterval;
    QSpinBox *spnAccFingerScore;
    QLabel *lblFingerScoreAdvice;
    QCheckBox *chkUseSearchIndexThres;
    QSpinBox *spnSearchIndexThres;

    // The note under the threshold: the default and what each level means
    // in false matches per comparison.
    static QString FingerScoreAdvice();
};

class TfrmGatelogSoundConfig : public TVLMGatelogConfigForm {
    Q_OBJECT
public:
    enum Column { colDispName = 0, colFileName = 1, colButtons = 2 };

    explicit TfrmGatelogSoundConfig(QWidget *parent = nullptr);
    // The caption of a sound index ("ลงเวลาเข้า" for 0 ...); other indexes: empty.
    static QString SoundCaption(int index);
    void AddSoundRow(const QString &soundId, const QString &caption, const QString &fileName);
    int RowCount() const;
    QString SoundIdAt(int row) const;
    QString FileNameAt(int row) const;
    void SetFileNameAt(int row, const QString &fileName);

    void LoadConfig(TVLMGatelogConfig *config) override;
    void SaveConfig(TVLMGatelogConfig *config) override;
    bool SaveToRegistry(TVLMRegistry &registry) override;
    bool LoadFromRegistry(TVLMRegistry &registry) override;

    QTableWidget *grdSounds;

private:
    QStringList m_soundIds; // by row
};

class TfrmGatelogLangConfig : public TVLMGatelogConfigForm {
    Q_OBJECT
public:
    explicit TfrmGatelogLangConfig(QWidget *parent = nullptr);
    // Stores the id and shows "<name> (<id>)"; "Unknown" for an id the
    // dictionary lacks; nothing shown when it holds no languages.
    void ShowLanguage(int id);
    int LanguageId() const { return m_languageId; }
    void LoadConfig(TVLMGatelogConfig *config) override;
    void SaveConfig(TVLMGatelogConfig *config) override;

    QLabel *lblLanguage;
    QPushButton *btnSelect;

private:
    int m_languageId = 9;
};

class TfrmGatelogInOutSwitchConfig : public TVLMGatelogConfigForm {
    Q_OBJECT
public:
    explicit TfrmGatelogInOutSwitchConfig(QWidget *parent = nullptr);
    void LoadConfig(TVLMGatelogConfig *config) override;
    void SaveConfig(TVLMGatelogConfig *config) override;

    QCheckBox *chkShowInOut;
    QCheckBox *chkToggleEnabled;
    QComboBox *cboAutoSwitchTo;
    QSpinBox *spnSwitchIdleTime;
    QKeySequenceEdit *hkIn;
    QKeySequenceEdit *hkOut;
    QKeySequenceEdit *hkAuto;
    QKeySequenceEdit *hkSwitch;
};

class TfrmGatelogTethra : public TVLMGatelogConfigForm {
    Q_OBJECT
public:
    explicit TfrmGatelogTethra(QWidget *parent = nullptr);
    void LoadConfig(TVLMGatelogConfig *config) override;
    void SaveConfig(TVLMGatelogConfig *config) override;

    QCheckBox *chkShowSync;
    QCheckBox *chkReconnect;
    QSpinBox *spnReconnectTime;
    QComboBox *cboReconnectTimeUnit;
    QCheckBox *chkLocalCacheEnabled;
    QCheckBox *chkUploadLimit;
    QSpinBox *spnUploadChunkSize;
    QSpinBox *spnUploadInterval;
    QComboBox *cboUploadIntervalUnit;
};
