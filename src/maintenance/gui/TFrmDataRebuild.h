#pragma once

#include <QDialog>
#include <functional>

class QProgressBar;
class QPushButton;
class TDm;

// "자료 정리": checks the database and rebuilds the main tables' indexes
// when "정리" is pressed, with one progress bar.
class TFrmDataRebuild : public QDialog
{
    Q_OBJECT

public:
    // `tablesReopened` runs after the data module's tables are open again.
    TFrmDataRebuild(TDm& dm, QWidget* parent = nullptr, std::function<void()> tablesReopened = {});

    QProgressBar* progressBar() const { return m_progressBar; }
    QPushButton* rebuildButton() const { return m_btnRebuild; }

    void btnRebuildClick();

protected:
    void reject() override;

private:
    TDm& m_dm;
    std::function<void()> m_tablesReopened;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_btnRebuild = nullptr;
    QPushButton* m_btnClose = nullptr;
    bool m_working = false;
};
