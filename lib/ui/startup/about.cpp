/*
 * Builds the About box: a name label in a larger bold font, version and build labels, and a
 * read-only notice. Translate supplies the texts except the build line, which FormCreate fills
 * from the executable's version data. Escape closes the box.
 */
#include "ui/startup/about.h"
#include "ui/forms/formhelpers.h"
#include "ui/startup/exeversion.h"

#include "kronivo_version.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

TfrmKronivoAbout::TfrmKronivoAbout(QWidget *parent)
    : TVLMBasicForm(parent)
    , lblVersion(new QLabel(this))
    , lblBuild(new QLabel(this))
    , memNotice(new QPlainTextEdit(this))
{
    auto *layout = new QVBoxLayout(this);
    auto *name = new QLabel(QStringLiteral("Velmora Kronivo<sup>TM</sup>"), this);
    QFont nameFont = name->font();
    // Six points above the default, so a 9-point font becomes 15.
    nameFont.setPointSize(nameFont.pointSize() + 6);
    nameFont.setBold(true);
    name->setFont(nameFont);
    layout->addWidget(name);
    layout->addWidget(lblVersion);
    layout->addWidget(lblBuild);
    memNotice->setReadOnly(true);
    layout->addWidget(memNotice);
    resize(400, 260);
}

void TfrmKronivoAbout::Translate()
{
    setWindowTitle(tr("About Kronivo"));
    lblVersion->setText(tr("Version ") + QStringLiteral(KRONIVO_VERSION_STRING));
    memNotice->setPlainText(tr("This program is protected by copyright law. Unauthorized reproduction or "
                               "distribution of this program, or any portion of it, is prohibited."));
}

void TfrmKronivoAbout::FormCreate()
{
    // The build text comes from the executable itself, so it is set once at form creation rather
    // than on each translation.
    lblBuild->setText(AboutBuildText(GetExeVersion()));
}

void TfrmKronivoAbout::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TVLMBasicForm::keyPressEvent(event);
}

void ShowAboutBox(QWidget *parent)
{
    // The box is owned here and freed when exec returns.
    std::unique_ptr<TfrmKronivoAbout> box(kronivo::makeForm<TfrmKronivoAbout>(parent));
    CentreOnScreen(box.get());
    box->exec();
}
