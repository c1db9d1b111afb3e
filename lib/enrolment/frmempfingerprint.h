#pragma once
// The finger frame of the employee window: the hand picture with the
// enrolled fingers marked, a popup menu that enrols, re-enrols, tests and
// deletes a finger or adds a code-only finger, the employee's finger list,
// and the rights dialog for each finger's flags and key code. A new
// template is checked against every other active employee's fingers and
// the employee's own other fingers before it is stored.
#include "ui/forms/vlmbasicform.h"

#include <QtGui/QImage>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class TDataSet;
class TfrmFingerSelection;
class TVLMADODataset;
class TVLMBioSample;
class TVLMBioSampleList;
class TVLMConfigEnrolment;
class TVLMDataManager;
class TVLMImageSensor;
class TVLMVeriFinger;

// One finger's kept raw captures.
struct TFPImageList {
    int FingerIndex = 0;
    std::vector<QImage> Images;
};

class TfrmEmpFingerprint : public TVLMBasicForm {
    Q_OBJECT
public:
    // fingerprints: the employee's HR_EMPFINGERPRINT rows (detail of the
    // employee dataset, which `employees` manages).
    TfrmEmpFingerprint(TVLMADODataset &fingerprints, TVLMDataManager &employees, QWidget *parent = nullptr);
    ~TfrmEmpFingerprint() override;

    void Translate() override;

    void SetSensor(TVLMImageSensor *sensor)
    {
        m_sensor = sensor;
        UpdateActions();
    }
    TVLMImageSensor *Sensor() const { return m_sensor; }
    void SetKeepImages(bool keep) { m_keepImages = keep; }
    bool KeepImages() const { return m_keepImages; }
    std::function<void(TfrmEmpFingerprint &, int key)> OnFingerDeleted;
    void SetVeriFinger(TVLMVeriFinger *kit) { m_kit = kit; }
    // The compact enrolment program's frame: no code-only finger, and the
    // rights dialog without key codes.
    void SetCompact(bool compact);
    bool Compact() const { return m_compact; }

    // Enrols the finger through the capture dialog; true when stored.
    bool EnrolFinger(int finger);
    bool CheckDuplicate(const TVLMBioSample &newSample, TVLMBioSample &found);
    bool SaveSample(TVLMBioSample &sample);
    void DeleteFinger(int finger);
    void TestFinger(int finger);
    void AddCodeOnlyFinger(int finger);
    void ShowRights();

    int CurrentEmpID() const;
    void RefreshFingerMarks();
    // Copies of the finger's kept pictures appended to `list`; -1 when none.
    int GetFingerImages(int finger, std::vector<QImage> &list) const;
    const TFPImageList *FindFingerImages(int finger) const;
    void DropKeptImages() { m_fingerImages.clear(); }
    TVLMConfigEnrolment *GetConfig();

    TfrmFingerSelection *HandPicture() const { return m_hands; }
    QMenu *FingerMenu() const { return m_menu; }
    QAction *actDelete;
    QAction *actRenew;
    QAction *actTest;
    QAction *actCodeOnly;

    // Runs the capture dialog (the real one by default; tests replace it).
    // Answers the verified template and the kept pictures, or false.
    std::function<bool(int finger, TVLMBioSample &result, std::vector<QImage> &kept)> RunCapture;

protected:
    void changeEvent(QEvent *event) override;

private:
    bool LocateFinger(int finger);
    void UpdateActions();
    void FitFingerColumn();
    bool RunCaptureDialog(int finger, TVLMBioSample &result, std::vector<QImage> &kept);

    TVLMADODataset &m_fingerprints;
    TVLMDataManager &m_employees;
    TVLMImageSensor *m_sensor = nullptr;
    TVLMVeriFinger *m_kit = nullptr;
    bool m_keepImages = false;
    bool m_compact = false;
    int m_updateCounter = 0;
    std::map<int, TFPImageList> m_fingerImages;
    std::unique_ptr<TVLMConfigEnrolment> m_ownConfig;

    QLabel *m_caption;
    QLabel *m_note;
    TfrmFingerSelection *m_hands;
    QMenu *m_menu;
    QTableWidget *m_grid;
    QPushButton *m_rights;
};
