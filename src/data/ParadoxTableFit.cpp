#include "ParadoxTableFit.h"

#include "TableCatalogue.h"

namespace {

// Fields that older releases named otherwise (the upgrade renames them).
QStringList olderNames(const TableDef& table)
{
    if (table.name == QLatin1String("Account"))
        return {QStringLiteral("No")};
    return {};
}

bool hasField(const TableDef& table, const QString& name)
{
    return table.field(name) || olderNames(table).contains(name, Qt::CaseInsensitive);
}

// The share of the table's fields the file has, when every field of the file
// is one of the table's and one besides the counter is there; -1 otherwise.
double fit(const TableDef& table, const QStringList& fieldNames)
{
    int shared = 0;
    bool beyondCounter = false;
    for (const QString& name : fieldNames) {
        if (!hasField(table, name))
            return -1;
        ++shared;
        const FieldDef* field = table.field(name);
        beyondCounter = beyondCounter || (field && field->type != FieldType::AutoIncrement);
    }
    return beyondCounter ? double(shared) / double(table.fields.size()) : -1;
}

// The catalogue's table whose fields these look most like; nullptr if none fits.
const TableDef* lookalike(const QStringList& fieldNames)
{
    const TableDef* best = nullptr;
    double bestFit = 0;
    for (const TableDef& table : TableCatalogue::tables()) {
        const double share = fit(table, fieldNames);
        if (share > bestFit) {
            best = &table;
            bestFit = share;
        }
    }
    return best;
}

} // namespace

namespace ParadoxTableFit {

QString misfit(const QString& tableName, const QStringList& fieldNames)
{
    const TableDef* table = TableCatalogue::find(tableName);
    if (!table || fit(*table, fieldNames) >= 0)
        return {};
    const QString refusal = QStringLiteral("%1 표의 필드와 맞지 않습니다.").arg(table->title);
    if (const TableDef* other = lookalike(fieldNames))
        return refusal + QStringLiteral(" %1 표(%2)의 파일로 보입니다.").arg(other->title, other->fileName);
    QStringList strangers;
    for (const QString& name : fieldNames) {
        if (!hasField(*table, name))
            strangers << name;
    }
    return refusal
        + QStringLiteral(" 이 프로그램의 표가 아닌 파일로 보입니다(필드 %1).")
              .arg(strangers.mid(0, 5).join(QLatin1String(", ")));
}

} // namespace ParadoxTableFit
