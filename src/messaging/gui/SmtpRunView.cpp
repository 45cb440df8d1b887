/*
 * Shows a running mailing from the signals of an SmtpSender: a table with one row per connection
 * index, the protocol log, and the addresses still queued with their count. follow connects the
 * signals once, in the constructor. Connection signals write their cells at once, while log lines
 * are gathered in m_pendingLog and written out together with the queue every 100 ms. Progress is
 * asked of the sender every second. The caller is expected to use showQueue and prepare first,
 * then startFollowing, and stop at the end, which halts both timers and draws one last time.
 */
#include "SmtpRunView.h"

#include "TickedRecipientGrid.h"
#include "common/ErrorDetails.h"
#include "messaging/SmtpSender.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The protocol log keeps about the last 200 lines.
constexpr int logLines = 201;

// Read-only and without focus, so the box only displays text and Tab passes over it.
QPlainTextEdit* view(QWidget* parent, const QString& name)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

SmtpRunView::SmtpRunView(SmtpSender& sender, QListWidget* sent, QListWidget* failed, QWidget* parent)
    : QWidget(parent)
    , m_sender(sender)
{
    const QStringList headings = {QStringLiteral("Email Address"), QStringLiteral("Error Notes"),
                                  QStringLiteral("no"), QStringLiteral("Tick")};
    // The table starts with no rows; prepare sizes it, and setConnectionCell adds rows when the
    // sender reports a higher index.
    m_connections = new QTableWidget(0, int(headings.size()), this);
    m_connections->setObjectName(QStringLiteral("grdConnections"));
    m_connections->setHorizontalHeaderLabels(headings);
    m_connections->verticalHeader()->hide();
    m_connections->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_connections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_connections->setFocusPolicy(Qt::NoFocus);
    m_connections->horizontalHeader()->setSectionResizeMode(AddressColumn, QHeaderView::Stretch);
    m_log = view(this, QStringLiteral("memLog"));
    // The widget drops its oldest lines beyond logLines, so the log stays bounded however long the
    // mailing runs.
    m_log->setMaximumBlockCount(logLines);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_queue = view(this, QStringLiteral("memQueue"));
    m_queue->setMaximumWidth(240);
    m_queueCount = new QLabel(this);

    auto* logColumn = new QVBoxLayout;
    // The table and the log share the left column in the ratio 3 to 2, and the queue column on the
    // right is capped at 240 pixels wide.
    logColumn->addWidget(m_connections, 3);
    logColumn->addWidget(m_log, 2);
    auto* queueColumn = new QVBoxLayout;
    queueColumn->addWidget(m_queueCount);
    queueColumn->addWidget(m_queue);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(logColumn, 1);
    layout->addLayout(queueColumn);

    // Progress is polled once a second, and the log and queue are redrawn every 100 ms; neither
    // timer runs until startFollowing.
    m_progressTimer.setInterval(1000);
    connect(&m_progressTimer, &QTimer::timeout, this, &SmtpRunView::showProgress);
    m_viewTimer.setInterval(100);
    connect(&m_viewTimer, &QTimer::timeout, this, &SmtpRunView::showLogAndQueue);
    // The sent and failed lists are not stored; only the lambdas in follow capture them.
    follow(sent, failed);
}

void SmtpRunView::follow(QListWidget* sent, QListWidget* failed)
{
    connect(&m_sender, &SmtpSender::ConnectionStarted, this, [this](int i, const QString& address) {
        // An address item exists only if this row was used before, because ConnectionIdle blanks
        // the text but keeps the item. So a row's first start shows "nil" and every later start on
        // it shows ">".
        const bool handedOn = m_connections->item(i, AddressColumn) != nullptr;
        setConnectionCell(i, AddressColumn, address);
        setConnectionCell(i, StatusColumn, QStringLiteral("Connecting..."));
        setConnectionCell(i, NoColumn, handedOn ? QStringLiteral(">") : QStringLiteral("nil"));
        // The tick shows 0 until the next progress poll writes the real value.
        setConnectionCell(i, TickColumn, QStringLiteral("0"));
        ++m_queueNext; // the queue hands out its first line each time
    });
    connect(&m_sender, &SmtpSender::ConnectionIdle, this, [this](int i) {
        // Only the text is cleared; the items stay, and that is how a later start on this row is
        // recognised as handed on.
        setConnectionCell(i, AddressColumn, QString());
        setConnectionCell(i, StatusColumn, QString());
    });
    // Three signals carrying only the connection index, each mapped to a fixed status text. The
    // lambda copies the text, since the list is gone once follow returns.
    const QList<std::pair<void (SmtpSender::*)(int), QString>> states{
        {&SmtpSender::EmailConnected, QStringLiteral("Connected!!")},
        {&SmtpSender::EmailMailFrom, QStringLiteral("MailFrom OK!!")},
        {&SmtpSender::EMailValid, QStringLiteral("Email Valid!!")},
    };
    for (const auto& [signal, text] : states)
        connect(&m_sender, signal, this, [this, text](int i) { setConnectionCell(i, StatusColumn, text); });
    connect(&m_sender, &SmtpSender::EmailSent, this, [this, sent](int i, const QString& address) {
        setConnectionCell(i, StatusColumn, QStringLiteral("Email Send......."));
        sent->addItem(address);
    });
    connect(&m_sender, &SmtpSender::EMailProcessed, this,
            [this, failed](int i, int rcIndex, int, int err, const QString& address, const QString& text) {
                // Only a positive error code counts as a failure; zero or a negative value leaves
                // the row and the failed list untouched.
                if (err <= 0)
                    return;
                setConnectionCell(i, NoColumn, QString::number(rcIndex));
                failed->addItem(address + QLatin1Char('[') + QString::number(err) + QLatin1Char('-')
                                + ErrorDetails::sentence(text) + QLatin1Char(']'));
            });
    connect(&m_sender, &SmtpSender::SendRetry, this, [this](int i, const QString& kind) {
        // A retry reported for a row with no address, or one blanked by ConnectionIdle, is not
        // shown.
        if (!m_connections->item(i, AddressColumn) || m_connections->item(i, AddressColumn)->text().isEmpty())
            return;
        setConnectionCell(i, StatusColumn,
                          kind == QLatin1String("MX") ? QStringLiteral("Retrying next MX")
                                                      : QStringLiteral("Normal Resending"));
    });
    connect(&m_sender, &SmtpSender::DisplayMsg, this, [this](int, const QString& line) {
        m_pendingLog << line;
        // Lines are only gathered here and reach the widget on the next redraw. Without the timers
        // running, the buffer still keeps just its newest logLines lines.
        if (m_pendingLog.size() > logLines)
            m_pendingLog.removeFirst();
    });
}

void SmtpRunView::showQueue(const QStringList& addresses)
{
    // A new queue starts with nothing handed out and is drawn at once, without waiting for the
    // timer.
    m_queued = addresses;
    m_queueNext = 0;
    showLogAndQueue();
}

void SmtpRunView::prepare(const QStringList& addresses)
{
    // Emptying the table first removes the old items, so each connection of the new mailing shows
    // "nil" again on its first start.
    m_connections->setRowCount(0);
    // For example, 3 addresses give 3 rows even when the sender allows more connections.
    m_connections->setRowCount(int(std::min<qsizetype>(SmtpSender::maxConnections, addresses.size())));
}

void SmtpRunView::clearStates()
{
    // Only the state column is blanked; addresses and ticks stay as they were.
    for (int row = 0; row < m_connections->rowCount(); ++row)
        setConnectionCell(row, StatusColumn, QString());
}

void SmtpRunView::setConnectionCell(int index, int column, const QString& text)
{
    // For example, index 5 reported on a 3-row table grows it to 6 rows.
    if (index >= m_connections->rowCount())
        m_connections->setRowCount(index + 1);
    // An existing item is reused, so that the check in the ConnectionStarted handler keeps seeing
    // it.
    if (QTableWidgetItem* item = m_connections->item(index, column))
        item->setText(text);
    else
        m_connections->setItem(index, column, TickedRecipientGrid::cell(text));
}

void SmtpRunView::startFollowing()
{
    m_progressTimer.start();
    m_viewTimer.start();
}

void SmtpRunView::stop()
{
    m_progressTimer.stop();
    m_viewTimer.stop();
    // Drawn once more after the timers stop, so the final progress, the last log lines and the
    // queue are not lost.
    showProgress();
    showLogAndQueue();
}

void SmtpRunView::showProgress()
{
    for (int row = 0; row < m_connections->rowCount(); ++row)
        setConnectionCell(row, TickColumn, QString::number(m_sender.progress(row)));
}

void SmtpRunView::showLogAndQueue()
{
    if (!m_pendingLog.isEmpty()) {
        m_log->appendPlainText(m_pendingLog.join(QLatin1Char('\n')));
        m_pendingLog.clear();
    }
    // The view shows the next hundred addresses of the queue.
    const qsizetype left = std::max<qsizetype>(0, m_queued.size() - m_queueNext);
    m_queue->setPlainText(m_queued.mid(m_queueNext, 100).join(QLatin1Char('\n')));
    // %L1 writes the count with the locale's digit grouping.
    m_queueCount->setText(QStringLiteral("대기 : %L1").arg(left));
}
