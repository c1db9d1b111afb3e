#pragma once
// The error every dataset operation raises: a failed open, a required field
// left empty, a value a field cannot hold, a statement the database refused.
// Loaders and savers of domain objects catch it and answer false.

#include <QtCore/QString>
#include <stdexcept>

class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
