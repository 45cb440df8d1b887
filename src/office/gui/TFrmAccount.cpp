/*
 * Runs the account book window: the rows between the period bar's two dates, their totals, and
 * tools for entry, edit, deletion, titles, balance rebuilding, printing, period deletion and
 * export. search reloads the rows from AccountBook, refreshes the income, expense and difference
 * labels and the count, then selects a row by its Num or a fallback position. Every tool that can
 * change the data ends by searching again. The rebuild runs as a background job on its own
 * connection and shares the progress bar with single-row deletion.
 */
#include "TFrmAccount.h"

#include "TFrmAcDelete.h"
#include "TFrmAccountEdit.h"
#include "TFrmAccountInPut.h"
#include "TFrmAccountPrint.h"
#include "TFrmGaejung.h"
#include "common/BackgroundJob.h"
#include "common/Clock.h"
#include "common/gui/DayEdit.h"
#include "common/gui/Dialogs.h"
#include "data/DisplayText.h"
#include "data/TDm.h"
#include "data/ThreadConnection.h"
#include "data/gui/DataGrid.h"
#include "office/AccountBook.h"
#include "office/AccountListModel.h"
#include "output/gui/GridExportDialog.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString title = QStringLiteral("금전출납부");

QString money(double value)
{
    return FormatNumber(value, DisplayFormat::Money);
}

} // namespace

TFrmAccount::TFrmAccount(TDm& dm, const QString& programFolder, QWidget* parent)
    : ListWindow(title, programFolder, parent)
    , m_dm(dm)
    , m_programFolder(programFolder)
    , m_list(new AccountListModel(this))
{
    // Wraps a member function into a ListTool; a null member gives an empty std::function, as the
    // close tool has.
    const auto entry
        = [this](const char* caption, const char* hint, const char* name, void (TFrmAccount::*run)()) {
              return ListTool{QString::fromUtf8(caption), QString::fromUtf8(hint), QLatin1String(name),
                              run ? std::function<void()>([this, run] { (this->*run)(); })
                                  : std::function<void()>()};
          };
    addTools({
        entry("검색", "기간의 출납 내역을 검색합니다.\r\n단축키 : F5", "btnSearch",
              &TFrmAccount::btnSearchClick),
        entry("추가", "출납 내용을 추가합니다.\r\n단축키 : INSERT", "btnInsert",
              &TFrmAccount::btnInsertClick),
        entry("수정", "선택한 출납 내용을 수정합니다.\r\n단축키 : ENTER", "btnEdit",
              &TFrmAccount::btnEditClick),
        entry("삭제", "선택한 출납 내용을 삭제합니다.\r\n단축키 : DELETE", "btnDelete",
              &TFrmAccount::btnDeleteClick),
        entry("계정", "계정을 등록하고 수정합니다.\r\n단축키 : F2", "btnGaejung",
              &TFrmAccount::btnGaejungClick),
        entry("고침", "잔액을 처음부터 다시 계산합니다.\r\n단축키 : F3", "btnRebuild",
              &TFrmAccount::btnRebuildClick),
        entry("출력", "출납부를 인쇄합니다.\r\n단축키 : F4", "btnPrint", &TFrmAccount::btnPrintClick),
        entry("삭제", "기간의 자료를 삭제합니다.\r\n단축키 : F6", "btnPeriodDelete",
              &TFrmAccount::btnPeriodDeleteClick),
        entry("저장", "목록을 파일로 저장합니다.\r\n단축키 : F7", "btnSave", &TFrmAccount::btnSaveClick),
        entry("닫기", "화면을 닫습니다.\r\n단축키 : ESC", "btnClose", nullptr),
    });
    // The tools without a key of the grid get function keys, so that the
    // whole window works from the keyboard.
    const std::pair<const char*, Qt::Key> keys[]
        = {{"btnSearch", Qt::Key_F5}, {"btnGaejung", Qt::Key_F2},      {"btnRebuild", Qt::Key_F3},
           {"btnPrint", Qt::Key_F4},  {"btnPeriodDelete", Qt::Key_F6}, {"btnSave", Qt::Key_F7}};
    // Each name here must match an object name given in the tools list above, since the shortcut
    // is set on the tool found by that name.
    for (const auto& [name, key] : keys)
        ListWindow::tool(QLatin1String(name))->setShortcut(QKeySequence(key));
    // The window opens on the week that contains today.
    const auto [monday, sunday] = AccountBook::weekOf(Clock::today());
    addPeriodBar(monday, sunday, [this] { btnSearchClick(); });
    // Picking a day from the end date's calendar searches at once (once
    // the edit shows the day).
    const auto searchLater = [this] { QTimer::singleShot(0, this, &TFrmAccount::btnSearchClick); };
    connect(endDateEdit()->calendarWidget(), &QCalendarWidget::clicked, this, searchLater);
    connect(endDateEdit()->calendarWidget(), &QCalendarWidget::activated, this, searchLater);
    grid()->setObjectName(QStringLiteral("gridAccount"));
    // The widths until the user saves a layout of their own (restored below).
    grid()->setModel(m_list);
    // Indexed by column number; entry 0 is never read because the loop starts at column 1, which
    // gets 100, and column 4 gets 260.
    const int widths[] = {0, 100, 60, 140, 260, 120, 120, 130};
    for (int column = 1; column < m_list->columnCount(); ++column)
        grid()->setColumnWidth(column, widths[column]);
    setGridModel(m_list, AccountListModel::fieldNames(), QStringLiteral("ACCOUNT"),
                 {[this] { btnInsertClick(); },
                  [this] { btnEditClick(); },
                  [this] { btnDeleteClick(); },
                  {},
                  [this] { reject(); }});
    grid()->setColumnHidden(0, true);
    buildTotalsBar();
    // num 0 asks for no row by Num, so the fallback position 0 decides the first selection.
    search(0, 0);
    maximise();
}

void TFrmAccount::buildTotalsBar()
{
    auto* bar = new QHBoxLayout;
    // Each call appends a caption and a sunken, right-aligned amount label to the bar and returns
    // the label for later updates.
    const auto amount = [this, bar](const char* caption, const char* name) {
        bar->addWidget(new QLabel(QString::fromUtf8(caption), this));
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setMinimumWidth(120);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        bar->addWidget(label);
        return label;
    };
    bar->addWidget(new QLabel(QStringLiteral("기간 입출금 합계"), this));
    m_lblIncome = amount("수입", "lblInpay");
    m_lblExpense = amount("지출", "lblOutpay");
    m_lblDifference = amount("차액", "lblDifference");
    bar->addStretch();
    m_pnlBusy
        = new QLabel(QStringLiteral("입출금 내역을 정리중입니다.... 잠시만 기다려 주세요......."), this);
    m_pnlBusy->setObjectName(QStringLiteral("pnlBusy"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    bar->addWidget(m_pnlBusy);
    bar->addWidget(m_progress);
    // Starts hidden; only the row deletion and the rebuild show the busy text and the progress
    // bar.
    showBusy(false);
    body()->addLayout(bar);
}

QString TFrmAccount::day(bool end) const
{
    // The day as a yyyy-MM-dd text, the form AccountBook::list is given here.
    return (end ? endDateEdit() : startDateEdit())->date().toString(QStringLiteral("yyyy-MM-dd"));
}

qint64 TFrmAccount::currentNum() const
{
    const int row = currentRow();
    // 0 stands for no row, so a search given it selects by the fallback position only.
    return row >= 0 ? m_list->at(row).Num : 0;
}

int TFrmAccount::currentRow() const
{
    const int row = grid()->currentIndex().row();
    return row >= 0 && row < m_list->rowCount() ? row : -1;
}

void TFrmAccount::search(qint64 num, int fallbackRow)
{
    const Result<QList<AccountRow>> rows = AccountBook(m_dm.database()).list(day(false), day(true));
    // A failed load is reported and the list shown empty, so the totals and count drop to zero
    // rather than keep the old rows.
    if (!rows)
        Dialogs::instance().error(this, rows.error());
    m_list->setRows(rows ? *rows : QList<AccountRow>());
    const AccountTotals totals = AccountBook::totals(m_list->rows());
    m_lblIncome->setText(money(totals.income));
    m_lblExpense->setText(money(totals.expense));
    m_lblDifference->setText(money(totals.difference()));
    showCount(m_list->rowCount());
    selectRow(num != 0 ? m_list->rowOfNum(num) : -1, fallbackRow);
}

void TFrmAccount::btnSearchClick()
{
    // Keeps the same row selected across the reload by its Num, with its position as the fallback
    // when it is gone.
    search(currentNum(), currentRow());
}

void TFrmAccount::btnInsertClick()
{
    TFrmAccountInPut input(m_dm, this);
    input.exec();
    // The fallback is the old count plus the rows stored, e.g. 10 rows shown and 2 stored give row
    // 12.
    search(0, m_list->rowCount() + input.storedRows());
    grid()->setFocus();
}

void TFrmAccount::btnEditClick()
{
    // The row is read again from the database by Num; a failed read or a row that no longer exists
    // opens no dialog.
    const Result<std::optional<AccountRow>> found = AccountBook(m_dm.database()).find(currentNum());
    if (!found || !found->has_value())
        return;
    // Taken before the dialog so the reload after it falls back to the same position.
    const int row = currentRow();
    TFrmAccountEdit edit(m_dm, **found, this);
    edit.exec();
    search(0, row);
    grid()->setFocus();
}

void TFrmAccount::btnDeleteClick()
{
    if (currentRow() < 0)
        return;
    if (!Dialogs::instance().askYesNo(this,
                                      QStringLiteral("출납내용을 삭제합니다.\r\r정말로 삭제 할까요?"))) {
        return;
    }
    // The reload gets num 0, since the deleted row's Num is gone, and this position as its
    // fallback.
    const int row = currentRow();
    showBusy(true);
    // The callback updates the bar while remove runs; remove returns its Status only when done.
    const Status removed = AccountBook(m_dm.database()).remove(currentNum(), [this](int done, int total) {
        m_progress->setMaximum(total);
        m_progress->setValue(done);
    });
    showBusy(false);
    if (!removed)
        Dialogs::instance().error(this, removed.error());
    search(0, row);
}

void TFrmAccount::btnGaejungClick()
{
    TFrmGaejung titles(m_dm, m_programFolder, this);
    titles.exec();
    grid()->setFocus();
}

bool TFrmAccount::isRebuilding() const
{
    // A finished job counts as not running, so a new rebuild can start once the last one ends.
    return m_rebuilding && m_rebuilding->isRunning();
}

void TFrmAccount::btnRebuildClick()
{
    if (isRebuilding())
        return;
    showBusy(true);
    m_rebuilding = BackgroundJob::start<Status>(
        this,
        [connection = m_dm.database().connectionName()](JobControl& job) {
            const ThreadConnection own(connection);
            // A failed connection ends the job with that status, which the finish handler reports.
            if (!own.status())
                return own.status();
            return AccountBook(own.database()).rebuildBalances([&job](int done, int total) {
                job.progress(done, total);
            });
        },
        [this](const Status& rebuilt) {
            showBusy(false);
            if (!rebuilt)
                Dialogs::instance().error(this, rebuilt.error());
            // The change is announced even when the rebuild failed, then the list reloads keeping
            // the current row.
            m_dm.announceChange({QStringLiteral("Account")});
            btnSearchClick();
        });
    // Progress arrives through the job's signal, connected with this window as context so the bar
    // is updated on the window's thread.
    connect(m_rebuilding, &BackgroundJob::progressed, this, [this](int done, int total) {
        m_progress->setMaximum(total);
        m_progress->setValue(done);
    });
}

void TFrmAccount::btnPrintClick()
{
    TFrmAccountPrint print(m_dm, startDateEdit()->date(), endDateEdit()->date(), this);
    print.exec();
    grid()->setFocus();
}

void TFrmAccount::btnPeriodDeleteClick()
{
    TFrmAcDelete removal(m_dm, startDateEdit()->date(), endDateEdit()->date(), this);
    removal.exec();
    // Reloads whatever the dialog ended with, since the result of exec is not checked.
    btnSearchClick();
    grid()->setFocus();
}

void TFrmAccount::btnSaveClick()
{
    GridExportDialog::run(this, *grid(), title);
    grid()->setFocus();
}

void TFrmAccount::showBusy(bool busy)
{
    m_pnlBusy->setVisible(busy);
    m_progress->setVisible(busy);
    // Reset on showing, so a new run's bar does not start at the last run's value.
    if (busy)
        m_progress->setValue(0);
}
