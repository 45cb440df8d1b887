/*
 * Holds the rows of a key list in pages of pageSize. A page is loaded through the reader on its
 * first access and stored with put, and once maxPages pages are held, the one stored first is
 * evicted.
 */
#include "KeyedPageCache.h"

void KeyedPageCache::reset(QVector<qint64> keys)
{
    m_keys = std::move(keys);
    m_pages.clear();
    m_order.clear();
}

void KeyedPageCache::extend(QVector<qint64> keys)
{
    m_keys = std::move(keys);
}

void KeyedPageCache::put(int page, QVector<QVariantList> rows) const
{
    // With 200 pages of 40 rows, at most 8000 rows are kept in memory.
    if (m_order.size() >= maxPages)
        m_pages.remove(m_order.takeFirst());
    m_pages.insert(page, std::move(rows));
    m_order.append(page);
}

void KeyedPageCache::load(int page) const
{
    const int first = page * pageSize;
    // Page 2 of 95 keys covers keys 80 up to min(95, 120), so 15 keys.
    const int last = qMin(size(), first + pageSize);
    const QVector<qint64> keys = m_keys.mid(first, last - first);
    QHash<qint64, int> placeOf;
    for (int i = 0; i < keys.size(); ++i)
        placeOf.insert(keys.at(i), i);
    QVector<QVariantList> rows(keys.size());
    for (KeyedRow& read : m_reader(keys)) {
        // Any key the reader returns no row for keeps an empty list, which row() turns into
        // nullptr.
        const int at = placeOf.value(read.first, -1);
        if (at >= 0)
            rows[at] = std::move(read.second);
    }
    put(page, std::move(rows));
}

const QVariantList* KeyedPageCache::row(int row) const
{
    if (row < 0 || row >= size())
        return nullptr;
    // For example, row 85 is on page 2 at position 5.
    const int page = row / pageSize;
    if (!m_pages.contains(page))
        load(page);
    const QVariantList& values = m_pages[page][row % pageSize];
    return values.isEmpty() ? nullptr : &values;
}
