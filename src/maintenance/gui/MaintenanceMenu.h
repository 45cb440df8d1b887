#pragma once

#include <QString>
#include <functional>

class QAction;
class QWidget;
class TDm;

// The main window's data-maintenance entries and its closing step.
namespace MaintenanceMenu {

// Connects and enables the entries "자료 백업", "자료 복구", "자료 정리",
// "유틸리티 다운로드" and "우편번호 다운로드", found through `entry`.
// `dataReplaced` runs after a restore has put other data in place.
void wire(TDm& dm, QWidget* owner, const std::function<QAction*(const QString&)>& entry,
          const std::function<void()>& dataReplaced);

// At the main window's closing: when a user signed in during this run and the
// interval has passed, records today and shows the automatic backup window.
void CheckAutomaticBackup(TDm& dm, QWidget* owner);

} // namespace MaintenanceMenu
