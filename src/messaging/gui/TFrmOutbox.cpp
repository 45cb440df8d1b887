/*
 * Shows the outbox as a list window in two modes: the pending messages, or the history of a date
 * range. Both are read through Outbox into OutboxListModel by reload(). The tools and the grid
 * actions lead to editing through TFrmOutboxEdit, cancelling, sending now through OutboxSending,
 * and exporting. When OutboxSending finishes, the change is announced and the list reloaded,
 * keeping the selected message. The outcome and the skipped customers then appear in the result
 * label.
 */
#include "TFrmOutbox.h"

#include "TFrmOutboxEdit.h"
#include "common/Clock.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "messaging/OutboxListModel.h"
#include "messaging/OutboxSending.h"
#include "output/gui/GridExportDialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The name of the section under which the grid layout is kept.
const QString layoutSection = QStringLiteral("OUTBOXGRID");
// Period bounds are given to Outbox::history as zero-padded year-month-day text.
const QString dayFormat = QStringLiteral("yyyy-MM-dd");

// With no skipped reminders this returns an empty string, so the label holds only the outcome text
// and a newline.
QString skippedText(const QList<SkippedReminder>& skipped)
{
    QStringList lines;
    for (const SkippedReminder& s : skipped)
        lines << QStringLiteral("%1 %2 (%3): %4").arg(s.Kind, s.Name, s.Channel, s.reason);
    return lines.isEmpty() ? QString() : QStringLiteral("보내지 않은 고객\n") + lines.join(QLatin1Char('\n'));
}

} // namespace

TFrmOutbox::TFrmOutbox(TDm& dm, const QString& programFolder, QWidget* parent)
    : ListWindow(QStringLiteral("발송함"), programFolder, parent)
    , m_dm(dm)
{
    m_list = new OutboxListModel(this);
    m_sending = new OutboxSending(dm.database().connectionName(), programFolder, this);
    // Only "대기", "내역" and "지금 발송" bind a key here. The grid actions passed to setGridModel call
    // the same edit and cancel methods and reject.
    addTools({
        {QStringLiteral("대기"), QStringLiteral("보낼 메세지를 봅니다.\r\n단축키 : F2"),
         QStringLiteral("btnQueue"), [this] { showQueue(); }, true, QKeySequence(Qt::Key_F2)},
        {QStringLiteral("내역"), QStringLiteral("기간의 발송 내역과 결과를 봅니다.\r\n단축키 : F3"),
         QStringLiteral("btnHistory"), [this] { showHistory(); }, true, QKeySequence(Qt::Key_F3)},
        {QStringLiteral("수정"), QStringLiteral("선택한 메세지의 내용을 고칩니다.\r\n단축키 : ENTER"),
         QStringLiteral("btnEdit"), [this] { btnEditClick(); }},
        {QStringLiteral("취소"), QStringLiteral("선택한 메세지를 보내지 않습니다.\r\n단축키 : DELETE"),
         QStringLiteral("btnCancelMessage"), [this] { btnCancelClick(); }},
        {QStringLiteral("지금 발송"), QStringLiteral("보낼 때가 된 메세지를 지금 보냅니다.\r\n단축키 : F8"),
         QStringLiteral("btnSendNow"), [this] { btnSendClick(); }, true, QKeySequence(Qt::Key_F8)},
        {QStringLiteral("저장"), QStringLiteral("목록을 파일로 저장합니다."), QStringLiteral("btnSave"),
         [this] { btnSaveClick(); }},
        {QStringLiteral("닫기"),
         QStringLiteral("화면을 닫습니다.\r\n단축키 : ESC"),
         QStringLiteral("btnClose"),
         {}},
    });
    const QDate today = Clock::today();
    // The period starts and ends today, and changing it switches the window to history.
    addPeriodBar(today, today, [this] { showHistory(); });
    grid()->setObjectName(QStringLiteral("gridOutbox"));
    setGridModel(m_list, OutboxListModel::fieldNames(), layoutSection,
                 {{}, [this] { btnEditClick(); }, [this] { btnCancelClick(); }, {}, [this] { reject(); }});
    grid()->horizontalHeader()->setStretchLastSection(true);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("lblResult"));
    m_result->setWordWrap(true);
    body()->addWidget(m_result);
    // reload(currentNum(), 0) keeps the selected message if it is still listed, and otherwise
    // falls back to row 0.
    connect(m_sending, &OutboxSending::finished, this, [this](const OutboxSending::Outcome& outcome) {
        m_dm.announceChange({QStringLiteral("Outbox")});
        reload(currentNum(), 0);
        m_result->setText(outcome.text() + QLatin1Char('\n') + skippedText(outcome.queued.skipped));
        if (!outcome.status)
            Dialogs::instance().error(this, outcome.status.error());
    });
    // The window opens on the pending queue.
    showQueue();
    resize(1000, 560);
}

bool TFrmOutbox::isSending() const
{
    return m_sending->isSending();
}

// Switching mode reloads with no message to find, so the selection falls back to row 0.
void TFrmOutbox::showQueue()
{
    m_history = false;
    reload(0, 0);
}

void TFrmOutbox::showHistory()
{
    m_history = true;
    reload(0, 0);
}

void TFrmOutbox::reload(qint64 num, int fallbackRow)
{
    Outbox outbox(m_dm.database());
    const Result<QList<OutboxMessage>> rows = m_history
        ? outbox.history(startDateEdit()->date().toString(dayFormat),
                         endDateEdit()->date().toString(dayFormat))
        : outbox.pending();
    // On a read error the message is shown and the list is emptied, rather than keeping the rows
    // of the other mode.
    if (!rows)
        Dialogs::instance().error(this, rows.error());
    m_list->setRows(rows ? *rows : QList<OutboxMessage>());
    setWindowTitle(m_history ? QStringLiteral("발송함 - 발송 내역") : QStringLiteral("발송함 - 보낼 메세지"));
    showCount(m_list->rowCount());
    // When num is 0 the model is not searched and -1 is passed. fallbackRow is the row used as the
    // second choice.
    selectRow(num ? m_list->rowOf(num) : -1, fallbackRow);
}

qint64 TFrmOutbox::currentNum() const
{
    const QModelIndex current = grid()->currentIndex();
    // 0 means no selection. The row check guards against a current index past the model's rows.
    return current.isValid() && current.row() < m_list->rowCount() ? m_list->at(current.row()).Num : 0;
}

void TFrmOutbox::btnEditClick()
{
    const qint64 num = currentNum();
    if (num == 0)
        return;
    const OutboxMessage& shown = m_list->at(grid()->currentIndex().row());
    // Only waiting messages can be changed, because the rest have been sent or settled.
    if (shown.State != OutboxState::waiting) {
        Dialogs::instance().error(this, QStringLiteral("대기 중인 메세지만 고치거나 취소할 수 있습니다."));
        return;
    }
    TFrmOutboxEdit edit(shown.Name + QStringLiteral("  ") + shown.Address, shown.Body, this);
    if (edit.exec() != QDialog::Accepted)
        return;
    // The list is reloaded even when the change fails, so it always shows what is stored.
    const Status changed = Outbox(m_dm.database()).editBody(num, edit.text());
    if (!changed)
        Dialogs::instance().error(this, changed.error());
    reload(num, grid()->currentIndex().row());
}

void TFrmOutbox::btnCancelClick()
{
    const qint64 num = currentNum();
    if (num == 0 || !Dialogs::instance().askYesNo(this, QStringLiteral("선택한 메세지를 보내지 않겠습니까?")))
        return;
    // The row is taken before the reload, so when a cancelled message drops out of the pending
    // list the cursor stays at the same position.
    const int row = grid()->currentIndex().row();
    const Status cancelled = Outbox(m_dm.database()).cancel(num);
    if (!cancelled)
        Dialogs::instance().error(this, cancelled.error());
    reload(num, row);
}

void TFrmOutbox::btnSendClick()
{
    // The label changes only when sendNow reports that sending has started.
    if (m_sending->sendNow())
        m_result->setText(QStringLiteral("보내는 중입니다..."));
}

void TFrmOutbox::btnSaveClick()
{
    GridExportDialog::run(this, *grid(), QStringLiteral("발송함"));
}
