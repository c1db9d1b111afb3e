#pragma once
// Placing forms: dialog styling, a form created docked into a control, and a
// criteria form embedded in a group box.
#include "ui/forms/alignlayout.h"
#include "ui/forms/vlmbaseform.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>

class QComboBox;
class QGroupBox;
class QLineEdit;

// Centred on the screen at the size it will show with: a form nobody sized
// takes its layout's size first (before that it still has the default size).
void CentreOnScreen(QWidget *form);
// Centred on the screen with the given window flags.
void SetDialogStyle(QWidget *form, Qt::WindowFlags flags = Qt::Dialog);
// A tool dialog: border width 4, centred on the screen.
void SetToolDialogStyle(QWidget *form);
// Docks `form` into `host` with the alignment and shows it; with parentFont
// (or when the form uses its parent's font) it takes the host's font.
void DockFormInto(QWidget *form, QWidget *host, kronivo::Align align, bool parentFont);

// Creates a form of class F owned by `host`, docked and shown; nullptr when
// creation failed.
template <class F>
F *CreateDockedForm(QWidget *host, bool parentFont, kronivo::Align align)
{
    F *form = nullptr;
    try {
        form = new F(nullptr);
        if constexpr (std::is_base_of_v<TVLMBaseForm, F>)
            form->afterCreate();
        DockFormInto(form, host, align, parentFont);
    } catch (...) {
        delete form;
        return nullptr;
    }
    return form;
}

// Puts `form` into the group box: the form loses its frame, borderWidth >= 0
// becomes its margin, and the box is sized to the form plus the box's frame.
void EmbedFormInBox(QWidget *form, QGroupBox *box, kronivo::Align align, int borderWidth);

// The width the box needs to show the text whole, counted as the box counts
// its size: two pixels each side of the text, its margins and its frame.
int BoxWidthForText(const QLineEdit *box, const QString &text);
// Keeps a read-only box at least as wide as the widest of the texts it may
// show, so that a layout short of room does not cut them; called again when
// the language changes the texts.
void FitBoxToTexts(QLineEdit *box, const QStringList &texts);

// Makes the item whose data equals value the current one (none when no item has it).
void SelectByData(QComboBox *box, const QVariant &value);
