#include "ui/language/langmanager.h"
#include "framework/settings/appsettings.h"
#include "ui/language/langman.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>

TdmLangManager::TdmLangManager(QObject *parent, TVLMLangMan *langMan)
    : QObject(parent)
    , m_langMan(langMan ? langMan : &GetLangMan())
{
    QCoreApplication::instance()->installEventFilter(this);
}

TdmLangManager::~TdmLangManager()
{
    StoreConfig();
}

void TdmLangManager::SetLangConfig(TVLMLangConfig *config)
{
    if (config == m_config)
        return;
    m_config = config;
    if (m_config)
        ApplyLangConfig(*m_langMan, *m_config);
}

void TdmLangManager::StoreConfig()
{
    if (m_config)
        StoreLangConfig(*m_langMan, *m_config);
}

int TdmLangManager::ShowLanguageDialog()
{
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
    event->accept();
    if (event->type() == QEvent::KeyPress && !m_inDialog)
        ShowLanguageDialog();
    return true;
}
