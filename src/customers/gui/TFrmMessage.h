#pragma once

#include "customers/EventDays.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TDm;

// The borderless greeting window: a picture, and under it the two greeting
// lines in green bold type beside a "닫기" button. A click on the picture,
// Esc or "닫기" closes it.
class TFrmMessage : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmMessage(const EventGreeting& greeting, QWidget* parent = nullptr);

    QLabel* pictureLabel() const { return m_picture; }
    QLabel* line1Label() const { return m_line1; }
    QLabel* line2Label() const { return m_line2; }
    QPushButton* closeButton() const { return m_btnClose; }

    // The greeting check before a treatment: shows the window modally when
    // the birthday or anniversary of customer `gono` is near today, and
    // returns when it is closed. Errors of the data store are shown.
    static void greetIfDue(QWidget* parent, TDm& dm, const QString& gono);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_picture = nullptr;
    QLabel* m_line1 = nullptr;
    QLabel* m_line2 = nullptr;
    QPushButton* m_btnClose = nullptr;
};
