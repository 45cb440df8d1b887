#pragma once

class CommandTable;

// The salon's screens in the command table: the treatment menus and the
// reservation book.
void RegisterSalonCommands(CommandTable& table);
