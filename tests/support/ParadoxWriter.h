#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

struct px_doc;

// Writes Paradox tables through pxlib, as older installations of the program
// left them, for tests and benchmarks. Texts are written in CP949 and the
// header names code page 949.
class ParadoxWriter
{
public:
    struct Field
    {
        QByteArray name;
        char type = 0; // pxlib's pxf... code
        int length = 0; // bytes in the record
    };
    static Field alpha(const QByteArray& name, int size);
    static Field autoInc(const QByteArray& name);
    static Field longInt(const QByteArray& name);
    static Field shortInt(const QByteArray& name);
    static Field number(const QByteArray& name);
    static Field logical(const QByteArray& name);
    static Field date(const QByteArray& name); // value: a QDate
    static Field memo(const QByteArray& name, int inRecord); // memos up to inRecord bytes only

    ParadoxWriter() = default;
    ~ParadoxWriter();
    ParadoxWriter(const ParadoxWriter&) = delete;
    ParadoxWriter& operator=(const ParadoxWriter&) = delete;

    bool create(const QString& path, const QList<Field>& fields);
    // One value per field; an invalid QVariant leaves the field empty (NULL).
    bool append(const QVariantList& values);
    bool close();

    // A whole table in one call.
    static bool write(const QString& path, const QList<Field>& fields, const QList<QVariantList>& rows);

private:
    void put(const Field& field, char* data, const QVariant& value);

    px_doc* m_doc = nullptr;
    QList<Field> m_fields;
    QByteArray m_record;
};
