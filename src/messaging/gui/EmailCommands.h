#pragma once

class CommandTable;

// The e-mail screen in the command table: "이메일 전송" with the analysis's
// mailing list.
void RegisterEmailCommands(CommandTable& table);
