/*
 * Stores old/new key pairs in insertion order and indexes them by a normalised text of the old
 * key, so a lookup needs no scan whatever variant type the key arrives in.
 */
#include "keyvalue.h"

#include <cmath>

QString TVLMKeyValueList::HashKey(const QVariant &key)
{
    switch (key.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return QString::number(key.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = key.toDouble();
        // Whole doubles hash as integers: 3.0 gives "3", the same as Int 3, while 3.5 or NaN keep
        // their text form.
        if (std::isfinite(number) && number == std::trunc(number))
            return QString::number(qint64(number));
        return key.toString();
    }
    case QMetaType::QString: {
        bool ok = false;
        // Numeric text is trimmed first, so " 42" matches 42; "4a" stays text.
        const qint64 number = key.toString().trimmed().toLongLong(&ok);
        return ok ? QString::number(number) : key.toString();
    }
    default: return key.toString();
    }
}

void TVLMKeyValueList::Add(const QVariant &oldKey, const QVariant &newKey)
{
    m_items.emplace_back(oldKey, newKey);
    // The first pair of an old key wins, as a front-to-back search finds it.
    if (oldKey.isNull())
        return;
    const QString hash = HashKey(oldKey);
    if (!m_index.contains(hash))
        m_index.insert(hash, qsizetype(m_items.size() - 1));
}

QVariant TVLMKeyValueList::FindNewKey(const QVariant &oldKey) const
{
    if (oldKey.isNull())
        return oldKey;
    const auto it = m_index.constFind(HashKey(oldKey));
    return it == m_index.constEnd() ? oldKey : m_items.at(size_t(*it)).NewKey;
}

void TVLMKeyValueList::Clear()
{
    m_items.clear();
    m_index.clear();
}
