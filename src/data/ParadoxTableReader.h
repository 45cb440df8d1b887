#pragma once

#include "TableDef.h"
#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct px_doc;

// One field of a Paradox table as the file describes it.
struct ParadoxColumn
{
    QString name;
    QByteArray rawName; // as the file spells it
    int type = 0; // pxlib's pxf... type code
    int length = 0; // bytes in the record
    int decimals = 0; // BCD fields only

    bool isBinary() const; // bytes, binary blobs, graphics, OLE
    // The field in our store: texts keep their size, numbers become integer
    // or float, dates and times text in the program's forms.
    FieldDef fieldDef() const;
    // The value for our store from the one readRawRow gave: texts decoded
    // from CP949, dates and times as text, numbers as numbers.
    QVariant finalValue(const QVariant& raw) const;
    // A text of the file: CP949, whatever code page the header names.
    static QString text(const QByteArray& bytes);
};

// Reads the rows of one Paradox table (.DB, with its .MB memo file when
// there is one) through pxlib, after its layout was checked against the
// file's size. Texts are decoded from CP949 whatever code page the header
// names; dates become "yyyy-MM-dd", times "hh:mm:ss". pxlib may still hang
// or crash on a damaged file that passes the checks: the import reads
// through IsolatedParadoxRead.
class ParadoxTableReader
{
public:
    ParadoxTableReader();
    ~ParadoxTableReader();
    ParadoxTableReader(const ParadoxTableReader&) = delete;
    ParadoxTableReader& operator=(const ParadoxTableReader&) = delete;

    // decodeNames false: column names stay Latin-1 (rawName holds the bytes),
    // so that nothing runs a text codec.
    Status open(const QString& path, bool decodeNames = true);
    void close();

    const QList<ParadoxColumn>& columns() const { return m_columns; }
    int rowCount() const;

    // The values of row `recno` (0-based) in the order of the columns.
    Status readRow(int recno, QVariantList& values);
    // The same as pxlib gives them: texts and memos as bytes, integers,
    // dates and times as qint64, numbers and time stamps as double, BCD as
    // text bytes; finalValue turns each into the stored value.
    Status readRawRow(int recno, QVariantList& values);

    // The memo file, when one of its memos could not be read; such a memo
    // is taken from the part the record holds.
    const QString& unreadableMemoFile() const { return m_unreadableMemoFile; }

    // Errors pxlib reported since the file was opened (it also prints none).
    const QStringList& messages() const { return m_messages; }

private:
    static void onError(px_doc* doc, int level, const char* message, void* data);
    QVariant value(const ParadoxColumn& column, char* data);
    QVariant memo(const ParadoxColumn& column, char* data);
    QString findMemoFile(const QString& path) const;

    px_doc* m_doc = nullptr;
    QString m_path;
    bool m_open = false;
    QList<ParadoxColumn> m_columns;
    QList<int> m_offsets;
    QByteArray m_record;
    QString m_memoFile;
    QString m_memoFileName; // the file's name, or the name it would have
    QString m_unreadableMemoFile;
    QStringList m_messages;
};
