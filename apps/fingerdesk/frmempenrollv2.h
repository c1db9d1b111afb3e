#pragma once
// fingerdesk's main window: the list of all employees to pick from, the
// picked employee's record (names, codes, photo, shift, pay-period type,
// department, address, personal data, door access window, notes) and, on
// its first tab, the finger frame. Saving writes the replication tasks in
// the save's own transaction and, once the save succeeded, the fingerprint
// image archive.
#include "enrolmentsave.h"

#include "ui/forms/vlmform.h"

#include <QtCore/QHash>
#include <QtGui/QImage>

#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TdmEmpEnrollV2;
namespace kronivo {
class FieldBinder;
}
class TDataSet;
class ListNavigation;
class TfrmEmpFingerprint;
class TVLMConfigEnrolment;
class TVLMImageSensor;
class TVLMVeriFinger;

// One entry of the employee list.
struct EmpListEntry {
    int EmpID = 0;
    QString EmpCode;
    QString FirstNameTH;
    QString FirstNameEN;
    QString EmpFullName;
};

// The display name: the Thai pair in Thai, else the English one; the other
// pair when that is empty; the code when both are.
QString EmployeeDisplayName(int langID, const QString &firstTH, const QString &lastTH, const QString &firstEN,
                            const QString &lastEN, const QString &code);

// The file dialog's filter of the photo: every readable picture format.
QString PhotoFileFilter();

class TfrmEmpEnrollV2 : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmEmpEnrollV2(QWidget *parent = nullptr);
    ~TfrmEmpEnrollV2() override;

    void BindDataModule(TdmEmpEnrollV2 *module);
    TdmEmpEnrollV2 *Module() const { return m_module; }
    void Translate() override;
    void LanguageChanged() override;

    void ApplySettings(TVLMConfigEnrolment *settings);
    TVLMConfigEnrolment *Settings() const { return m_settings.get(); }
    void SetSensor(TVLMImageSensor *sensor);
    TVLMImageSensor *Sensor() const { return m_sensor; }
    TfrmEmpFingerprint *FingerFrame() const { return m_fingerFrame; }

    bool LocateEmployee(const QString &text);
    void GoToEmployee(int empID);
    void LoadEmployeeList();
    void UpdateEmployeeList(int kind); // 1 update, 2 append, 3 delete
    int CurrentEmpID() const;
    const std::vector<EmpListEntry> &EmployeeList() const { return m_list; }

    // The data actions as the toolbar runs them; each tells the user about a
    // failure and answers whether it did its work.
    bool SaveEmployee();
    bool DeleteEmployee();
    void SearchByFingerprint();
    void OpenSettings();
    void EditBranches();
    void SetPhoto(const QImage &picture);
    // Reads a picture file (any installed image format) into the photo dialog.
    void LoadPhotoFile(const QString &file);
    // The clipboard's picture into the photo dialog.
    void PastePhoto();
    // "> >" copies the current address to the registered one, "< <" back.
    void CopyAddress(bool toRegistered);
    // The quick name entry dialog over the current record; OK writes its
    // nine values (names, position, address, telephone) into the record.
    void QuickInput();
    // Writes the archive of the shown employee from the kept pictures.
    void WriteImageArchive();

    QComboBox *EmployeeLookup() const { return m_lookup; }
    QTabWidget *Tabs() const { return m_tabs; }
    kronivo::FieldBinder *Binder() const { return m_binder; }
    QWidget *Control(const QString &field) const;

    QAction *actSearch;
    QAction *actSearchFingerprint;
    QAction *actLanguage;
    QAction *actBranches;
    QAction *actQuickInput;
    QAction *actSettings;
    QAction *actExit;
    // The toolbar's moves through the employee list.
    QAction *actFirst;
    QAction *actPrior;
    QAction *actNext;
    QAction *actLast;

protected:
    bool SaveChanges() override { return SaveEmployee(); }

private:
    void BuildControls();
    // The steps of BindDataModule: the controls bound to the employee's
    // fields, area by area, then the rules between fields and the actions.
    void BuildRecordArea(TdmEmpEnrollV2 *module);
    void BuildFingerTab(TdmEmpEnrollV2 *module);
    void BuildAttendanceTab(TdmEmpEnrollV2 *module);
    void BuildAddressTab(TdmEmpEnrollV2 *module);
    void BuildPersonalTab();
    void BuildDoorTab();
    void BuildNotesTab();
    void BindFieldRules();
    void BindRecordActions();
    // A label whose text Translate() sets from `text`; marked when the field is required.
    QLabel *FieldLabel(const char *text, bool required);
    // Known by its field, for the focus and for tests.
    void RememberControl(QWidget *control, const QString &field);
    // A labelled edit of the record area at (row, column), bound to `field`.
    QLineEdit *AddRecordEdit(int row, int column, const char *field, const char *caption, bool required, bool emphasised = false);
    // An address with its province and post code, in the address tab's grid.
    void AddAddressBlock(TdmEmpEnrollV2 *module, QGridLayout *addressGrid, int column, const char *caption, const char *addr,
                         const char *province, const char *post);
    // A list of the lookup's rows: shows display, stands for key.
    static void FillLookup(QComboBox *combo, TDataSet *lookup, const QString &keyField, const QString &displayField);
    void SelectListRow(int row);
    // The list's row of the employee, -1 when not listed.
    int ListRowOf(int empID) const;
    void ShowPhoto();
    std::vector<SyncFingerRow> FingerRows() const;
    // Fingers this desk stores that another desk stored since this one read
    // them: the operator replaces them with this desk's (those fingers in
    // `replaced`), reloads the employee as stored, or goes back to editing.
    enum class StoredMeanwhileAnswer { NoneStored, Replace, Reload, Cancel };
    StoredMeanwhileAnswer AskAboutFingersStoredMeanwhile(std::vector<int> &replaced);
    // The employee as stored, this desk's pending changes dropped.
    void ReloadEmployee();
    // After a save another desk's change refused: the employee as stored,
    // out of editing, the list naming it so.
    void ShowEmployeeAsStored();
    // A refused save names the employee by code and the names the window's
    // language shows.
    void NameRecordsInLanguage();

    TdmEmpEnrollV2 *m_module = nullptr;
    std::unique_ptr<TVLMConfigEnrolment> m_settings;
    TVLMImageSensor *m_sensor = nullptr;
    TVLMVeriFinger *m_kit = nullptr;
    TfrmEmpFingerprint *m_fingerFrame = nullptr;
    ListNavigation *m_navigation = nullptr;
    kronivo::FieldBinder *m_binder = nullptr;
    QHash<QString, QWidget *> m_controls;
    EnrolmentSave m_save;
    std::vector<EmpListEntry> m_list;
    bool m_listLocked = false;
    int m_shownRow = -1; // the list's row of the employee shown
    QString m_previousEmpCode;

    QComboBox *m_lookup;
    QGridLayout *m_recordGrid = nullptr;
    QPushButton *m_searchButton;
    QPushButton *m_fingerSearchButton;
    QLabel *m_photo;
    QPushButton *m_photoLoad;
    QPushButton *m_photoPaste;
    QTabWidget *m_tabs;
    QWidget *m_fingerTab;
    QPushButton *m_copyToReg = nullptr;
    QPushButton *m_copyToHome = nullptr;
    QMenu *m_fileMenu;
    std::vector<std::pair<QLabel *, const char *>> m_labels;
    std::vector<QWidget *> m_accessEdits;
};
