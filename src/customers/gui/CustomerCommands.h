#pragma once

class CommandTable;

// The customer subsystem's screens in the command table: the postal-code
// book and the yearly event days.
void RegisterCustomerCommands(CommandTable& table);
