#pragma once

#include <QHash>
#include <QList>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <utility>

// The rows of a long result, known by their keys and read a page at a time:
// a page is read when one of its rows is first asked for, and only a bounded
// number of pages is kept (the one read longest ago goes first). A grid over
// a hundred thousand rows opens at once and stays small in memory.
class KeyedPageCache
{
public:
    static constexpr int pageSize = 40;

    using KeyedRow = std::pair<qint64, QVariantList>;
    // Reads the rows of these keys, in any order; a key without a row is left out.
    using Reader = std::function<QList<KeyedRow>(const QVector<qint64>& keys)>;

    explicit KeyedPageCache(Reader reader)
        : m_reader(std::move(reader))
    {
    }

    const QVector<qint64>& keys() const { return m_keys; }
    int size() const { return int(m_keys.size()); }

    // New keys: every page read so far is forgotten.
    void reset(QVector<qint64> keys = {});
    // Keys that begin with the known ones: the pages read so far stay.
    void extend(QVector<qint64> keys);
    // A page's rows, in key order, read together with its keys.
    void put(int page, QVector<QVariantList> rows) const;

    // The values of a row; nullptr when out of range or its row is gone.
    const QVariantList* row(int row) const;

private:
    static constexpr int maxPages = 200;

    void load(int page) const;

    Reader m_reader;
    QVector<qint64> m_keys;
    mutable QHash<int, QVector<QVariantList>> m_pages;
    mutable QList<int> m_order; // the page read longest ago first
};
