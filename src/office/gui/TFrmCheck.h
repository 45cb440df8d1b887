#pragma once

#include <QDialog>
#include <QTimer>

class DataGrid;
class DetailPanel;
class QLCDNumber;
class QPushButton;
class TDm;
class TimeServerSync;

// "근태 관리": the running clock, the designers (those clocked in drawn in
// blue) beside the current designer's details, and below the current
// designer's attendance rows, newest first. "출근" and "퇴근" act on the
// current designer; "출력" opens the report chooser. Opening the screen
// sets the computer's clock from the time server in the background.
class TFrmCheck : public QDialog
{
    Q_OBJECT

public:
    TFrmCheck(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);

    DataGrid* designerGrid() const { return m_gridDamdang; }
    DataGrid* attendanceGrid() const { return m_gridWorktime; }
    QPushButton* checkInButton() const { return m_btnIn; }
    QPushButton* checkOutButton() const { return m_btnOut; }
    QPushButton* printButton() const { return m_btnPrint; }
    QLCDNumber* clockDisplay() const { return m_clock; }
    TimeServerSync* clockSync() const { return m_clockSync; }

    void btnInClick();
    void btnOutClick();
    void btnPrintClick();

private:
    void showCurrentDesigner();
    void showTime();
    qint64 currentNo() const;
    QString currentName() const;
    void greet(const QString& greeting);
    void enterMissingTime(qint64 designerNo);
    void announce();

    TDm& m_dm;
    TimeServerSync* m_clockSync = nullptr;
    QLCDNumber* m_clock = nullptr;
    QTimer m_clockTimer;
    QPushButton* m_btnIn = nullptr;
    QPushButton* m_btnOut = nullptr;
    QPushButton* m_btnPrint = nullptr;
    DataGrid* m_gridDamdang = nullptr;
    DataGrid* m_gridWorktime = nullptr;
    DetailPanel* m_details = nullptr;
};
