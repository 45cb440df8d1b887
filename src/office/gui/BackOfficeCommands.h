#pragma once

class CommandTable;

// The back office's screens in the command table: attendance and goods
// purchasing.
void RegisterBackOfficeCommands(CommandTable& table);
