#include "doorpost/punchroad/cache/localcacheupload.h"

#include "doorpost/punchroad/cache/krvlocalcache.h"
#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/storage/gatelogdatastorage.h"

#include <QtCore/QElapsedTimer>

#include <algorithm>

void TdmTimeLocalCacheUploadMan::SetChunkSize(int size)
{
    m_chunkSize = std::max(1, size);
}

bool TdmTimeLocalCacheUploadMan::NextRange(int &first, int &last)
{
    return nextRange(m_chunkSize, first, last);
}

bool TdmTimeLocalCacheUploadMan::nextRange(int size, int &first, int &last)
{
    if (!m_cache)
        return false;
    if (m_position >= m_ids.size()) {
        m_position = 0;
        if (!m_cache->PendingIds(m_ids))
            m_ids.clear();
    }
    if (m_ids.isEmpty())
        return false;
    const int stop = std::min<int>(m_position + size, int(m_ids.size()) - 1);
    first = m_ids[m_position];
    last = m_ids[stop];
    // The boundary row opens the next chunk too (it is skipped there once it
    // is no longer pending); the last row ends the round.
    m_position = stop == m_ids.size() - 1 ? int(m_ids.size()) : stop;
    return true;
}

TdmTimeLocalCacheUploadMan::TickResult TdmTimeLocalCacheUploadMan::UploadChunk()
{
    TickResult tick;
    if (!m_storage)
        return tick;
    QElapsedTimer clock;
    clock.start();
    int first = 0, last = 0;
    if (m_limited) {
        if (NextRange(first, last))
            uploadRange(first, last, clock, tick);
        return tick;
    }
    // The batches go on while the round lasts; a round that ran out of
    // budget goes on at the next call.
    while (nextRange(kBatchRows, first, last)) {
        const bool roundEnds = m_position >= m_ids.size();
        const RangeEnd end = uploadRange(first, last, clock, tick);
        if (end != RangeEnd::Done) {
            tick.more = end == RangeEnd::OutOfTime && m_position < m_ids.size();
            return tick;
        }
        if (roundEnds)
            return tick;
        if (clock.elapsed() >= m_budgetMs) {
            tick.more = true;
            return tick;
        }
    }
    return tick;
}

TdmTimeLocalCacheUploadMan::RangeEnd TdmTimeLocalCacheUploadMan::uploadRange(int first, int last, const QElapsedTimer &clock,
                                                                             TickResult &tick)
{
    if (!m_cache->LoadRange(first, last, &tick.error))
        return RangeEnd::Away;
    const auto resumeAt = [this](int id) { m_position = int(std::lower_bound(m_ids.begin(), m_ids.end(), id) - m_ids.begin()); };
    for (int i = 0; i < m_cache->RecordCount(); ++i) {
        TVLMTimeLogCacheRecord &record = m_cache->GetRecord(i);
        if (i > 0 && clock.elapsed() >= m_budgetMs) {
            tick.pending += m_cache->RecordCount() - i;
            resumeAt(record.GetPK());
            return RangeEnd::OutOfTime;
        }
        const std::optional<bool> held = m_storage->HoldsPunch(record, QDeadlineTimer(m_storage->ServerWaitMs()), &tick.error);
        TGatelogDataStorage::StoreStatus status = TGatelogDataStorage::ssUnavailable;
        // A store of this upload that missed its deadline may have landed
        // since: then it was this upload's, not a duplicate.
        const bool sentLate = held && m_sentLate.remove(record.GetPK());
        if (held && *held) {
            if (sentLate)
                ++tick.stored;
            else
                ++tick.duplicates;
            status = TGatelogDataStorage::ssStored;
        } else if (held) {
            bool late = false;
            status = m_storage->StorePunch(record, nullptr, record.ProcessToTimebill, record.DupTime, -1, &tick.error,
                                           QDeadlineTimer(m_storage->ServerWaitMs()), &late);
            if (late)
                m_sentLate.insert(record.GetPK());
            if (status == TGatelogDataStorage::ssStored)
                ++tick.stored;
            else if (status == TGatelogDataStorage::ssRefused)
                ++tick.refused;
        }
        if (status == TGatelogDataStorage::ssUnavailable) {
            // Away (or not answering): the next tick tries this punch again.
            // A punch the engine failed on with the server still there is
            // passed over until the next round, so that it cannot hold up
            // the others.
            const bool away = !held || m_storage->WriterBusy() || !m_storage->Connection()
                              || !m_storage->Connection()->Connected();
            if (away) {
                tick.pending += m_cache->RecordCount() - i;
                resumeAt(record.GetPK());
                if (tick.error.isEmpty())
                    tick.error = QStringLiteral("The main database did not answer");
                return RangeEnd::Away;
            }
            ++tick.pending;
            continue;
        }
        record.ProcessedToMaster = true;
        if (!m_cache->UpdateRecord(record, &tick.error)) {
            // Stays pending; its next upload finds it held and marks it.
            ++tick.pending;
        }
    }
    return RangeEnd::Done;
}
