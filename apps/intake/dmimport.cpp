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
bool openDatabase(Database &db, const QString &text, QString *error)
{
    db.close();
    db = Database::open(text);
    if (error)
        *error = db.isOpen() ? QString() : db.errorString();
    return db.isOpen();
}
} // namespace

bool TdmImportHoralog::ConnectSource(QString *error)
{
    return openDatabase(m_source, m_sourceText, error);
}

bool TdmImportHoralog::ConnectDest(QString *error)
{
    return openDatabase(m_dest, m_destText, error);
}

bool TdmImportHoralog::IsReady() const
{
    return !m_sourceText.trimmed().isEmpty() && !m_destText.trimmed().isEmpty()
           && !intake::sameDatabase(m_sourceText, m_destText);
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
