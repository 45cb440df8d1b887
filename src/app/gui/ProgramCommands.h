#pragma once

class QWidget;

// The program-level commands of the main menu: the help file and the update
// utility, each offering its download when the file is missing.
namespace ProgramCommands {

void OpenHelp(QWidget* owner);

// Starts the update utility and clears SignedIn; true when it started, and
// the caller then closes the main window (no automatic-backup check).
bool RunUpdateUtility(QWidget* owner);

} // namespace ProgramCommands
