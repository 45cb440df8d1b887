#pragma once

class CommandTable;
class QWidget;
class TDm;

// The main window's data-maintenance entries and its closing step.
namespace MaintenanceMenu {

// Registers "자료 백업", "자료 복구", "자료 이전", "자료 정리", "유틸리티 다운로드" and
// "우편번호 다운로드". After a restore or a rebuild every table counts as
// changed.
void RegisterCommands(CommandTable& table);

// At the main window's closing: when a user signed in during this run and the
// interval has passed, records today and shows the automatic backup window.
void CheckAutomaticBackup(TDm& dm, QWidget* owner);

} // namespace MaintenanceMenu
