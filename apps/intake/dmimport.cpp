#include "dmimport.h"

#include "samedatabase.h"

using namespace kronivo;

TdmImportHoralog::TdmImportHoralog(QObject *parent)
    : QObject(parent)
{
    RebuildSchema();
}

void TdmImportHoralog::SetSourceConnString(const QString &text)
{
    m_source.close();
    m_sourceText = text;
}

void TdmImportHoralog::SetDestConnString(const QString &text)
{
    m_dest.close();
    m_destText = text;
}

namespace {
// Opens the database and tells what it is; the identity stays empty when
// it cannot be told.
bool openDatabase(Database &db, QString &identity, const QString &text, Database::OpenMode mode, QString *error)
{
    db.close();
    identity.clear();
    db = Database::open(text, mode);
    if (error)
        *error = db.isOpen() ? QString() : db.errorString();
    if (db.isOpen())
        identity = intake::databaseIdentity(db);
    return db.isOpen();
}
} // namespace

bool TdmImportHoralog::ConnectSource(QString *error)
{
    // Only read: a copy nobody may write can be imported, and the source
    // keeps its journal mode.
    return openDatabase(m_source, m_sourceIdentity, m_sourceText, Database::OpenMode::ReadOnly, error);
}

bool TdmImportHoralog::ConnectDest(QString *error)
{
    return openDatabase(m_dest, m_destIdentity, m_destText, Database::OpenMode::MustExist, error);
}

bool TdmImportHoralog::IsReady() const
{
    if (m_sourceText.trimmed().isEmpty() || m_destText.trimmed().isEmpty() || intake::sameDatabase(m_sourceText, m_destText))
        return false;
    // Names differ; what they reach may not (a hard link, another host name
    // of the same server). The run itself refuses that too.
    return !m_source.isOpen() || !m_dest.isOpen() || m_sourceIdentity.isEmpty() || m_sourceIdentity != m_destIdentity;
}

void TdmImportHoralog::RebuildSchema()
{
    m_chosen.Clear();
    m_available.Clear();
    m_full.Clear();
    if (!m_sourceText.trimmed().isEmpty()) {
        if (ConnectSource())
            BuildImportSchema(m_full);
        else
            m_source.close();
    }
    CopySchemaItems(m_full, m_available);
}
