#pragma once
// GuardedTerminal: the running terminal as one of the interfaces it answers,
// held by a window or dialog that may outlive it. A terminal that is a
// QObject (the controller) is forgotten when it goes; one that is not (a
// test's) is kept as given.

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace kronivo {

template <class Terminal>
class GuardedTerminal {
public:
    void Set(Terminal *terminal)
    {
        m_terminal = terminal;
        m_object = dynamic_cast<QObject *>(terminal);
        m_isObject = m_object != nullptr;
    }
    // Null when none was given or the one given has gone.
    Terminal *Get() const { return m_isObject && !m_object ? nullptr : m_terminal; }

private:
    Terminal *m_terminal = nullptr;
    QPointer<QObject> m_object; // the same, when it is a QObject
    bool m_isObject = false;
};

} // namespace kronivo
