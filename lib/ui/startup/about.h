#pragma once
// The About box: program name, version and build, and the legal notice.
#include "ui/forms/vlmbasicform.h"

class QLabel;
class QPlainTextEdit;

class TfrmKronivoAbout : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmKronivoAbout(QWidget *parent = nullptr);
    void Translate() override;

    QLabel *lblVersion;
    QLabel *lblBuild;
    QPlainTextEdit *memNotice;

protected:
    void FormCreate() override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Shows the About box modally, centred on the screen.
void ShowAboutBox(QWidget *parent = nullptr);
