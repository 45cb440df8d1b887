#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class TDm;

// "생일 /기념일 정리": recomputes this year's birthdays and anniversaries of
// every customer and family member ("정리"), with a progress bar. The grids
// of the data module show the new dates afterwards.
class TFrmBirthDayCalcu : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmBirthDayCalcu(TDm& dm, QWidget* parent = nullptr);

    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* runButton() const { return m_btnRun; }
    QPushButton* closeButton() const { return m_btnClose; }

    // Closing is refused while the command runs.
    void reject() override;

private:
    void btnRunClick();
    void showProgress(int rowNumber, int customerCount);

    TDm& m_dm;
    bool m_running = false;
    qint64 m_lastRepaint = 0;

    QLabel* m_lblText = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_btnRun = nullptr;
    QPushButton* m_btnClose = nullptr;
};
