#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

class DataGrid;
class DetailPanel;
class QLCDNumber;
class QPushButton;
class TDm;

// "근태 관리": the running clock, the designers (those clocked in drawn in
// blue) beside the current designer's details, and below the current
// designer's attendance rows, newest first. "출근" and "퇴근" act on the
// current designer; "출력" opens the report chooser. Opening the screen
// starts setting the computer's clock from the time server, in the
// background: `startClockSync` starts it, owned by the object it is given.
class TFrmCheck : public QDialog
{
    Q_OBJECT

public:
    using ClockSyncStart = std::function<void(QObject* owner)>;

    TFrmCheck(TDm& dm, const ClockSyncStart& startClockSync, QWidget* parent = nullptr);

    DataGrid* designerGrid() const { return m_gridDamdang; }
    DataGrid* attendanceGrid() const { return m_gridWorktime; }
    QPushButton* checkInButton() const { return m_btnIn; }
    QPushButton* checkOutButton() const { return m_btnOut; }
    QPushButton* printButton() const { return m_btnPrint; }
    QLCDNumber* clockDisplay() const { return m_clock; }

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
    void repaintDesigners();

    TDm& m_dm;
    QLCDNumber* m_clock = nullptr;
    QTimer m_clockTimer;
    QPushButton* m_btnIn = nullptr;
    QPushButton* m_btnOut = nullptr;
    QPushButton* m_btnPrint = nullptr;
    DataGrid* m_gridDamdang = nullptr;
    DataGrid* m_gridWorktime = nullptr;
    DetailPanel* m_details = nullptr;
};
