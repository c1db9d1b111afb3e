#pragma once
// TclAbstractSerializer: stores the published properties of an object
// below a path (names joined by "\"), without code per class. The last
// name of a path is a registry key or an INI section name. Stores derive
// from it (TclIniSerializer, TclRegSerializer).
//
// Stored form, per property kind: integers as integers; floats by type
// name (TDateTime, TDate, TTime, others) through the store's date and
// float writers; enumerations by value name, sets as "[a,b]", strings as
// text; a string list as a sub-key with the values Line0, Line1, …; a
// persistent object as a sub-key holding its own properties; a collection
// adds "rt_TCollection" = "1" and its items as sub-keys CItem0, CItem1, ….
// Read-only properties are skipped, except objects; 64-bit integers are
// not stored.
//
// Reading never fails the walk: a value that is missing, of the wrong
// type or unreadable leaves the property as it was (its default).

#include "framework/model/rtti.h"

#include "zu/values/zudatetime.h"

#include <QtCore/QStringList>
#include <optional>

class TclAbstractSerializer {
public:
    virtual ~TclAbstractSerializer() = default;

    virtual void OpenKey(const QString &path) { Q_UNUSED(path); }
    virtual void DeleteKey(const QString &path) = 0;
    virtual bool KeyExists(const QString &path) = 0;
    virtual bool ValueExists(const QString &path, const QString &name) = 0;
    virtual void DeleteValue(const QString &path, const QString &name) = 0;
    virtual void WriteString(const QString &path, const QString &name, const QString &text) = 0;
    virtual void WriteDateTime(const QString &path, const QString &name, TDateTime value) = 0;
    virtual void WriteTime(const QString &path, const QString &name, TDateTime value) = 0;
    virtual void WriteDate(const QString &path, const QString &name, TDateTime value) = 0;
    virtual void WriteFloat(const QString &path, const QString &name, double value) = 0;
    virtual void WriteInteger(const QString &path, const QString &name, qint32 value) = 0;
    virtual std::optional<QString> ReadString(const QString &path, const QString &name) = 0;
    virtual std::optional<TDateTime> ReadDateTime(const QString &path, const QString &name) = 0;
    virtual std::optional<TDateTime> ReadTime(const QString &path, const QString &name) = 0;
    virtual std::optional<TDateTime> ReadDate(const QString &path, const QString &name) = 0;
    virtual std::optional<double> ReadFloat(const QString &path, const QString &name) = 0;
    virtual std::optional<qint32> ReadInteger(const QString &path, const QString &name) = 0;
    // The last names of the direct sub-keys of path.
    virtual QStringList GetSubKeys(const QString &path) = 0;

    void SerializeFrom(TZuObject *source, const QString &path);
    // Answers the names of the properties that had nothing stored.
    QStringList DeserializeTo(TZuObject *target, const QString &path);

    virtual void DoSerializeFrom(TrtWrapper &wrapper, const QString &path);
    virtual void DoDeserializeTo(TrtWrapper &wrapper, const QString &path, QStringList &missing);

    // "a\b\c": parent "a\b\" (up to and including the last "\"), last name "c".
    static QString ParentPath(const QString &path);
    static QString JoinPath(const QString &path, const QString &name);
    static QString LastName(const QString &path);

private:
    void writeFloatProperty(TrtProperty &p, const QString &path);
    bool readFloatProperty(TrtProperty &p, const QString &path);
    void serializeObject(TZuObject *object, const QString &path);
    void deserializeObject(TZuObject *object, const QString &path);
};

class IniFile;

// Sections of an INI file; strings are written between single quotes so
// that leading and trailing blanks survive.
class TclIniSerializer : public TclAbstractSerializer {
public:
    explicit TclIniSerializer(IniFile &ini)
        : m_ini(ini)
    {}
    IniFile &Ini() { return m_ini; }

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
    // Sections whose parent path equals path (which ends with "\"), in file order.
    QStringList GetSubKeys(const QString &path) override;

private:
    IniFile &m_ini;
};
