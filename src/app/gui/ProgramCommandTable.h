#pragma once

// Fills the command table with every subsystem's commands, once per run.
void RegisterProgramCommands();
