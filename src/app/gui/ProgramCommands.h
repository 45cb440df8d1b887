#pragma once

class QWidget;

// The program-level commands of the main menu: the help file and the update
// utility, each offering its download when the file is missing, and the
// choice of the store.
namespace ProgramCommands {

void OpenHelp(QWidget* owner);

// Starts the update utility and clears SignedIn; true when it started, and
// the caller then closes the main window (no automatic-backup check).
bool RunUpdateUtility(QWidget* owner);

// "데이터베이스 연결": chooses the store for the next start (this computer's
// file or a PostgreSQL server), tried before it is kept.
void OpenDbConnect(QWidget* owner);

} // namespace ProgramCommands
