#pragma once

class CommandTable;

// The message screens in the command table: the bulk message to an
// analysis's customers or a period's reservations, the gateway's screen for
// a period's reservations and the quick message to the register's customer.
void RegisterMessagingCommands(CommandTable& table);
