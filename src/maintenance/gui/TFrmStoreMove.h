#pragma once

#include "MaintenanceDialog.h"
#include "common/Result.h"
#include "maintenance/StoreCopy.h"

class BackgroundJob;
class QLabel;
class QLineEdit;
class QProgressBar;
class TDm;

// "자료 이전": copies the whole store into an empty PostgreSQL database or
// an empty folder's new SQLite file, with a progress bar; "중지" or Esc
// cuts the copy off and leaves the target as it was.
class TFrmStoreMove : public MaintenanceDialog
{
    Q_OBJECT

public:
    explicit TFrmStoreMove(TDm& dm, QWidget* parent = nullptr);

    QLineEdit* targetEdit() const { return m_edTarget; }
    QProgressBar* progressBar() const { return m_progressBar; }
    QPushButton* stopButton() const { return m_btnStop; }
    QPushButton* moveButton() const { return confirmButton(); }

    void btnMoveClick();

protected:
    void reject() override;

private:
    void showProgress(int value, int maximum, const QString& table);
    void moveEnded(const Result<StoreCopyResult>& copied, const QString& target);
    void stop();

    TDm& m_dm;
    QLineEdit* m_edTarget = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_lblStatus = nullptr;
    QPushButton* m_btnStop = nullptr;
    BackgroundJob* m_job = nullptr;
};
