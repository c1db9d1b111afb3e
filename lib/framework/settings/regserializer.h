#pragma once
// TclRegSerializer: the serializer's store in the registry (the settings
// store): integers as 32-bit integer values, strings as string values,
// floats and dates as double values (8-byte binary values are read too).
// Paths are absolute registry paths.

#include "framework/settings/serializer.h"
#include "framework/settings/vlmregistry.h"

class TclRegSerializer : public TclAbstractSerializer {
public:
    // Uses the store of registry; the registry itself is not changed.
    explicit TclRegSerializer(const TVLMRegistry &registry)
        : m_registry(registry.StoreFolder())
    {}

    void OpenKey(const QString &path) override;
    // Throws EZuException "Error deleting key (path)" when an existing key cannot be deleted.
    void DeleteKey(const QString &path) override;
    bool KeyExists(const QString &path) override;
    bool ValueExists(const QString &path, const QString &name) override;
    void DeleteValue(const QString &path, const QString &name) override;
    void WriteString(const QString &path, const QString &name, const QString &text) override;
    void WriteDateTime(const QString &path, const QString &name, TDateTime value) override;
    void WriteTime(const QString &path, const QString &name, TDateTime value) override;
    void WriteDate(const QString &path, const QString &name, TDateTime value) override;
    void WriteFloat(const QString &path, const QString &name, double value) override;
    void WriteInteger(const QString &path, const QString &name, qint32 value) override;
    std::optional<QString> ReadString(const QString &path, const QString &name) override;
    std::optional<TDateTime> ReadDateTime(const QString &path, const QString &name) override;
    std::optional<TDateTime> ReadTime(const QString &path, const QString &name) override;
    std::optional<TDateTime> ReadDate(const QString &path, const QString &name) override;
    std::optional<double> ReadFloat(const QString &path, const QString &name) override;
    std::optional<qint32> ReadInteger(const QString &path, const QString &name) override;
    QStringList GetSubKeys(const QString &path) override;

    // Whether a key or value could not be written since the serializer was
    // made (the store unreachable, a file that could not be replaced).
    bool WriteFailed() const { return m_writeFailed; }

private:
    bool open(const QString &path, bool canCreate) { return m_registry.OpenKey(path, canCreate); }
    // The outcome of one write, remembered when it failed.
    void wrote(bool ok) { m_writeFailed = m_writeFailed || !ok; }
    TVLMRegistry m_registry;
    bool m_writeFailed = false;
};
