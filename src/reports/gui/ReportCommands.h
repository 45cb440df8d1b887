#pragma once

class CommandTable;

// The screens of the reports: "보고서", the address labels of a mailing
// list and the register's customer sheet.
void RegisterReportCommands(CommandTable& table);
