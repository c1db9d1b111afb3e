/*
 * Wraps one FingerprintKit and turns its status codes and exceptions into plain answers: a bool, a
 * score of 0 or a null sample. Searches build or reuse SearchCandidates, order them by G value and
 * hand the kit one ordered list of prepared templates. Prepared templates are shared three ways:
 * cached on each holder, looked up by their bytes in m_preparedByBytes (guarded by
 * m_preparedLock), and made in bulk by PrepareTemplates on worker threads. The bytes cache holds
 * weak references only, so an entry lasts while some holder keeps its template.
 */
#include "biometrics/matching/verifinger.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

using kronivo::FingerprintKit;
using kronivo::KitPreparedTemplate;

namespace {

// A status that says the kit compared, whether or not it matched; any other status leaves the
// score unusable.
bool ranComparison(int status)
{
    return status == kronivo::kKitOk || status == kronivo::kKitNoMatch;
}

} // namespace

TVLMVeriFinger::TVLMVeriFinger(std::unique_ptr<FingerprintKit> kit, bool applyKitSwitches)
    : m_kit(std::move(kit))
{
    Q_ASSERT(m_kit);
    if (applyKitSwitches) {
        const int major = GetKitVersionMajor();
        const int minor = GetKitVersionMinor();
        // Kit 4.1 sets no switch, 4.2 and 5.0 set both; the first refusal throws and stops the
        // construction.
        if (major > 4 || (major == 4 && minor >= 2)) {
            for (const int id : {kSwitchA, kSwitchB}) {
                const QString error = m_kit->setBooleanParameter(id, true);
                if (!error.isEmpty())
                    throw EVeriFingerError(error);
            }
        }
    }
    // Must follow the switches: it makes the wrapper ready and sends parameter 220 to the kit.
    ApplyDefaultOptions();
}

TVLMVeriFinger::~TVLMVeriFinger() = default;

bool TVLMVeriFinger::ApplyDefaultOptions()
{
    // Ready goes first, so the next call passes parameter 220 on to the kit and does not only
    // store it.
    m_ready = true;
    SetParameter220Enabled(true);
    m_acceptLowQuality = false;
    return true;
}

void TVLMVeriFinger::SetParameter220Enabled(bool enabled)
{
    m_parameter220Enabled = enabled;
    // Before ApplyDefaultOptions the value is only stored and never reaches the kit.
    if (m_ready)
        m_kit->setParameter(kParameter220, enabled ? kParameter220On : 0);
}

bool TVLMVeriFinger::Extract(const std::uint8_t *pixels, int width, int height, TVLMVFFeatures &holder, int resolution)
{
    const int dpi = kronivo::ScaledResolution(resolution, m_resolutionFactor);
    try {
        const kronivo::KitTemplateResult result = m_kit->extract(pixels, width, height, dpi);
        // A template counts only when non-empty and within kMaxTemplateBytes; an oversized one
        // fails even under kKitOk.
        const bool fits = !result.bytes.isEmpty() && result.bytes.size() <= kronivo::kMaxTemplateBytes;
        bool ok = false;
        if (result.status == kronivo::kKitOk) {
            ok = fits;
            holder.SetIsLowQuality(false); // the flag describes the template the holder now carries
        } else if (result.status == kronivo::kKitLowQuality && m_acceptLowQuality && fits) {
            ok = true;
            holder.SetIsLowQuality(true);
        }
        holder.SetFeatures(ok ? result.bytes : QByteArray());
        return ok;
    } catch (const std::exception &) {
        holder.SetFeatures({});
        return false;
    }
}

bool TVLMVeriFinger::GeneralizeFeatures(const std::vector<const TVLMVFFeatures *> &holders, TVLMVFFeatures &result)
{
    QList<QByteArray> templates;
    // A null holder passes as an empty array, so the count still reaches Generalize and the kit
    // judges the empty template.
    for (const TVLMVFFeatures *holder : holders)
        templates.append(holder ? holder->GetFeatures() : QByteArray());
    return Generalize(templates, result);
}

bool TVLMVeriFinger::Generalize(const QList<QByteArray> &templates, TVLMVFFeatures &result)
{
    if (templates.size() != 3)
        return false;
    kronivo::KitTemplateResult generalized;
    try {
        generalized = m_kit->generalize({templates[0], templates[1], templates[2]});
    } catch (const std::exception &) {
        return false;
    }
    switch (generalized.status) {
    // These kit statuses refuse the result; any other status still needs usable bytes below.
    case -1:
    case -3:
    case -5:
    case -1000: return false;
    default: break;
    }
    if (generalized.bytes.isEmpty() || generalized.bytes.size() > kronivo::kMaxTemplateBytes)
        return false; // a success without a usable template is no success
    result.SetFeatures(generalized.bytes);
    // The new template's G value comes from the kit, since the holder's bytes have just changed.
    result.UpdateGValue(*m_kit);
    return true;
}

void TVLMVeriFinger::Verify(const QByteArray &first, const QByteArray &second, MatchDetails &details)
{
    details.Size = sizeof(MatchDetails);
    int score = 0;
    int status = kronivo::kKitInvalidTemplate;
    try {
        status = m_kit->verify(first, second, &score);
    } catch (const std::exception &) {}
    // On a kit exception the status stays kKitInvalidTemplate, so the score reported is 0.
    details.Score = ranComparison(status) ? score : 0;
}

TVLMBioSample *TVLMVeriFinger::Identify(const QByteArray &probe, int threshold, int window, TVLMBioSampleList *list)
{
    // These overloads gather candidates afresh on every call; a caller that searches the same list
    // repeatedly should keep Candidates and use the overloads below.
    return Search(probe, threshold, window, Candidates(list ? *list : m_samples), false);
}

TVLMBioSample *TVLMVeriFinger::IdentifyBest(const QByteArray &probe, int threshold, int window, TVLMBioSampleList *list)
{
    return Search(probe, threshold, window, Candidates(list ? *list : m_samples), true);
}

TVLMBioSample *TVLMVeriFinger::Identify(const QByteArray &probe, int threshold, int window,
                                        const kronivo::SearchCandidates &candidates)
{
    return Search(probe, threshold, window, candidates, false);
}

TVLMBioSample *TVLMVeriFinger::IdentifyBest(const QByteArray &probe, int threshold, int window,
                                            const kronivo::SearchCandidates &candidates)
{
    return Search(probe, threshold, window, candidates, true);
}

kronivo::SearchCandidates TVLMVeriFinger::Candidates(TVLMBioSampleList &list)
{
    kronivo::SearchCandidates made;
    const auto count = std::size_t(list.GetCount());
    made.m_items.reserve(count);
    made.m_gValues.reserve(count);
    made.m_withTemplate.reserve(count);
    made.m_prepared.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        TVLMBioSample *sample = list.GetItem(int(i));
        const bool withTemplate = sample && !sample->GetFeatures().IsEmpty();
        made.m_items.push_back(sample);
        made.m_gValues.push_back(sample ? sample->GValue() : 0);
        made.m_withTemplate.push_back(withTemplate);
        // reuse finds only templates already prepared, on the holder or by bytes; the others stay
        // null and Search prepares them when it reaches them.
        made.m_prepared.push_back(withTemplate ? reuse(sample->GetFeatures()) : nullptr);
    }
    return made;
}

TVLMBioSample *TVLMVeriFinger::Search(const QByteArray &probe, int threshold, int window,
                                      const kronivo::SearchCandidates &candidates, bool best)
{
    progress(ipStarted);
    if (candidates.Count() == 0)
        return nullptr;

    TVLMVFFeatures probeHolder;
    probeHolder.SetFeatures(probe);
    // The probe's G value centres the candidate order. The probe itself is prepared once for the
    // whole search.
    probeHolder.UpdateGValue(*m_kit);
    const int g = probeHolder.GValue();

    TVLMBioSample *found = nullptr;
    try {
        const std::shared_ptr<const KitPreparedTemplate> preparedProbe = m_kit->prepare(probe);
        // A probe the kit cannot prepare identifies nobody, the same as a kit exception.
        if (preparedProbe) {
            // The whole ordered candidate list goes to the kit at once: it may
            // compare in parallel blocks but answers as a search in this order.
            std::vector<int> order;
            candidates.Order(g, window, order);
            std::vector<TVLMBioSample *> tried;
            std::vector<const KitPreparedTemplate *> templates;
            // templates holds raw pointers, so candidates prepared during this search are kept
            // alive here until the kit has answered.
            std::vector<std::shared_ptr<const KitPreparedTemplate>> keepAlive; // those prepared only now
            tried.reserve(order.size());
            templates.reserve(order.size());
            for (const int index : order) {
                TVLMBioSample *sample = candidates.Sample(index);
                const KitPreparedTemplate *candidate = candidates.Prepared(index).get();
                if (!candidate) {
                    std::shared_ptr<const KitPreparedTemplate> made = prepared(sample->GetFeatures());
                    if (!made)
                        continue; // a blob the kit cannot read is passed over like a failed comparison
                    candidate = made.get();
                    keepAlive.push_back(std::move(made));
                }
                // tried and templates grow together and are skipped together, so the kit's hit
                // index points into tried.
                tried.push_back(sample);
                templates.push_back(candidate);
            }
            const std::optional<kronivo::KitHit> hit = best ? m_kit->identifyBest(*preparedProbe, templates, threshold)
                                                            : m_kit->identify(*preparedProbe, templates, threshold);
            if (hit) {
                found = tried.at(hit->index);
                found->SetMatchScore(hit->score);
            }
        }
    } catch (const std::exception &) {
        found = nullptr; // a kit failure identifies nobody; the caller sees an unidentified touch
    }
    progress(ipDone);
    return found;
}

std::shared_ptr<const KitPreparedTemplate> TVLMVeriFinger::known(const QByteArray &bytes)
{
    const QMutexLocker lock(&m_preparedLock);
    const auto found = m_preparedByBytes.constFind(bytes);
    // An expired entry answers null, like a missing one.
    return found == m_preparedByBytes.constEnd() ? nullptr : found->lock();
}

void TVLMVeriFinger::rememberBytes(const QByteArray &bytes, const std::shared_ptr<const KitPreparedTemplate> &prepared)
{
    const QMutexLocker lock(&m_preparedLock);
    m_preparedByBytes.insert(bytes, prepared);
    // Expired entries are purged when the map reaches m_purgeAt, and the next purge waits for
    // twice the survivors, at least 1024. For example, 1024 entries with 800 alive push the next
    // purge to 1600.
    if (m_preparedByBytes.size() >= m_purgeAt) {
        m_preparedByBytes.removeIf([](const auto &entry) { return entry.value().expired(); });
        m_purgeAt = std::max<qsizetype>(1024, 2 * m_preparedByBytes.size());
    }
}

std::shared_ptr<const KitPreparedTemplate> TVLMVeriFinger::reuse(const TVLMVFFeatures &holder)
{
    // The holder's own cache comes first; a template found by bytes is then attached to the holder
    // for next time.
    if (auto cached = holder.CachedPrepared(*m_kit))
        return cached;
    auto shared = known(holder.GetFeatures());
    if (shared)
        holder.SetPrepared(*m_kit, shared);
    return shared;
}

void TVLMVeriFinger::remember(const TVLMVFFeatures &holder, std::shared_ptr<const KitPreparedTemplate> prepared)
{
    if (!prepared)
        return;
    holder.SetPrepared(*m_kit, prepared);
    rememberBytes(holder.GetFeatures(), prepared);
}

std::shared_ptr<const KitPreparedTemplate> TVLMVeriFinger::prepared(const TVLMVFFeatures &holder)
{
    if (holder.IsEmpty())
        return nullptr;
    if (auto known = reuse(holder))
        return known;
    // A null from the kit is passed back without being remembered.
    auto made = m_kit->prepare(holder.GetFeatures());
    remember(holder, made);
    return made;
}

QList<QByteArray> TVLMVeriFinger::TemplatesOf(const TVLMBioSampleList &list)
{
    QList<QByteArray> templates;
    templates.reserve(list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i) {
        const TVLMBioSample *sample = list.GetItem(i);
        templates << (sample ? sample->GetFeatures().GetFeatures() : QByteArray());
    }
    return templates;
}

TVLMVeriFinger::PreparedTemplates TVLMVeriFinger::PrepareTemplates(const QList<QByteArray> &templates,
                                                                   const std::atomic<bool> *cancel)
{
    PreparedTemplates made(std::size_t(templates.size()));
    std::vector<std::size_t> missing;
    for (qsizetype i = 0; i < templates.size(); ++i) {
        if (templates[i].isEmpty())
            continue;
        // Cache lookups take the lock one at a time on this thread; only the misses go to the
        // workers.
        made[std::size_t(i)] = known(templates[i]);
        if (!made[std::size_t(i)])
            missing.push_back(std::size_t(i));
    }
    // The kit prepares on every core.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, missing.size() / 16 + 1);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Worker t takes misses t, t + threads, and so on. Each writes its own slots of made,
            // so they share no lock.
            for (std::size_t i = t; i < missing.size(); i += threads) {
                // Once cancel is seen, the remaining slots stay null.
                if (cancel && cancel->load())
                    return;
                try {
                    made[missing[i]] = m_kit->prepare(templates[qsizetype(missing[i])]);
                } catch (const std::exception &) {
                    // left unprepared: Identify passes it over
                }
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    // Results are remembered by bytes only after all workers have joined, on the calling thread.
    for (const std::size_t i : missing)
        if (made[i])
            rememberBytes(templates[qsizetype(i)], made[i]);
    return made;
}

void TVLMVeriFinger::AttachPrepared(TVLMBioSampleList &list, const PreparedTemplates &prepared)
{
    // A list whose count differs from the answer gets nothing attached.
    if (std::size_t(list.GetCount()) != prepared.size())
        return;
    for (int i = 0; i < list.GetCount(); ++i) {
        const TVLMBioSample *sample = list.GetItem(i);
        if (sample && prepared[std::size_t(i)])
            sample->GetFeatures().SetPrepared(*m_kit, prepared[std::size_t(i)]);
    }
}

void TVLMVeriFinger::PrepareSamples(TVLMBioSampleList &list)
{
    // Runs both steps on the calling thread, with no cancel.
    AttachPrepared(list, PrepareTemplates(TemplatesOf(list)));
}

void TVLMVeriFinger::progress(TVLMIdentifyProgress action)
{
    if (OnProgress)
        OnProgress(action);
}
