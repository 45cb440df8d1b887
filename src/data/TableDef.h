#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

// The description of one table: its fields in order, its indexes and the rows
// written when it is created. Creation, upgrade, import, grids and exports all
// read these; no other list of fields exists.

enum class FieldType
{
    AutoIncrement, // 32-bit counter assigned when a row is stored
    Text, // at most `size` bytes in CP949
    Integer, // 32-bit signed
    Float, // 8-byte floating point: money, points, rates, hours
    Boolean,
    Blob, // free text of any length (the memo of a customer card)
};

// How a number field is shown in grids.
enum class DisplayFormat
{
    Plain,
    Money, // thousands separators, no decimals: ",0;-,0"
    MoneyHash, // "###,##0" (suppliers and purchases)
    Hours, // "###,##0.00"
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // bytes for Text, the in-row part for Blob, 0 otherwise
    QString caption; // empty: not shown under this name
    DisplayFormat format = DisplayFormat::Plain;
};

struct IndexPart
{
    QString field;
    bool descending = false;
};

struct IndexDef
{
    QString name;
    QList<IndexPart> parts;
    bool primary = false; // the table's primary (unique) index
    bool unique = false; // a secondary index that refuses a second row with the same key
};

// What default rows may depend on.
struct CreationContext
{
    QDate today;
    QString programFolder; // with a trailing separator
};

struct TableDef
{
    QString name; // table name as stored, e.g. "GoMast"
    QString fileName; // the data folder file of older installations, e.g. "GoMast.DB"
    QString title; // what staff call it, e.g. "고객"
    QList<FieldDef> fields;
    QList<IndexDef> indexes; // the primary first; empty for tables without index
    std::function<QList<QVariantMap>(const CreationContext&)> defaultRows;
    bool tracksCreation = false; // remembers whether it was created in this run

    const FieldDef* field(const QString& fieldName) const; // case-insensitive; nullptr if absent
    const FieldDef* autoIncrementField() const; // nullptr if none
    QStringList fieldNames() const;
};
