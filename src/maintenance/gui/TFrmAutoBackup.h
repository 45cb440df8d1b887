#pragma once

#include "maintenance/DataArchive.h"

#include <QDialog>

class ArchiveProgressView;
class QPushButton;
class TDm;

// "자료 백업": the automatic backup at closing. It starts as soon as it is
// shown; "종료" closes it once the archive is done, and the program's
// closing goes on.
class TFrmAutoBackup : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmAutoBackup(TDm& dm, QWidget* parent = nullptr);

    ArchiveProgressView* progressView() const { return m_view; }
    QPushButton* closeButton() const { return m_btnClose; }
    bool isFinished() const { return m_finished; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void runBackup();
    void backupEnded(const Result<DataArchiveResult>& made);

    TDm& m_dm;
    ArchiveProgressView* m_view = nullptr;
    QPushButton* m_btnClose = nullptr;
    bool m_started = false;
    bool m_finished = false;
};
