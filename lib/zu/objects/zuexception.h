#pragma once
// Errors of the base library. Programming and consistency errors are raised
// as exceptions with a readable message; expected failures are results.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <exception>

class EZuException : public std::exception {
public:
    explicit EZuException(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

class EZuListException : public EZuException {
public:
    using EZuException::EZuException;
};

// A class name that the class registry does not know.
class EZuClassNotFound : public EZuException {
public:
    explicit EZuClassNotFound(const QString &className)
        : EZuException(QStringLiteral("Class %1 not found").arg(className))
    {}
};
