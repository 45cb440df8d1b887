#pragma once

#include "MaintenanceDialog.h"

class ArchiveProgressView;
class TDm;

// "자료백업": packs the data folder into a dated archive in the backup folder
// when "백업" is pressed, with the progress of every file.
class TFrmBackup : public MaintenanceDialog
{
    Q_OBJECT

public:
    explicit TFrmBackup(TDm& dm, QWidget* parent = nullptr);

    ArchiveProgressView* progressView() const { return m_view; }
    QPushButton* backupButton() const { return confirmButton(); }

    void btnBackupClick();

private:
    TDm& m_dm;
    ArchiveProgressView* m_view = nullptr;
};
