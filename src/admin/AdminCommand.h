#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <functional>

class AdminOutput;
class QCommandLineParser;

// What a command works with: the program folder (--home), its parsed
// arguments and the output streams.
struct AdminContext
{
    QString programFolder;
    const QCommandLineParser& arguments;
    AdminOutput& out;
};

// One command of hanvara-admin, with what its Korean help shows.
struct AdminCommand
{
    struct Argument
    {
        QString name;
        QString description;
    };

    QString name;
    QString synopsis; // after the name: "[--to 폴더] [--keep N]"
    QString summary; // one line for the list of commands
    QString description; // the help's paragraph
    QList<Argument> arguments; // required positional arguments, in order
    QList<QCommandLineOption> options;
    std::function<int(AdminContext&)> run;
    bool createsHome = false; // a --home folder that does not exist is made
};

// The commands, in the order the help lists them.
namespace AdminCommands {

AdminCommand backup();
AdminCommand restore();
AdminCommand check();
AdminCommand importLegacy();
AdminCommand exportAnalysis();
AdminCommand lunar();
AdminCommand move();
AdminCommand outbox();

} // namespace AdminCommands
