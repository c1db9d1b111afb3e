/*
 * Writes an output file through an AtomicFileReplacement. open() creates the replacement and opens
 * its temporary path, write() appends to it, and commit() flushes, closes and puts it in place.
 * The first failure is recorded with the file name and cancels the file, after which write and
 * commit return false. Destruction cancels whatever was not committed.
 */
#include "reportengine/render/sinkfile.h"

#include "zu/zuatomicfile.h"

namespace kronivo::report {

SinkFile::SinkFile(const QString &fileName)
    : m_fileName(fileName)
{}

SinkFile::~SinkFile()
{
    // After a successful commit m_replacement is already empty, so this only drops an unfinished
    // file.
    cancel();
}

bool SinkFile::fail(const QString &reason)
{
    // Only the first reason is kept; later failures still cancel but leave the message as it is.
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1: %2").arg(m_fileName, reason);
    cancel();
    return false;
}

void SinkFile::cancel()
{
    m_file.close();
    m_replacement.reset(); // removes what was written
}

bool SinkFile::open()
{
    // Clearing the error and cancelling first lets one object be opened again, dropping any
    // earlier unfinished file.
    m_error.clear();
    cancel();
    m_replacement = std::make_unique<AtomicFileReplacement>(m_fileName, AtomicWriteOptions{.ownerOnly = true});
    if (!m_replacement->isReady())
        return fail(m_replacement->errorString());
    m_file.setFileName(m_replacement->temporaryPath());
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate) || fail(m_file.errorString());
}

bool SinkFile::write(const QByteArray &bytes)
{
    if (failed())
        return false;
    // A short write counts as a failure.
    return m_file.write(bytes) == bytes.size() || fail(m_file.errorString());
}

bool SinkFile::commit()
{
    // A second commit, or one made before open, finds no replacement and returns false without
    // recording a reason.
    if (failed() || !m_replacement) {
        cancel();
        return false;
    }
    // QFile::close() reports nothing, so flushing first is what surfaces a failed final write.
    if (!m_file.flush())
        return fail(m_file.errorString());
    m_file.close();
    if (!m_replacement->commit())
        return fail(m_replacement->errorString());
    m_replacement.reset();
    return true;
}

bool writeTextFile(const QString &fileName, const QString &text, QString *error)
{
    SinkFile file(fileName);
    // The chain stops at the first failing step, whose reason errorString() then holds.
    if (file.open() && file.write(text) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace kronivo::report
