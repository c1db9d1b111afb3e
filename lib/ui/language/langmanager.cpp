/*
 * Wraps the language manager (the one passed in, else the global one) so that F8 opens its dialog
 * from anywhere and each chosen language is written to the attached config at once. SetLangConfig
 * applies the config and installs the writer. The languageChosen signal drives
 * WriteChosenLanguage. The destructor stores the current language back unless a write has failed.
 */
#include "ui/language/langmanager.h"
#include "framework/settings/appsettings.h"
#include "ui/language/langman.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>

TdmLangManager::TdmLangManager(QObject *parent, TVLMLangMan *langMan)
    : QObject(parent)
    , m_langMan(langMan ? langMan : &GetLangMan())
{
    // An application-wide filter sees the key events of every window, dialogs included, before
    // their shortcuts do.
    QCoreApplication::instance()->installEventFilter(this);
    connect(m_langMan, &TVLMLangMan::languageChosen, this, &TdmLangManager::WriteChosenLanguage);
}

TdmLangManager::~TdmLangManager()
{
    if (!m_choiceNotStored)
        StoreConfig();
}

void TdmLangManager::SetLangConfig(TVLMLangConfig *config, SettingsWrite write)
{
    m_write = std::move(write);
    // The writer is replaced even when the same config is attached again; the language is
    // reapplied only for a different config.
    if (config == m_config)
        return;
    m_config = config;
    m_choiceNotStored = false;
    if (m_config)
        ApplyLangConfig(*m_langMan, *m_config);
}

void TdmLangManager::WriteChosenLanguage()
{
    if (!m_config || !m_write)
        return;
    // StoreConfig copies the current language into the config, and comparing it with the id held
    // before tells whether anything changed, so an unchanged choice writes nothing.
    const qint32 stored = m_config->PrimaryLangID;
    StoreConfig();
    m_choiceNotStored = false;
    if (m_config->PrimaryLangID == stored)
        return;
    QString error;
    if (m_write(&error))
        return;
    // Putting the old id back and setting m_choiceNotStored keeps the destructor from storing the
    // language that could not be written.
    m_config->PrimaryLangID = stored;
    m_choiceNotStored = true;
    kronivo::showError(tr("จัดเก็บการตั้งค่าไม่สำเร็จ การตั้งค่ายังคงเป็นค่าเดิม") + u'\n' + error + u'\n'
                       + tr("ภาษาที่เลือกจะใช้ได้จนกว่าจะปิดโปรแกรมเท่านั้น"));
}

void TdmLangManager::StoreConfig()
{
    if (m_config)
        StoreLangConfig(*m_langMan, *m_config);
}

int TdmLangManager::ShowLanguageDialog()
{
    // While m_inDialog is set, F8 is still swallowed by the filter but does not open a second
    // dialog.
    m_inDialog = true;
    const int chosen = m_langMan->ShowLanguageDialog();
    m_inDialog = false;
    return chosen;
}

bool TdmLangManager::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    // F8 wins over any shortcut of the focused window, dialogs included.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F8 || key->modifiers() != Qt::NoModifier || !watched->isWidgetType())
        return false;
    // Accepting the ShortcutOverride stops any shortcut bound to F8 from firing; the dialog opens
    // only on the KeyPress that follows.
    event->accept();
    if (event->type() == QEvent::KeyPress && !m_inDialog)
        ShowLanguageDialog();
    return true;
}
