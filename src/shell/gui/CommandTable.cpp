/*
 * Keeps the process-wide map from command name to handler.
 */
#include "CommandTable.h"

CommandTable& CommandTable::instance()
{
    static CommandTable table;
    return table;
}

void CommandTable::add(const QString& id, Run run)
{
    // A second add under the same name replaces the first handler.
    m_commands[id] = std::move(run);
}

bool CommandTable::has(const QString& id) const
{
    return m_commands.find(id) != m_commands.end();
}

bool CommandTable::run(const QString& id, const CommandContext& context) const
{
    const auto found = m_commands.find(id);
    // An entry with an empty handler counts as missing here, although has reports it.
    if (found == m_commands.end() || !found->second)
        return false;
    found->second(context);
    return true;
}
