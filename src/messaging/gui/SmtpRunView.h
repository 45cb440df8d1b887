#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;
class SmtpSender;

// A mailing as it goes: each connection's address, state and progress, the
// protocol log (its last 200 lines) and the addresses still queued; the
// sent and failed addresses go into the lists given.
class SmtpRunView : public QWidget
{
    Q_OBJECT

public:
    SmtpRunView(SmtpSender& sender, QListWidget* sent, QListWidget* failed, QWidget* parent);

    // A mailing to `addresses` is about to start (or was refused): the queue shows them.
    void showQueue(const QStringList& addresses);
    // The connections' rows for a mailing to `addresses`.
    void prepare(const QStringList& addresses);
    // The mailing started: progress and log are shown as they come.
    void startFollowing();
    // The user stopped the mailing: the states are cleared.
    void clearStates();
    // The mailing ended: the last progress, log lines and queue are shown.
    void stop();

    QTableWidget* connectionGrid() const { return m_connections; }
    QPlainTextEdit* protocolLog() const { return m_log; }
    QPlainTextEdit* queueView() const { return m_queue; }

private:
    // Connection list columns.
    enum Column
    {
        AddressColumn,
        StatusColumn,
        NoColumn,
        TickColumn
    };

    void follow(QListWidget* sent, QListWidget* failed);
    void setConnectionCell(int index, int column, const QString& text);
    void showProgress();
    // The protocol log and the queue are redrawn ten times a second, not at every line.
    void showLogAndQueue();

    SmtpSender& m_sender;
    QTimer m_progressTimer;
    QTimer m_viewTimer;
    QStringList m_pendingLog;
    QStringList m_queued;
    qsizetype m_queueNext = 0;
    QTableWidget* m_connections = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPlainTextEdit* m_queue = nullptr;
    QLabel* m_queueCount = nullptr;
};
