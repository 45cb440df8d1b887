// hanvara_datagen: fills a program folder with a generated salon data set,
// for demonstrations and benchmarks.
//
//   hanvara_datagen --home DIR --customers N --visits M [--accounts N] [--seed S] [--quiet]

#include "DataGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

bool readCount(const QCommandLineParser& parser, const QString& option, int* value)
{
    // The value is written even when it does not parse; only the return reports the failure.
    bool ok = false;
    *value = parser.value(option).toInt(&ok);
    // Negative counts are refused. customers and visits have no default, so leaving either out
    // gives an empty value; toInt() then fails and the help is printed.
    return ok && *value >= 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hanvara_datagen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prepares DIR as the program does at start-up and fills its data folder with generated customers, "
        "families, visits and product sales. Customer numbers have 5 digits, or 6 for more than 99999 "
        "customers (the Setup row's number length is then 6)."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("home"), QStringLiteral("Program folder to prepare and fill."),
                      QStringLiteral("DIR")});
    parser.addOption(
        {QStringLiteral("customers"), QStringLiteral("Number of customers."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("visits"), QStringLiteral("Number of visits (treatments)."), QStringLiteral("M")});
    parser.addOption({QStringLiteral("accounts"),
                      QStringLiteral("Rows of the account book over the last year (default 0)."),
                      QStringLiteral("N"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Random seed (default 1)."), QStringLiteral("S"),
                      QStringLiteral("1")});
    parser.addOption({QStringLiteral("quiet"), QStringLiteral("No progress on stderr.")});
    // process() handles --help itself and stops on unknown options.
    parser.process(app);

    DataGeneratorOptions options;
    options.home = parser.value(QStringLiteral("home"));
    bool seedOk = false;
    // seed defaults to "1", so it fails only on a value that is not an unsigned number.
    options.seed = parser.value(QStringLiteral("seed")).toULongLong(&seedOk);
    options.showProgress = !parser.isSet(QStringLiteral("quiet"));
    // A missing folder or any unreadable number prints the help to stderr and exits with 2. Exit
    // code 1 is kept for a failed generation.
    if (options.home.isEmpty() || !readCount(parser, QStringLiteral("customers"), &options.customers)
        || !readCount(parser, QStringLiteral("visits"), &options.visits)
        || !readCount(parser, QStringLiteral("accounts"), &options.accounts) || !seedOk) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }

    // DataGenerator does all the work; a failed Result carries its message.
    const Result<GeneratedDataSummary> summary = DataGenerator(options).run();
    if (!summary) {
        std::fprintf(stderr, "hanvara_datagen: %s\n", qPrintable(summary.error()));
        return 1;
    }
    // gonoWidth is the width of the customer numbers, 5 or 6 digits as the help text describes,
    // and the summary goes to stderr like the progress line.
    std::fprintf(stderr,
                 "%s: %lld customers (%d-digit numbers), %lld family members, %lld visits, %lld sales, "
                 "%lld account rows\n",
                 qPrintable(summary->dataFolder), static_cast<long long>(summary->customers),
                 summary->gonoWidth, static_cast<long long>(summary->familyMembers),
                 static_cast<long long>(summary->visits), static_cast<long long>(summary->sales),
                 static_cast<long long>(summary->accounts));
    return 0;
}
