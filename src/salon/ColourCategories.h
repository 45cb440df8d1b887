#pragma once

#include "common/Result.h"

#include <QList>
#include <QSqlDatabase>

// Which treatment categories carry a colour formula: 염색 always, and the
// categories the setup marks (table ColorCategory).
class ColourCategories
{
public:
    explicit ColourCategories(QSqlDatabase db);

    static constexpr int dye = 2; // 염색

    // The colour categories by number, 염색 included, in number order.
    Result<QList<int>> all();
    Result<bool> contains(int category);
    // Marks exactly these categories (염색 needs no mark and keeps its own).
    Status mark(const QList<int>& categories);

private:
    QSqlDatabase m_db;
};
