#pragma once
// DB.ini: where every program finds its database. Read afresh at each call,
// since the connection tools may rewrite it while a program runs; written
// atomically with mode 0600, because it may hold a database password.
//
//   [General] connString            main database (plain, or enciphered
//                                   hexadecimal text when connStringEncrypted)
//   [General] connStringEncrypted   0 plain, any other value enciphered
//   [General] LocalConnString       the terminal's local cache (always plain)
//   [Temp]    DBBlank, DBInitial, DBDemo   prepared connection strings,
//                                   enciphered like connString

#include <QtCore/QString>

namespace kronivo {

// The folder of DB.ini, local.ini and the other files that stand beside the
// programs: KRONIVO_HOME when set, else the program's own folder.
QString dataFolder();

inline const QString kDBIniFileName = QStringLiteral("DB.ini");

} // namespace kronivo

class TVLMInitConfig {
public:
    // Bound to the file; it need not exist yet.
    explicit TVLMInitConfig(const QString &fileName);

    const QString &FileName() const { return m_fileName; }

    // The main connection string, deciphered when it is stored enciphered.
    // A stored text that is not hexadecimal deciphers to an empty string.
    QString GetConnString() const;
    // The main connection string as a program opens it: deciphered, and a
    // relative SQLite Data Source made absolute against the folder of
    // DB.ini, whatever the current folder is. Empty with *error saying why:
    // DB.ini is missing, cannot be read, or names no database.
    QString GetConnStringToOpen(QString *error) const;
    // Why DB.ini cannot be read; empty when it can (a missing file can: it
    // reads as all defaults).
    QString ReadError() const;
    bool IsConnStringEncrypted() const;
    // Enciphers when the flag asks for it (an empty text stays empty).
    bool SetConnString(const QString &text);
    // Rewrites the stored string in the new form when the flag changes.
    bool SetConnStringEncrypted(bool encrypted);

    // The stored text, unchanged.
    QString ReadRawConnString() const;
    bool WriteRawConnString(const QString &text);

    QString ReadLocalConnString() const;
    bool WriteLocalConnString(const QString &text);

    // [Temp]: connection strings of the prepared databases, by key, read
    // and written in the clear; stored enciphered when connString is
    // (SetConnStringEncrypted rewrites them with it).
    static inline const QString kDBBlank = QStringLiteral("DBBlank");
    static inline const QString kDBInitial = QStringLiteral("DBInitial");
    static inline const QString kDBDemo = QStringLiteral("DBDemo");
    QString ReadPreparedConnString(const QString &key) const;
    bool WritePreparedConnString(const QString &key, const QString &text);
    QString ReadDBBlank() const { return ReadPreparedConnString(kDBBlank); }
    QString ReadDBInitial() const { return ReadPreparedConnString(kDBInitial); }
    QString ReadDBDemo() const { return ReadPreparedConnString(kDBDemo); }

    // Why the last write failed, naming the file ("Cannot write <file>: why").
    QString lastError() const { return m_lastError; }

private:
    QString readValue(const QString &section, const QString &key) const;
    bool writeValues(const QString &section, const QList<QPair<QString, QString>> &values);

    QString m_fileName;
    QString m_lastError;
};

// The process's DB.ini, in the data folder; created on first use.
TVLMInitConfig &GetVLMInitConfig();
