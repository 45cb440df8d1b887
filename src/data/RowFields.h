#pragma once

#include "SqlDialect.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <initializer_list>
#include <variant>

// The fields of a catalogue table and the members of the struct that holds
// one of its rows, named once in a table of member pointers: the columns a
// query selects, the struct made of a row and the values a row is stored
// with all come from it, so no field is matched to a column by position.
template <typename Row> class RowFields
{
public:
    using Member = std::variant<QString Row::*, int Row::*, qint64 Row::*, double Row::*>;
    struct Field
    {
        const char* name;
        Member member;
    };

    // The first field is the row's counter, which the store hands out.
    RowFields(std::initializer_list<Field> fields)
        : m_fields(fields)
    {
    }

    // The fields, quoted, in this table's order: "a", "b", ...
    QString columnList() const
    {
        QStringList names;
        for (const Field& f : m_fields)
            names << SqlDialect::quoted(f.name);
        return names.join(QLatin1String(", "));
    }

    // A row of a query that selected columnList() (from column `first` on).
    template <typename Query> Row fromQuery(const Query& query, int first = 0) const
    {
        Row row;
        for (int i = 0; i < m_fields.size(); ++i)
            assign(row, m_fields.at(i).member, query.value(first + i));
        return row;
    }

    Row fromValues(const QVariantMap& values) const
    {
        Row row;
        for (const Field& f : m_fields)
            assign(row, f.member, values.value(QLatin1String(f.name)));
        return row;
    }

    // Every field but the counter, by name, as the row is stored.
    QVariantMap values(const Row& row) const
    {
        QVariantMap map;
        for (int i = 1; i < m_fields.size(); ++i)
            std::visit([&](auto member) { map.insert(QLatin1String(m_fields.at(i).name), row.*member); },
                       m_fields.at(i).member);
        return map;
    }

private:
    // An empty number keeps the struct's own default (a designer's -1 of "no
    // open attendance row"); an empty text is empty.
    static void assign(Row& row, const Member& member, const QVariant& value)
    {
        std::visit(
            [&](auto m) {
                using Value = std::remove_reference_t<decltype(row.*m)>;
                if constexpr (std::is_same_v<Value, QString>)
                    row.*m = value.toString();
                else if (value.isNull())
                    return;
                else if constexpr (std::is_same_v<Value, double>)
                    row.*m = value.toDouble();
                else if constexpr (std::is_same_v<Value, qint64>)
                    row.*m = value.toLongLong();
                else
                    row.*m = value.toInt();
            },
            member);
    }

    QList<Field> m_fields;
};
