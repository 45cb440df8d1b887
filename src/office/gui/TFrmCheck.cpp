/*
 * The attendance screen: a designer grid on the Damdang model, a detail panel for the current
 * designer, and the Worktime grid below. Changing the current designer refreshes the panel and
 * passes the designer's code to TDm's followMaster for Damdang. Check-in and check-out go through
 * Attendance with the current time. When the opposite check is missing and the user agrees, the
 * manual time entry opens; a successful action shows the greeting that closes by itself. A 250 ms
 * timer keeps the clock display running, and the optional clock-sync callback starts last, with
 * this dialog as owner.
 */
#include "TFrmCheck.h"

#include "DetailPanel.h"
#include "TFrmCheckMessage.h"
#include "TFrmCheckPrnSelect.h"
#include "TFrmTimeSelect.h"
#include "common/Clock.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "office/Attendance.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Fixed height of the clock, buttons and designer area, so any extra window height goes to the
// attendance history.
constexpr int upperHeight = 300;

// Each \r pair splits the question into lines with a blank line between them.
const QString notCheckedOut = QStringLiteral("퇴근 체크를 하지 않았습니다.\r\r 퇴근처리를 하시겠습니까?");
const QString notCheckedIn = QStringLiteral("출근 체크를 하지 않았습니다.\r\r출근 체크를 하시겠습니까?");

// Draws the designers who are clocked in (a positive aKey) in blue.
class ClockedInDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only the text colours change and the style keeps the selection background; selected text
    // uses a light blue, so a clocked-in row still stands out when highlighted.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Rows of any model that is not a CatalogueQueryModel are drawn plainly, as are rows whose
        // aKey is 0 or below; a missing value converts to 0.
        const auto* model = qobject_cast<const CatalogueQueryModel*>(index.model());
        if (model && model->rawValue(index.row(), QStringLiteral("aKey")).toInt() > 0) {
            option->palette.setColor(QPalette::Text, Qt::blue);
            option->palette.setColor(QPalette::HighlightedText, QColor(0xc8, 0xdc, 0xff));
        }
    }
};

} // namespace

TFrmCheck::TFrmCheck(TDm& dm, const ClockSyncStart& startClockSync, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("근태 관리"));
    setObjectName(QStringLiteral("FrmCheck"));

    // Eight digits are enough for hh:mm:ss, colons included.
    m_clock = new QLCDNumber(8, this);
    m_clock->setObjectName(QStringLiteral("lcdClock"));
    m_clock->setSegmentStyle(QLCDNumber::Flat);
    m_clock->setMinimumSize(220, 56);
    m_btnIn = ButtonRow::plainButton(QStringLiteral("출근"), this, QStringLiteral("btnIn"));
    m_btnOut = ButtonRow::plainButton(QStringLiteral("퇴근"), this, QStringLiteral("btnOut"));
    m_btnPrint = ButtonRow::plainButton(QStringLiteral("출력"), this, QStringLiteral("btnPrint"));
    auto* btnClose = ButtonRow::plainButton(QStringLiteral("닫기"), this, QStringLiteral("btnClose"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_clock);
    top->addStretch();
    for (QPushButton* button : {m_btnIn, m_btnOut, m_btnPrint, btnClose}) {
        button->setMinimumSize(80, 48);
        top->addWidget(button);
    }
    connect(m_btnIn, &QPushButton::clicked, this, &TFrmCheck::btnInClick);
    connect(m_btnOut, &QPushButton::clicked, this, &TFrmCheck::btnOutClick);
    connect(m_btnPrint, &QPushButton::clicked, this, &TFrmCheck::btnPrintClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    m_gridDamdang = new DataGrid(this);
    m_gridDamdang->setObjectName(QStringLiteral("gridDamdang"));
    m_gridDamdang->setItemDelegate(new ClockedInDelegate(m_gridDamdang));
    m_gridDamdang->horizontalHeader()->setStretchLastSection(true);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_gridDamdang, 3);
    m_details
        = new DetailPanel({QStringLiteral("코  드"), QStringLiteral("성  명"), QStringLiteral("전화번호"),
                           QStringLiteral("이동전화"), QStringLiteral("주  소")},
                          this);
    middle->addWidget(m_details, 2);

    auto* upper = new QWidget(this);
    upper->setFixedHeight(upperHeight);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addLayout(top);
    upperLayout->addLayout(middle);

    m_gridWorktime = new DataGrid(this);
    m_gridWorktime->setObjectName(QStringLiteral("gridWorktime"));
    m_gridWorktime->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_gridWorktime->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(upper);
    layout->addWidget(m_gridWorktime, 1);

    connect(m_gridDamdang, &DataGrid::currentRowChanged, this, &TFrmCheck::showCurrentDesigner);
    // Another counter PC may have changed them since they were read.
    m_dm.announceChange({QStringLiteral("Damdang"), QStringLiteral("Worktime")});
    m_gridDamdang->setCatalogueModel(m_dm.model(QStringLiteral("Damdang")));
    m_gridWorktime->setCatalogueModel(m_dm.model(QStringLiteral("Worktime")));
    m_gridDamdang->resizeColumnsToContents();
    // Fills the panel and the follow once, in case setting the model raised no change of current
    // row.
    showCurrentDesigner();

    setTabOrder(m_gridDamdang, m_btnIn);
    setTabOrder(m_btnIn, m_btnOut);
    setTabOrder(m_btnOut, m_btnPrint);
    setTabOrder(m_btnPrint, btnClose);
    // The history is read with the arrows after the buttons.
    setTabOrder(btnClose, m_gridWorktime);
    m_gridDamdang->setFocus();

    showTime();
    // At four updates a second, the seconds shown lag the real clock by at most a quarter second.
    m_clockTimer.setInterval(250);
    connect(&m_clockTimer, &QTimer::timeout, this, &TFrmCheck::showTime);
    m_clockTimer.start();

    // The time is asked in the background: the screen opens at once.
    if (startClockSync)
        startClockSync(this);
    resize(820, 620);
}

void TFrmCheck::showTime()
{
    m_clock->display(Clock::now().toString(QStringLiteral("hh:mm:ss")));
}

qint64 TFrmCheck::currentNo() const
{
    const QVariant no = m_gridDamdang->currentValue(QStringLiteral("No"));
    // A missing value gives 0; btnInClick and btnOutClick treat that as no designer and do
    // nothing.
    return no.isValid() ? no.toLongLong() : 0;
}

QString TFrmCheck::currentName() const
{
    return m_gridDamdang->currentValue(QStringLiteral("Name")).toString();
}

void TFrmCheck::showCurrentDesigner()
{
    const auto value = [this](const char* field) {
        return m_gridDamdang->currentValue(QLatin1String(field)).toString().trimmed();
    };
    // Addr1 and Addr2 are joined with a space and trimmed, so an empty part leaves no stray space.
    const QString address = (value("Addr1") + QLatin1Char(' ') + value("Addr2")).trimmed();
    m_details->setTexts({value("Code"), value("Name"), value("Tel"), value("Hp"), address});
    // When No is 0 or below, a null QVariant is passed instead of the code.
    m_dm.followMaster(QStringLiteral("Damdang"), currentNo() > 0 ? QVariant(value("Code")) : QVariant());
}

void TFrmCheck::repaintDesigners()
{
    m_gridDamdang->viewport()->update();
}

void TFrmCheck::greet(const QString& greeting)
{
    // exec() blocks until the greeting closes by itself or is clicked, so the caller waits about
    // three seconds.
    TFrmCheckMessage message(currentName(), Attendance::momentText(Clock::now()), greeting, this);
    message.exec();
}

void TFrmCheck::enterMissingTime(qint64 designerNo)
{
    TFrmTimeSelect entry(m_dm, designerNo, this);
    entry.exec();
    // The designer grid is repainted after the manual entry, because the entry may change who is
    // drawn as clocked in.
    m_gridDamdang->viewport()->update();
}

void TFrmCheck::btnInClick()
{
    const qint64 no = currentNo();
    if (no <= 0)
        return;
    const Result<Attendance::Outcome> done = Attendance(m_dm.database()).checkIn(no, Clock::now());
    if (!done) {
        Dialogs::instance().error(this, done.error());
        return;
    }
    // AlreadyClockedIn means no check-out was recorded after the last check-in. The user may enter
    // it by hand, and no greeting is shown.
    if (*done == Attendance::Outcome::AlreadyClockedIn) {
        if (Dialogs::instance().askYesNo(this, notCheckedOut))
            enterMissingTime(no);
        return;
    }
    repaintDesigners();
    greet(QStringLiteral("즐거운 하루 보내세요"));
}

void TFrmCheck::btnOutClick()
{
    const qint64 no = currentNo();
    if (no <= 0)
        return;
    Attendance attendance(m_dm.database());
    // Checking first lets the code tell a designer who never checked in, who is offered the manual
    // entry, apart from a read error.
    const Result<bool> clockedIn = attendance.isClockedIn(no);
    if (!clockedIn) {
        Dialogs::instance().error(this, clockedIn.error());
        return;
    }
    if (!*clockedIn) {
        if (Dialogs::instance().askYesNo(this, notCheckedIn))
            enterMissingTime(no);
        return;
    }
    // The greeting is shown and closed before checkOut runs, so the time recorded is taken after
    // the message, up to about three seconds after the click.
    greet(QStringLiteral("안녕히 가십시요"));
    const Result<Attendance::Outcome> done = attendance.checkOut(no, Clock::now());
    // The grid is repainted whether checkOut succeeded or not, before any error or NoCheckInTime
    // notice is shown.
    repaintDesigners();
    if (!done)
        Dialogs::instance().error(this, done.error());
    else if (*done == Attendance::Outcome::NoCheckInTime)
        Dialogs::instance().inform(this, Attendance::noCheckInTimeMessage());
}

void TFrmCheck::btnPrintClick()
{
    TFrmCheckPrnSelect chooser(m_dm, currentName(), this);
    chooser.exec();
}
