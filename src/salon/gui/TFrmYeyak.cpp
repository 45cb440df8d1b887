/*
 * Lists the bookings of a chosen period in a grid and handles adding, editing and deleting through
 * TFrmYeyakInput. Each of these is followed by reload, which queries Reservations again, marks the
 * bookings the outbox has reminded and reselects a row. A booking is tracked by its counter No
 * rather than by its row, so after a change the same booking stays current wherever the new query
 * puts it; when it is gone, the old row position is used instead. Export, printing and the
 * messaging commands read the grid or the period bar, and closing empties the model.
 */
#include "TFrmYeyak.h"

#include "TFrmYeyakInput.h"
#include "common/Clock.h"
#include "common/DateText.h"
#include "common/gui/DayEdit.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "messaging/Outbox.h"
#include "office/Designers.h"
#include "output/gui/GridExportDialog.h"
#include "output/gui/ReportPreview.h"
#include "salon/ReservationListModel.h"
#include "salon/Reservations.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace {

// Key under which the grid's column layout is kept, passed to setGridModel.
const QString layoutSection = QStringLiteral("YEYAK");
// The period bounds go to Reservations::list as day text in this form.
const QString dayFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

TFrmYeyak::TFrmYeyak(TDm& dm, const QString& programFolder, QWidget* parent)
    : ListWindow(QStringLiteral("예약"), programFolder, parent)
    , m_dm(dm)
{
    m_list = new ReservationListModel(this);
    addTools({
        {QStringLiteral("검색"), QStringLiteral("예약 내역을 검색합니다."), QStringLiteral("btnSearch"),
         [this] { btnSearchClick(); }},
        {QStringLiteral("추가"), QStringLiteral("예약을 추가합니다.\r\n단축키 : INSERT"),
         QStringLiteral("btnInsert"), [this] { btnInsertClick(); }},
        {QStringLiteral("수정"), QStringLiteral("선택한 예약을 수정합니다.\r\n단축키 : ENTER"),
         QStringLiteral("btnEdit"), [this] { btnEditClick(); }},
        {QStringLiteral("삭제"), QStringLiteral("선택한 예약을 삭제합니다.\r\n단축키 : DELETE"),
         QStringLiteral("btnDelete"), [this] { btnDeleteClick(); }},
        {QStringLiteral("메세지"), QStringLiteral("예약자에게 문자를 보냅니다."),
         QStringLiteral("btnMessage"), [this] { runMessaging(CommandIds::smsToReservations); },
         CommandTable::instance().has(CommandIds::smsToReservations), QKeySequence(Qt::ALT | Qt::Key_M)},
        {QStringLiteral("저장"), QStringLiteral("목록을 파일로 저장합니다."), QStringLiteral("btnSave"),
         [this] { btnSaveClick(); }},
        {QStringLiteral("출력"), QStringLiteral("목록을 인쇄합니다."), QStringLiteral("btnPrint"),
         [this] { btnPrintClick(); }},
        {QStringLiteral("닫기"),
         QStringLiteral("화면을 닫습니다.\r\n단축키 : ESC"),
         QStringLiteral("btnClose"),
         {}},
    });
    // Both ends of the period start on the same day, so the first search shows only today's
    // bookings.
    const QDate today = Clock::today();
    addPeriodBar(today, today, [this] { btnSearchClick(); });
    grid()->setObjectName(QStringLiteral("gridYeyak"));
    grid()->horizontalHeader()->setDefaultSectionSize(110);
    // The handler list wires the grid's keys to the same actions as the toolbar; the empty entry
    // leaves that key without a handler.
    setGridModel(m_list, m_list->fieldNames(), layoutSection,
                 {[this] { btnInsertClick(); },
                  [this] { btnEditClick(); },
                  [this] { btnDeleteClick(); },
                  {},
                  [this] { reject(); }});
    // Columns without a caption stay in the model but are hidden from the grid.
    for (int column = 0; column < m_list->columnCount(); ++column)
        grid()->setColumnHidden(column, !m_list->hasCaption(column));
    // At this point there is no current index, so currentNo is 0 and reload falls back to row 0.
    btnSearchClick();
    buildPopup();
    maximise();
}

void TFrmYeyak::buildPopup()
{
    m_popup = new QMenu(this);
    QAction* xroshot = m_popup->addAction(QStringLiteral("크로샷 문자 보내기"));
    // An unregistered command leaves the entry in the menu, but greyed out.
    xroshot->setEnabled(CommandTable::instance().has(CommandIds::xroshot));
    connect(xroshot, &QAction::triggered, this, [this] { runMessaging(CommandIds::xroshot); });
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested point is in viewport coordinates, so it is mapped from the
    // viewport and not from the grid.
    connect(grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(grid()->viewport()->mapToGlobal(at)); });
}

void TFrmYeyak::runMessaging(const QString& command)
{
    // The messaging screens get the book's period.
    CommandContext context(m_dm);
    context.owner = this;
    context.programFolder = programFolder();
    context.periodStart = startDateEdit()->date();
    context.periodEnd = endDateEdit()->date();
    CommandTable::instance().run(command, context);
}

bool TFrmYeyak::hasRows() const
{
    return m_list->rowCount() > 0;
}

qint64 TFrmYeyak::currentNo() const
{
    const QModelIndex current = grid()->currentIndex();
    // 0 stands for no booking, which reload reads as "select by position only".
    return current.isValid() ? m_list->at(current.row()).No : 0;
}

void TFrmYeyak::btnSearchClick()
{
    // Keeps the current booking selected across the new query by its counter, falling back to row
    // 0.
    reload(currentNo(), 0);
}

void TFrmYeyak::reload(qint64 no, int fallbackRow)
{
    const Result<QList<Reservation>> rows
        = Reservations(m_dm.database())
              .list(startDateEdit()->date().toString(dayFormat), endDateEdit()->date().toString(dayFormat));
    // A failed query is reported and the grid is emptied rather than left showing the old rows.
    if (!rows)
        Dialogs::instance().error(this, rows.error());
    m_list->setRows(rows ? *rows : QList<Reservation>());
    const Result<QSet<qint64>> reminded = Outbox(m_dm.database()).remindedReservations();
    // A failed outbox read only loses the reminder marks, and does so silently.
    m_list->setReminded(reminded ? *reminded : QSet<qint64>());
    showCount(m_list->rowCount());
    int target = -1;
    // The loop does not run when no is 0; if the counter occurs more than once, the last matching
    // row wins.
    for (int row = 0; no != 0 && row < m_list->rowCount(); ++row)
        if (m_list->at(row).No == no)
            target = row;
    // target stays -1 when the counter is not found, so fallbackRow decides.
    selectRow(target, fallbackRow);
}

void TFrmYeyak::btnInsertClick()
{
    const Result<QStringList> designers = Designers(m_dm.database()).names();
    // The new booking is dated today; a failed designer query only leaves the designer list empty.
    TFrmYeyakInput input(m_dm, Reservations::newReservation(Clock::today()),
                         designers ? *designers : QStringList(), this);
    // Only on acceptance: input.reservation() then holds the counter that save returned, so the
    // new booking becomes current.
    if (input.exec() == QDialog::Accepted)
        reload(input.reservation().No, grid()->currentIndex().row());
    grid()->setFocus();
}

void TFrmYeyak::btnEditClick()
{
    if (!hasRows())
        return;
    // The booking is read from the database by its counter, so the dialog starts from the stored
    // values and not from the grid row.
    const Result<std::optional<Reservation>> found = Reservations(m_dm.database()).find(currentNo());
    if (!found) {
        Dialogs::instance().error(this, found.error());
        return;
    }
    // The booking is no longer stored, so there is nothing to edit and no message is shown.
    if (!found->has_value())
        return;
    const Result<QStringList> designers = Designers(m_dm.database()).names();
    TFrmYeyakInput input(m_dm, **found, designers ? *designers : QStringList(), this);
    // The position is taken before the dialog runs and serves as reload's fallback.
    const int row = grid()->currentIndex().row();
    input.exec();
    // The reload runs on cancel too; reservation() then returns the booking as it was given, so
    // the same counter is reselected.
    reload(input.reservation().No, row);
    grid()->setFocus();
}

void TFrmYeyak::btnDeleteClick()
{
    if (!hasRows())
        return;
    if (!Dialogs::instance().askYesNo(this, QStringLiteral("예약 내용을 삭제합니다.\r\r삭제할까요?")))
        return;
    const int row = grid()->currentIndex().row();
    const Status removed = Reservations(m_dm.database()).remove(currentNo());
    if (!removed)
        Dialogs::instance().error(this, removed.error());
    // After a delete there is no counter to find, so the cursor goes back to the same position.
    reload(0, row);
    grid()->setFocus();
}

void TFrmYeyak::btnSaveClick()
{
    GridExportDialog::run(this, *grid(), QStringLiteral("예약자 명단"));
    grid()->setFocus();
}

void TFrmYeyak::btnPrintClick()
{
    ReportPreview::showGrid(this, *grid(), QStringLiteral("예약자 명단"),
                            {QStringLiteral("출력일 : ") + FormatDay(Clock::today())});
    grid()->setFocus();
}

void TFrmYeyak::done(int result)
{
    ListWindow::done(result);
    // The model is cleared after ListWindow::done, so the rows are dropped once the window is
    // closed.
    m_list->clear();
}
