#pragma once
// Base of every window of the suite: two-phase creation (construct, then
// afterCreate()), sub-forms docked into host widgets on the first show after
// they were added, a forced close action, and process-wide handlers run for
// every form once it is created.
#include "ui/forms/alignlayout.h"
#include "ui/forms/formcreatehandlers.h"
#include "ui/forms/vlmdockingitem.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <functional>
#include <vector>

class TVLMBaseForm : public QDialog {
    Q_OBJECT
public:
    enum CloseAction { caNone, caHide, caFree, caMinimize };
    using FormCreateHandler = std::function<void(TVLMBaseForm *)>;

    explicit TVLMBaseForm(QWidget *parent = nullptr);
    ~TVLMBaseForm() override;

    // Second creation phase, run once by whoever constructed the form (see
    // kronivo::makeForm): descendants' creation hook, FontChanged and the
    // form-created handlers, all of which may call virtual functions.
    void afterCreate();
    bool isCreated() const { return m_created; }

    bool UseFormCloseAction() const { return m_useFormCloseAction; }
    void SetUseFormCloseAction(bool value) { m_useFormCloseAction = value; }
    CloseAction FormCloseAction() const { return m_formCloseAction; }
    void SetFormCloseAction(CloseAction action) { m_formCloseAction = action; }
    bool IsFirstShow() const { return m_firstShow; }
    // The button Escape presses in a window shown without a modal loop (a
    // small tool's "Cancel" that leaves without storing). A program's main
    // window names none: a stray Escape on a grid must not end the program.
    void SetEscapeButton(QAbstractButton *button) { m_escapeButton = button; }

    // Docks `form` into `host` on the next show (at once when this form is
    // visible). borderWidth < 0 leaves the form's border alone; parentFont
    // makes the form take the host's font; fitHost sizes the host to the form.
    void DockSubForm(QWidget *form, QWidget *host, kronivo::Align align, int borderWidth = -1, bool parentFont = true,
                     bool fitHost = false);
    int PendingDockCount() const { return int(m_pendingDocks.size()); }

    // Runs the handler for every base form created from now on (user-interface
    // thread); the number takes it off again.
    static quint64 RegisterFormCreateHandler(FormCreateHandler handler);
    static bool UnregisterFormCreateHandler(quint64 id);

    using DockingItem = TVLMDockingItem;
    // Docks at once; the host's font reaches the form when FinishDocking
    // (or the caller) applies parentFont.
    static void DockFormIntoHost(const DockingItem &item);

protected:
    // The form's own OnCreate work; runs in afterCreate().
    virtual void FormCreate() {}
    // Runs in afterCreate() before FormCreate (the basic form sets its texts).
    virtual void BeforeFormCreate() {}
    virtual void ApplyDocking();
    virtual void DockSubForms();
    virtual void FinishDocking();
    virtual void FontChanged() {}
    // Asked before every close; false keeps the form open.
    virtual bool CloseQuery() { return true; }
    // May change the close action the closing code chose (hide by default).
    virtual void DoClose(CloseAction &action) { Q_UNUSED(action); }

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Escape closes a dialog run modally as its close box does, through
    // CloseQuery (so unsaved data is asked about first); a window shown
    // without a modal loop presses its escape button, and without one stays;
    // a form docked into another hands Escape on to that window.
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    std::vector<DockingItem> m_pendingDocks;
    bool m_useFormCloseAction = false;
    CloseAction m_formCloseAction = caHide;
    bool m_firstShow = true;
    bool m_created = false;
    QPointer<QAbstractButton> m_escapeButton;
};

namespace kronivo {
// Constructs a form and runs its second creation phase.
template <class Form, class... Args>
Form *makeForm(Args &&...args)
{
    auto *form = new Form(std::forward<Args>(args)...);
    form->afterCreate();
    return form;
}
} // namespace kronivo
