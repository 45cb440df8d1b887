#pragma once

#include <QDialog>

class ArchiveProgressView;
class QPushButton;
class TDm;

// "자료백업": packs the data folder into a dated archive in the backup folder
// when "백업" is pressed, with the progress of every file.
class TFrmBackup : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmBackup(TDm& dm, QWidget* parent = nullptr);

    ArchiveProgressView* progressView() const { return m_view; }
    QPushButton* backupButton() const { return m_btnBackup; }
    bool isWorking() const { return m_working; }

    void btnBackupClick();

protected:
    void reject() override;

private:
    TDm& m_dm;
    ArchiveProgressView* m_view = nullptr;
    QPushButton* m_btnBackup = nullptr;
    QPushButton* m_btnClose = nullptr;
    bool m_working = false;
};
