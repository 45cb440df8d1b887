#pragma once

class CommandTable;

// The salon's screens in the command table: the treatment menus, the
// reservation book and the prepaid packages.
void RegisterSalonCommands(CommandTable& table);
