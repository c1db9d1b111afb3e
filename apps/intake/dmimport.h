#pragma once
// The import window's data module: the source and destination connections
// and the three schema lists (the full schema, and the available and chosen
// tables of a custom selection).

#include "tableschema.h"

#include "dataset/connection/database.h"

#include <QtCore/QObject>

class TdmImportHoralog : public QObject {
    Q_OBJECT
public:
    // Creation rebuilds the schema (empty while no source is set).
    explicit TdmImportHoralog(QObject *parent = nullptr);

    // Setting a string closes the connection; Connect* opens it and answers
    // the reason of a failure (the password never in it).
    void SetSourceConnString(const QString &text);
    void SetDestConnString(const QString &text);
    const QString &SourceConnString() const { return m_sourceText; }
    const QString &DestConnString() const { return m_destText; }
    bool ConnectSource(QString *error = nullptr);
    bool ConnectDest(QString *error = nullptr);
    kronivo::Database &sourceConn() { return m_source; }
    kronivo::Database &destConn() { return m_dest; }

    // Both strings set and naming two different databases: by their text,
    // and, once both are connected, by what the connections reach.
    bool IsReady() const;

    // Connects the source (when a string is set) and builds the full schema;
    // the available tables become all of it, the chosen ones none.
    void RebuildSchema();

    TVLMTableSchemaList &FullSchema() { return m_full; }
    TVLMTableSchemaList &Available() { return m_available; }
    TVLMTableSchemaList &Chosen() { return m_chosen; }

private:
    QString m_sourceText;
    QString m_destText;
    kronivo::Database m_source;
    kronivo::Database m_dest;
    QString m_sourceIdentity; // intake::databaseIdentity of each, once connected
    QString m_destIdentity;
    TVLMTableSchemaList m_full{true};
    TVLMTableSchemaList m_available{false};
    TVLMTableSchemaList m_chosen{false};
};
