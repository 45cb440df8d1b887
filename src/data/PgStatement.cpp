#include "PgStatement.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <libpq-fe.h>
#include <vector>

namespace {

// Type numbers of pg_type, as the server reports a result column's type.
enum : Oid
{
    boolOid = 16,
    byteaOid = 17,
    int8Oid = 20,
    int2Oid = 21,
    int4Oid = 23,
    oidOid = 26,
    float4Oid = 700,
    float8Oid = 701,
    dateOid = 1082,
    timeOid = 1083,
    timestampOid = 1114,
    timestamptzOid = 1184,
    numericOid = 1700,
};

QMetaType typeOf(Oid type)
{
    switch (type) {
    case boolOid:
        return QMetaType(QMetaType::Bool);
    case int8Oid:
        return QMetaType(QMetaType::LongLong);
    case int2Oid:
    case int4Oid:
    case oidOid:
        return QMetaType(QMetaType::Int);
    case float4Oid:
    case float8Oid:
    case numericOid:
        return QMetaType(QMetaType::Double);
    case dateOid:
        return QMetaType(QMetaType::QDate);
    case timeOid:
        return QMetaType(QMetaType::QTime);
    case timestampOid:
    case timestamptzOid:
        return QMetaType(QMetaType::QDateTime);
    case byteaOid:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// A parameter as text, the way Qt's driver writes it into its EXECUTE.
QByteArray parameterText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? "true" : "false";
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs).toLatin1();
    default:
        return value.toString().toUtf8();
    }
}

} // namespace

PgStatement::PgStatement(QSqlDriver* driver, pg_conn* connection, const QByteArray& name,
                         const QString& statement)
    : m_driver(driver)
    , m_connection(connection)
    , m_name(name)
{
    PGresult* result = PQprepare(connection, name.constData(), numbered(statement).constData(), 0, nullptr);
    m_prepared = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!m_prepared)
        noteFailure(result, "Unable to prepare statement");
    PQclear(result);
}

PgStatement::~PgStatement()
{
    clear();
    // The server forgets it with the connection; a connection still open
    // keeps its other statements' names apart, so none is deallocated here.
}

QByteArray PgStatement::numbered(const QString& statement)
{
    QByteArray text;
    int mark = 0;
    QChar quote;
    for (const QChar c : statement) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            text += '$' + QByteArray::number(++mark);
            continue;
        }
        text += QString(c).toUtf8();
    }
    return text;
}

// NULL as Qt's driver binds it: an empty variant, and a null text, bytes or
// date held in one (QVariant::isNull does not look inside since Qt 6).
static bool boundAsNull(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    case QMetaType::QDate:
        return value.toDate().isNull();
    case QMetaType::QTime:
        return value.toTime().isNull();
    case QMetaType::QDateTime:
        return value.toDateTime().isNull();
    default:
        return false;
    }
}

bool PgStatement::exec(const QVariantList& values)
{
    clear();
    m_error = QSqlError();
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;
    texts.reserve(values.size());
    for (const QVariant& value : values) {
        const bool bytes = value.typeId() == QMetaType::QByteArray;
        texts.push_back(bytes ? value.toByteArray() : parameterText(value));
        pointers.push_back(boundAsNull(value) ? nullptr : texts.back().constData());
        lengths.push_back(int(texts.back().size()));
        formats.push_back(bytes ? 1 : 0);
    }
    m_result = PQexecPrepared(m_connection, m_name.constData(), int(values.size()), pointers.data(),
                              lengths.data(), formats.data(), 0);
    // Notices of other counters that came with the result were read off the
    // socket by libpq, where Qt's driver does not see them arrive: it looks
    // for them after its own statements only, so it is asked to here.
    if (m_driver && !m_driver->subscribedToNotifications().isEmpty())
        QMetaObject::invokeMethod(m_driver, "_q_handleNotification", Qt::QueuedConnection);
    const ExecStatusType status = PQresultStatus(m_result);
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
        return true;
    noteFailure(m_result, "Unable to create query");
    clear();
    return false;
}

void PgStatement::noteFailure(pg_result* result, const char* doing)
{
    // Worded as Qt's driver words it: libpq's message, the SQLSTATE after it.
    QString message = QString::fromUtf8(PQerrorMessage(m_connection));
    QString state;
    if (result) {
        state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        message += QStringLiteral("(%1)").arg(state);
    }
    m_error = QSqlError(QStringLiteral("QPSQL: ") + QLatin1String(doing), message, QSqlError::StatementError,
                        state);
}

void PgStatement::clear()
{
    if (m_result)
        PQclear(m_result);
    m_result = nullptr;
}

int PgStatement::size() const
{
    return m_result ? PQntuples(m_result) : 0;
}

int PgStatement::columns() const
{
    return m_result ? PQnfields(m_result) : 0;
}

int PgStatement::rowsAffected() const
{
    return m_result ? QByteArray(PQcmdTuples(m_result)).toInt() : 0;
}

QVariant PgStatement::value(int row, int column) const
{
    const QMetaType type = typeOf(PQftype(m_result, column));
    if (PQgetisnull(m_result, row, column))
        return QVariant(type);
    const char* text = PQgetvalue(m_result, row, column);
    switch (type.id()) {
    case QMetaType::Bool:
        return text[0] == 't';
    case QMetaType::Int:
        return QByteArray(text).toInt();
    case QMetaType::LongLong:
        // Qt's driver gives a bigint that is not negative as unsigned.
        if (text[0] == '-')
            return QByteArray(text).toLongLong();
        return QByteArray(text).toULongLong();
    case QMetaType::Double:
        return QByteArray(text).toDouble();
    case QMetaType::QDate:
        return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    case QMetaType::QTime:
        return QTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    case QMetaType::QDateTime:
        return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    case QMetaType::QByteArray: {
        size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        const QByteArray value(reinterpret_cast<const char*>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return value;
    }
    default:
        return QString::fromUtf8(text, PQgetlength(m_result, row, column));
    }
}
