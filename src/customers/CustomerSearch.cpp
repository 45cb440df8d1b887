/*
 * Runs the customer screen's searches. findMatching picks one of two SELECT statements by
 * condition, binds the text wrapped in '%' as its only parameter and lets the result model read
 * every row. findByNumber turns typed digits into a stored customer number and looks up that
 * customer's counter.
 */
#include "CustomerSearch.h"

#include "CustomerLookup.h"
#include "CustomerNumbering.h"
#include "data/ResultModel.h"
#include "data/StoreHealth.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace CustomerSearch {

QString cleanText(const QString& typed)
{
    // Trimming again after removing apostrophes matters: " ' Kim" trims to "' Kim", loses the
    // apostrophe to " Kim", and only the second trim gives "Kim".
    QString text = typed.trimmed();
    text.remove(QLatin1Char('\''));
    return text.trimmed();
}

namespace {

QString statementFor(Condition condition)
{
    if (condition == FamilyName) {
        return QStringLiteral("SELECT g.\"Gono\", g.\"Name\", f.\"Name2\", g.\"Tel\", f.\"Hp\", g.\"No\" "
                              "FROM \"Gomast2\" f JOIN \"GoMast\" g ON g.\"Gono\" = f.\"Gono\" "
                              "WHERE f.\"Name2\" LIKE ? ORDER BY g.\"Gono\", f.\"No\"");
    }
    // CustomerName falls through to "Name". CustomerNumber never gets here, because findMatching
    // refuses it first.
    const char* field = condition == HomePhone ? "Tel" : condition == MobilePhone ? "Hp" : "Name";
    return QStringLiteral("SELECT \"Gono\", \"Name\", \"Tel\", \"Hp\", \"Tel2\", \"No\" FROM \"GoMast\" "
                          "WHERE \"%1\" LIKE ? ORDER BY \"Gono\"")
        .arg(QLatin1String(field));
}

} // namespace

Status findMatching(ResultModel& model, const QSqlDatabase& db, Condition condition, const QString& text)
{
    // The model is cleared first, so a refused or failed search leaves an empty grid rather than
    // the previous result.
    model.clear();
    if (condition == CustomerNumber)
        return Status::failure(QStringLiteral("고객번호는 목록으로 찾지 않습니다."));
    QSqlQuery query(db);
    if (!query.prepare(statementFor(condition)))
        return Status::failure(StoreHealth::note(query.lastError()));
    // With '%' on both sides the search finds the text anywhere in the field: "123" matches a
    // stored "0101234".
    query.addBindValue(QLatin1Char('%') + text + QLatin1Char('%'));
    return model.fill(std::move(query));
}

NumberLookup findByNumber(const QSqlDatabase& db, const QString& text, int readEnd)
{
    bool isNumber = false;
    const qint64 number = text.toLongLong(&isNumber);
    // Text that is not a whole number returns the default outcome, NotANumber.
    if (!isNumber)
        return {};
    const QString gono = CustomerNumbering::formatNumber(number, readEnd);
    const Result<qint64> found = CustomerLookup(db).counterOf(gono);
    // A failed lookup is reported as NotFound, the same as a number with no customer.
    if (!found || *found < 0)
        return {NumberLookup::NotFound, -1};
    return {NumberLookup::Found, *found};
}

} // namespace CustomerSearch
