#pragma once

#include "MaintenanceDialog.h"
#include "common/Result.h"

class QProgressBar;
class TDm;

// "자료 정리": checks the database and rebuilds the main tables' indexes
// when "정리" is pressed, with one progress bar.
class TFrmDataRebuild : public MaintenanceDialog
{
    Q_OBJECT

public:
    // `tablesReopened` runs after the data module's tables are open again.
    TFrmDataRebuild(TDm& dm, QWidget* parent = nullptr, std::function<void()> tablesReopened = {});

    QProgressBar* progressBar() const { return m_progressBar; }
    QPushButton* rebuildButton() const { return confirmButton(); }

    void btnRebuildClick();

private:
    void rebuildEnded(const Status& rebuilt);

    TDm& m_dm;
    std::function<void()> m_tablesReopened;
    QProgressBar* m_progressBar = nullptr;
};
