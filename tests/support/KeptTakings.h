#pragma once

#include "TableText.h"

// The takings kept by day (DayTotal) and the same totals added up from the
// visit and sale rows, both as sorted text, for comparing the one with the
// other. Kept totals whose rows are all gone (a count of 0) are left out.

inline QStringList keptTakingsAsText(const QSqlDatabase& db)
{
    return rowsAsText(
        db,
        QStringLiteral("SELECT \"GDate\", \"GMonth\", \"Source\", \"Item\", \"Cnt\", \"Amount\" "
                       "FROM \"DayTotal\" WHERE \"Cnt\" <> 0 ORDER BY 1, 2, 3, 4"));
}

inline QStringList takingsOfTheRowsAsText(const QSqlDatabase& db)
{
    return rowsAsText(
        db,
        QStringLiteral(
            "SELECT d, m, s, i, COUNT(*), SUM(a) FROM ("
            "SELECT COALESCE(\"GDate\", '') AS d, COALESCE(\"GMonth\", '') AS m, 'P' AS s, "
            "COALESCE(\"paygubun\", '') AS i, COALESCE(\"Pay\", 0) AS a FROM \"Inout\" WHERE \"Gjong\" = "
            "'시술' "
            "UNION ALL SELECT COALESCE(\"GDate\", ''), COALESCE(\"GMonth\", ''), 'T', "
            "COALESCE(\"HairStyle\", ''), COALESCE(\"Pay\", 0) FROM \"Inout\" WHERE \"Gjong\" = '시술' "
            "UNION ALL SELECT COALESCE(\"Gdate\", ''), COALESCE(\"GMonth\", ''), 'S', "
            "COALESCE(\"Paygubun\", ''), COALESCE(\"InPay\", 0) FROM \"Sales\") R "
            "GROUP BY d, m, s, i ORDER BY 1, 2, 3, 4"));
}
