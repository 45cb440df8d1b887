#pragma once

#include "common/MailingList.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>

class QProgressBar;
class QWidget;
class TDm;

// What a command gets from the window that runs it. The lists are set only
// by the screens that hand one on (an analysis's mailing list, a period of
// reservations).
struct CommandContext
{
    explicit CommandContext(TDm& dataModule)
        : dm(dataModule)
    {
    }

    TDm& dm;
    QWidget* owner = nullptr;
    QString programFolder;
    qint64 customerKey = -1; // the counter (`No`) of the register's current GoMast row; -1: none
    const MailingList* mailingList = nullptr;
    QDate periodStart;
    QDate periodEnd;
    QProgressBar* progress = nullptr; // the caller's progress display, if any
    // A picking command puts the choice here; it stays empty when the user cancelled.
    std::optional<QString>* picked = nullptr;
};

// The commands of every subsystem by their stable names (settings/CommandIds.h).
// Each subsystem registers the commands whose screens it has; the main window
// builds its menus from the table, so an entry whose command nobody
// registered stays disabled, and a screen opens another subsystem's screen by
// name, without including it.
class CommandTable
{
public:
    using Run = std::function<void(const CommandContext&)>;

    static CommandTable& instance();

    void add(const QString& id, Run run);
    bool has(const QString& id) const;
    // Runs the command; false when none is registered under this name.
    bool run(const QString& id, const CommandContext& context) const;

private:
    std::map<QString, Run> m_commands;
};
