/*
 * Describes the six menus that have an item picker, and reads and edits their item tables through
 * the table catalogue. The table name in each menu selects both the TableDef and, through
 * itemField, the column that holds the item names, and rows are addressed by Num. Every write
 * failure is reported with one shared message. The picker layout is plain arithmetic on the button
 * size constants.
 */
#include "TreatmentMenus.h"

#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"

#include <QSqlQuery>

namespace {

QString storeFailed()
{
    return StoreHealth::failedWrite(QStringLiteral("자료를 저장하지 못했습니다. 다시 시도해 주세요."));
}

const TableDef& tableOf(const TreatmentMenu& menu)
{
    return TableCatalogue::get(menu.table);
}

// The item field in the catalogue's spelling ("dry" for the table Dry).
QString itemField(const TreatmentMenu& menu)
{
    // Looks up a field named like the table and uses the catalogue's own spelling of it, falling
    // back to the table name when the catalogue has no such field.
    const TableDef& t = tableOf(menu);
    const FieldDef* f = t.field(menu.table);
    return f ? f->name : menu.table;
}

} // namespace

const QList<TreatmentMenu>& TreatmentMenus::all()
{
    // Listed in editor tab order, not in category order: the categories are 1, 5, 7, 2, 4 and 3,
    // which are the categories that have a picker table in TreatmentCategories.
    static const QList<TreatmentMenu> menus{
        {QStringLiteral("Cut"), 1, QStringLiteral("컷트"), QStringLiteral("취  소"), QStringLiteral("컷트"),
         QStringLiteral("컷트명"), QStringLiteral("컷트 추가"), QStringLiteral("컷트 수정"),
         QStringLiteral("컷트 품목을 삭제하시겠습니까?"), QStringLiteral("TFrmCut")},
        {QStringLiteral("Dry"), 5, QStringLiteral("드라이"), QStringLiteral("취  소"),
         QStringLiteral("드라이"), QStringLiteral("드라이 명"), QStringLiteral("드라이 추가"),
         QStringLiteral("드라이 수정"), QStringLiteral("드라이 품목을 삭제하시겠습니까?"),
         QStringLiteral("TFrmDry")},
        {QStringLiteral("Perm"), 7, QStringLiteral("퍼머"), QStringLiteral("취 소"),
         QStringLiteral("퍼머 종류"), QStringLiteral("퍼머명"), QStringLiteral("퍼머 추가"),
         QStringLiteral("퍼머 수정"), QStringLiteral("퍼머 품목을 삭제하시겠습니까?"),
         QStringLiteral("TFrmPumma")},
        {QStringLiteral("Dye"), 2, QStringLiteral("염색"), QStringLiteral("취 소"),
         QStringLiteral("염색 종류"), QStringLiteral("염색명"), QStringLiteral("염색 추가"),
         QStringLiteral("염색 수정"), QStringLiteral("염색 품목을 삭제하시겠습니까?"),
         QStringLiteral("TFrmPaint")},
        {QStringLiteral("Coating"), 4, QStringLiteral("코 팅"), QStringLiteral("취  소"),
         QStringLiteral("코팅 종류"), QStringLiteral("코팅명"), QStringLiteral("코딩 추가"),
         QStringLiteral("코팅 수정"), QStringLiteral("코팅 품목을 삭제하시겠습니까?"),
         QStringLiteral("TFrmCoting")},
        {QStringLiteral("Clinic"), 3, QStringLiteral("크리닉"), QStringLiteral("취  소"),
         QStringLiteral("크리닉 종류"), QStringLiteral("크리닉명"), QStringLiteral("크리닉 추가"),
         QStringLiteral("크리닉 수정"), QStringLiteral("크리닉 품목을 삭제하시겠습니까?"),
         QStringLiteral("TFrmClinic")},
    };
    return menus;
}

const TreatmentMenu* TreatmentMenus::byCategory(int category)
{
    for (const TreatmentMenu& menu : all()) {
        if (menu.category == category)
            return &menu;
    }
    return nullptr;
}

Result<QList<MenuItem>> TreatmentMenus::items(QSqlDatabase db, const TreatmentMenu& menu)
{
    const TableDef& t = tableOf(menu);
    QSqlQuery query(db);
    // Column and table names go through SqlDialect quoting, and the rows come back sorted by Num.
    const QString statement = QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                  .arg(SqlDialect::quoted(QStringLiteral("Num")),
                                       SqlDialect::quoted(itemField(menu)), SqlDialect::quoted(t.name));
    if (!query.exec(statement))
        return Result<QList<MenuItem>>::failure(QStringLiteral("품목을 읽지 못했습니다."));
    QList<MenuItem> list;
    while (query.next())
        list.append({query.value(0).toLongLong(), query.value(1).toString()});
    return list;
}

Result<qint64> TreatmentMenus::addItem(QSqlDatabase db, const TreatmentMenu& menu, const QString& name)
{
    // Returns the store's counter for the new row; any failure is replaced by the shared write
    // message, which drops the store's own error text.
    const Result<qint64> num = RowStore(db).insert(tableOf(menu), {{itemField(menu), name}});
    return num.ok() ? num : Result<qint64>::failure(storeFailed());
}

Status TreatmentMenus::renameItem(QSqlDatabase db, const TreatmentMenu& menu, qint64 num, const QString& name)
{
    // A Num that matches no row still succeeds, because only a failed statement becomes an error;
    // removeItem treats a missing Num the same way.
    const Result<int> changed
        = RowStore(db).update(tableOf(menu), QStringLiteral("Num"), num, {{itemField(menu), name}});
    return changed.ok() ? Status::success() : Status::failure(storeFailed());
}

Status TreatmentMenus::removeItem(QSqlDatabase db, const TreatmentMenu& menu, qint64 num)
{
    const Result<int> removed = RowStore(db).remove(tableOf(menu), QStringLiteral("Num"), num);
    return removed.ok() ? Status::success() : Status::failure(storeFailed());
}

int TreatmentMenus::pickerHeight(int itemCount)
{
    // Uses integer division: 5 items give 5 / 2 = 2 rows, and 2 x 40 + 130 = 210. The extra button
    // at place 5 then sits at y 100 and ends at 140.
    return (itemCount / 2) * buttonHeight + 130;
}

QRect TreatmentMenus::pickerButtonRect(int place)
{
    // Even places go to the left column at x 30 and odd places to the right column at x 230, so
    // place 5 is at (230, 100). The width of 460 from pickerWidth leaves 30 on each side.
    return QRect((place % 2) * buttonWidth + margin, (place / 2) * buttonHeight + 20, buttonWidth,
                 buttonHeight);
}
