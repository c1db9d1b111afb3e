#pragma once
// Raised for programming errors of the attendance model (a bad index, an
// operation the object's state forbids). Expected failures are results.

#include <QtCore/QString>
#include <stdexcept>

namespace kronivo {

class TimeModelError : public std::runtime_error {
public:
    explicit TimeModelError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace kronivo
