#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

class QLabel;

// "출퇴근 시간 체크": the greeting at a check-in or check-out, without a
// title bar, in the middle of the screen: the name with " 님", the moment,
// the greeting and a countdown. It closes by itself after three seconds or
// when the countdown is clicked.
class TFrmCheckMessage : public QDialog
{
    Q_OBJECT

public:
    static constexpr int shownSeconds = 3;

    TFrmCheckMessage(const QString& name, const QString& moment, const QString& greeting,
                     QWidget* parent = nullptr);

    QLabel* countdownLabel() const { return m_lblCountdown; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();

    QLabel* m_lblCountdown = nullptr;
    QElapsedTimer m_shownFor;
    QTimer m_ticker;
};
