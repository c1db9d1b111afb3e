#include "reportengine/render/sinkfile.h"

namespace kronivo::report {

bool SinkFile::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1: %2").arg(m_file.fileName(), reason);
    m_file.cancelWriting();
    return false;
}

bool SinkFile::open()
{
    m_error.clear();
    if (!m_file.open(QIODevice::WriteOnly))
        return fail(m_file.errorString());
    // The temporary file takes the mode the committed one keeps.
    return m_file.setPermissions(kPrivateFilePermissions) || fail(m_file.errorString());
}

bool SinkFile::write(const QByteArray &bytes)
{
    if (failed())
        return false;
    return m_file.write(bytes) == bytes.size() || fail(m_file.errorString());
}

bool SinkFile::commit()
{
    if (failed()) {
        m_file.cancelWriting();
        return false;
    }
    return m_file.commit() || fail(m_file.errorString());
}

bool writeTextFile(const QString &fileName, const QString &text, QString *error)
{
    SinkFile file(fileName);
    if (file.open() && file.write(text) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace kronivo::report
