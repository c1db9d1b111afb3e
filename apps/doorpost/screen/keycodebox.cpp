#include "doorpost/screen/keycodebox.h"

#include "doorpost/screen/frmgetkeycode.h"

namespace kronivo {

KeyCodeBox::KeyCodeBox(QWidget *screen)
    : m_screen(screen)
{}

KeyCodeBox::~KeyCodeBox()
{
    delete m_dialog.data();
}

bool KeyCodeBox::AskForCode(QString &code)
{
    if (!m_dialog)
        m_dialog = new TfrmGetKeyCode(m_screen);
    // The box may go while it is open (its screen closed): no code then.
    if (m_dialog->exec() != QDialog::Accepted || !m_dialog)
        return false;
    code = m_dialog->Code();
    return true;
}

TfrmGetKeyCode *KeyCodeBox::Dialog() const
{
    return m_dialog;
}

bool KeyCodeBox::IsAsking() const
{
    return m_dialog && m_dialog->isVisible();
}

void KeyCodeBox::Cancel()
{
    if (m_dialog)
        m_dialog->Cancel();
}

} // namespace kronivo
