// A second counter for the tests of a shared store: a small program that
// works on a database of the test server (HANVARA_TEST_PG) as the salon's
// counters do, started several times at once by the tests.
//   counter_at_once record DATABASE COUNT SEED   records COUNT treatments for
//                  customers 1 to 10 (by counter); every third one is deleted again
//   counter_at_once register DATABASE COUNT      registers COUNT numbered customers
//   counter_at_once hold DATABASE CUSTOMER       stores a treatment up to its commit,
//                  prints "inside" and waits there to be killed
//   counter_at_once listen DATABASE              prints the tables of every other
//                  counter's notice, one line each, after "listening"
// Prints "done" and exits 0 when every write worked; a failure goes to stderr.
#include "customers/CustomerRecords.h"
#include "data/DataStore.h"
#include "data/RowStore.h"
#include "data/ServerNotices.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"
#include "salon/CustomerPosting.h"
#include "salon/VisitRecording.h"
#include "support/PostgresTestServer.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>

namespace {

QVariantMap treatment(int customer, double pay)
{
    return {{QStringLiteral("Gono"), QStringLiteral("%1").arg(customer, 5, 10, QLatin1Char('0'))},
            {QStringLiteral("GDate"), QStringLiteral("2026-12-16")},
            {QStringLiteral("Gjong"), QStringLiteral("시술")},
            {QStringLiteral("Pay"), pay},
            {QStringLiteral("Point"), pay / 100},
            {QStringLiteral("CntFlag"), QStringLiteral("%1").arg(customer % 10 + 1)}};
}

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int failed(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

int record(const QSqlDatabase& db, int count, quint32 seed)
{
    QRandomGenerator chance(seed);
    VisitRecording visits(db);
    CustomerRecords records(db);
    for (int i = 0; i < count; ++i) {
        const int customer = chance.bounded(1, 11);
        const Result<qint64> stored
            = visits.recordVisit(treatment(customer, 1000 + chance.bounded(9000)), customer);
        if (!stored)
            return failed(stored.error());
        if (i % 3 == 2) {
            if (const Status removed = records.deleteVisit(*stored); !removed)
                return failed(removed.error());
        }
    }
    return 0;
}

int registerCustomers(const QSqlDatabase& db, int count)
{
    CustomerRecords records(db);
    for (int i = 0; i < count; ++i) {
        const QVariantMap values{{QStringLiteral("Gono"), QString()},
                                 {QStringLiteral("Name"), QStringLiteral("동시")}};
        const auto stored = records.insertNumberedCustomer(values, QString(), 5);
        if (!stored)
            return failed(stored.error());
    }
    return 0;
}

int hold(const QSqlDatabase& db, int customer)
{
    Transaction transaction(db);
    RowStore store(db);
    if (!store.insert(TableCatalogue::get(QStringLiteral("Inout")), treatment(customer, 777)))
        return failed(QStringLiteral("insert failed"));
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE \"GoMast\" SET \"Amount\" = \"Amount\" + 777 WHERE \"No\" = ?"));
    update.addBindValue(customer);
    if (!update.exec())
        return failed(QStringLiteral("update failed"));
    say("inside");
    for (;;)
        QThread::sleep(60);
}

int listen(const QSqlDatabase& db)
{
    ServerNotices notices(db);
    if (!notices.isListening())
        return failed(QStringLiteral("not listening"));
    QObject::connect(&notices, &ServerNotices::received,
                     [](const QStringList& tables) { say(qPrintable(tables.join(QLatin1Char(',')))); });
    say("listening");
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return failed(QStringLiteral("usage: counter_at_once record|register|hold|listen DATABASE ..."));
    const std::optional<PostgresTarget> target = PostgresTestServer::server(args.at(2));
    if (!target)
        return failed(QStringLiteral("HANVARA_TEST_PG names no test server"));
    DataStore store(QStringLiteral("counter"));
    if (const Status opened = store.openPostgres(*target); !opened)
        return failed(opened.error());
    const QString mode = args.at(1);
    const int number = args.value(3).toInt();
    int exitCode = 2;
    if (mode == QLatin1String("record"))
        exitCode = record(store.database(), number, args.value(4).toUInt());
    else if (mode == QLatin1String("register"))
        exitCode = registerCustomers(store.database(), number);
    else if (mode == QLatin1String("hold"))
        exitCode = hold(store.database(), number);
    else if (mode == QLatin1String("listen"))
        exitCode = listen(store.database());
    if (exitCode == 0)
        say("done");
    return exitCode;
}
