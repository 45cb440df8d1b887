#pragma once

#include <QDialog>
#include <functional>

class QLayout;
class QPushButton;

// The frame of the maintenance windows that start their work with a button:
// the content above the work's button and "닫기". While the work runs both
// buttons are disabled, the cursor is the hourglass and the window does not
// close (Esc included); afterwards the work's button has the focus again.
class MaintenanceDialog : public QDialog
{
    Q_OBJECT

public:
    QPushButton* confirmButton() const { return m_btnConfirm; }
    QPushButton* closeButton() const { return m_btnClose; }
    bool isWorking() const { return m_working; }

protected:
    MaintenanceDialog(const QString& title, QWidget* parent);

    // Enter on a focused button presses it; the work's button starts with the focus.
    void addButtons(QLayout* content, const QString& confirmText, const QString& confirmName,
                    const std::function<void()>& work);
    void setWorking(bool working);
    void reject() override;

private:
    QPushButton* m_btnConfirm = nullptr;
    QPushButton* m_btnClose = nullptr;
    bool m_working = false;
};
