#pragma once

#include "common/Result.h"

#include <QDialog>

class LeapMonthBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TDm;

// "생일 /기념일 정리": recomputes this year's birthdays and anniversaries of
// every customer and family member ("정리"), with a progress bar. The grids
// of the data module show the new dates afterwards. Its "생일 계산" part
// reads a typed date in the other calendar as it is typed: by the official
// table, and by the astronomical model too where that reads it otherwise.
class TFrmBirthDayCalcu : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmBirthDayCalcu(TDm& dm, QWidget* parent = nullptr);

    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* runButton() const { return m_btnRun; }
    QPushButton* closeButton() const { return m_btnClose; }
    QLineEdit* dateEdit() const { return m_edtDate; }
    QComboBox* calendarList() const { return m_cmbCalendar; }
    LeapMonthBox* leapBox() const { return m_chkLeap; }
    // The reading lines; the second is empty when both ways agree.
    QString officialReading() const;
    QString astronomicalReading() const;

    // Closing is refused while the command runs (off the window's thread).
    void reject() override;
    bool isRunning() const { return m_running; }

private:
    void btnRunClick();
    void showProgress(int rowNumber, int customerCount);
    void runEnded(const Status& status);
    QLayout* createCalculator();
    void showReading();

    TDm& m_dm;
    bool m_running = false;

    QLabel* m_lblText = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_btnRun = nullptr;
    QPushButton* m_btnClose = nullptr;
    QLineEdit* m_edtDate = nullptr;
    QComboBox* m_cmbCalendar = nullptr;
    LeapMonthBox* m_chkLeap = nullptr;
    QLabel* m_lblOfficial = nullptr;
    QLabel* m_lblAstronomical = nullptr;
};
