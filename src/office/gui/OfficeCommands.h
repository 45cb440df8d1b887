#pragma once

class CommandTable;

// The office's screens in the command table: designers, the account book (and the back
// office screens as they come).
void RegisterOfficeCommands(CommandTable& table);
