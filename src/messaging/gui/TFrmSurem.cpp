#include "TFrmSurem.h"

#include "LibraryLoading.h"
#include "MessageCollectionPanel.h"
#include "MessagingWidgets.h"
#include "SmsRecipientGrid.h"
#include "SymbolPalette.h"
#include "common/Clock.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "messaging/SmsSendLoop.h"
#include "messaging/SmsText.h"
#include "messaging/SuremResultText.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString supportText = QStringLiteral("고객센터 1588-0000");
const QString noticeText
    = QStringLiteral("예약확인/취소, 정보수정 : 예약/기타 버튼누른후 분류에서 개인선택하고 로그인하세요.");

QString grouped(int value)
{
    return QLocale(QLocale::Korean).toString(value);
}

QLabel* valueLabel(QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setMinimumWidth(70);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

TFrmSurem::TFrmSurem(TDm& dm, const QString& programFolder, SmsMode mode,
                     const QList<SmsRecipient>& recipients, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_programFolder(programFolder)
    , m_mode(mode)
    , m_library(programFolder)
    , m_pages(ServicePages::read(programFolder))
{
    setWindowTitle(QStringLiteral("문자 전송"));

    auto* account = new QGridLayout;
    buildAccount(account);
    QWidget* message = buildMessage();

    m_grid = new SmsRecipientGrid(mode, this);
    m_grid->setObjectName(QStringLiteral("AdvGrid"));
    m_grid->setRecipients(recipients);
    m_dspTotal = valueLabel(this, QStringLiteral("dspTotal"));
    m_dspTotal->setText(grouped(int(recipients.size())));

    auto* counts = new QHBoxLayout;
    m_dspAll = valueLabel(this, QStringLiteral("dspAll"));
    m_dspSent = valueLabel(this, QStringLiteral("dspSent"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setValue(0);
    counts->addWidget(new QLabel(QStringLiteral("자료수 :"), this));
    counts->addWidget(m_dspTotal);
    counts->addWidget(new QLabel(QStringLiteral("전체"), this));
    counts->addWidget(m_dspAll);
    counts->addWidget(new QLabel(QStringLiteral("발송"), this));
    counts->addWidget(m_dspSent);
    counts->addWidget(m_progress, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    right->addLayout(counts);

    auto* left = new QVBoxLayout;
    left->addLayout(account);
    left->addWidget(message, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buildButtons(buttons);

    QHBoxLayout* statusBar = MessagingWidgets::statusPanels(this, m_status);
    m_status[1]->setText(supportText);
    m_status[2]->setText(noticeText);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    layout->addLayout(statusBar);

    // Enter walks the account, the sender and the message to "전송 요청";
    // Tab goes on to the panel, the recipients and the page buttons.
    MessagingWidgets::chainFocus({m_edtId,
                                  m_edtPassword,
                                  m_edtPhone[0],
                                  m_edtPhone[1],
                                  m_edtPhone[2],
                                  m_chkReserve,
                                  m_dateReserve,
                                  m_timeReserve,
                                  m_edtMessage,
                                  m_btnSend,
                                  m_btnFold,
                                  m_palette,
                                  m_collection->themeBox(),
                                  m_collection->list(),
                                  m_collection->saveButton(),
                                  m_collection->deleteButton(),
                                  m_grid,
                                  m_pageButtons[0],
                                  m_pageButtons[1],
                                  m_pageButtons[2],
                                  m_pageButtons[3],
                                  m_btnClose,
                                  m_btnLogin,
                                  m_btnBalance});
    addPanelKeys();
    DialogKeys::install(this);
    DialogKeys::keepEnter(m_edtPassword);

    m_edtId->setText(Settings(programFolder).readText(SettingsKeys::SuremAccountId));
    const bool loaded = LoadOrDownloadLibrary(
        this, programFolder, [this] { return m_library.load(); },
        {{m_pages.download(ServiceLibrary::fileName(QLatin1String(SuremLibrary::baseName))),
          ServiceLibrary::fileName(QLatin1String(SuremLibrary::baseName))}});
    m_status[0]->setText(loaded ? QStringLiteral("DLL OK") : QStringLiteral("DLL 실패"));
    m_btnLogin->setEnabled(loaded);
    m_btnBalance->setEnabled(loaded);
    (m_edtId->text().isEmpty() ? m_edtId : m_edtPassword)->setFocus();
    resize(1100, 680);
}

TFrmSurem::~TFrmSurem()
{
    Settings(m_programFolder).writeText(SettingsKeys::SuremAccountId, m_edtId->text().trimmed());
}

void TFrmSurem::buildAccount(QGridLayout* layout)
{
    m_edtId = new QLineEdit(this);
    m_edtId->setObjectName(QStringLiteral("edtId"));
    m_edtPassword = new QLineEdit(this);
    m_edtPassword->setObjectName(QStringLiteral("edtPassword"));
    m_edtPassword->setEchoMode(QLineEdit::Password);
    m_btnLogin = ButtonRow::plainButton(QStringLiteral("로그인"), this, QStringLiteral("btnLogin"));
    m_btnBalance = ButtonRow::plainButton(QStringLiteral("잔액 조회"), this, QStringLiteral("btnBalance"));
    m_dspBalance = valueLabel(this, QStringLiteral("dspBalance"));
    m_dspCount = valueLabel(this, QStringLiteral("dspCount"));
    m_edtSender = new QLineEdit(this);
    m_edtSender->setObjectName(QStringLiteral("edtSender"));
    m_edtSender->setReadOnly(true);
    m_edtSender->setFocusPolicy(Qt::NoFocus);
    auto* phones = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_edtPhone[i] = MessagingWidgets::phonePartEdit(this, QStringLiteral("edtPhone%1").arg(i + 1));
        phones->addWidget(m_edtPhone[i]);
    }
    phones->addStretch();
    m_chkReserve = new QCheckBox(QStringLiteral("예약 발송"), this);
    m_chkReserve->setObjectName(QStringLiteral("chkReserve"));
    m_dateReserve = new QDateEdit(Clock::today(), this);
    m_dateReserve->setObjectName(QStringLiteral("dateReserve"));
    m_dateReserve->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dateReserve->setCalendarPopup(true);
    m_timeReserve = new QTimeEdit(this);
    m_timeReserve->setObjectName(QStringLiteral("timeReserve"));
    m_timeReserve->setDisplayFormat(QStringLiteral("HH:mm"));
    // Sent at the reserved time unless the box is unticked.
    m_chkReserve->setChecked(true);
    showDefaultReservation();
    connect(m_chkReserve, &QCheckBox::toggled, m_dateReserve, &QWidget::setEnabled);
    connect(m_chkReserve, &QCheckBox::toggled, m_timeReserve, &QWidget::setEnabled);
    auto* reserve = new QHBoxLayout;
    reserve->addWidget(m_chkReserve);
    reserve->addWidget(m_dateReserve);
    reserve->addWidget(m_timeReserve);
    reserve->addStretch();

    layout->addWidget(new QLabel(QStringLiteral("아이디"), this), 0, 0);
    layout->addWidget(m_edtId, 0, 1);
    layout->addWidget(m_btnLogin, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("비밀번호"), this), 1, 0);
    layout->addWidget(m_edtPassword, 1, 1);
    layout->addWidget(m_btnBalance, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("현재잔액 :"), this), 2, 0);
    layout->addWidget(m_dspBalance, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("가능건수 :"), this), 3, 0);
    layout->addWidget(m_dspCount, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("상호"), this), 4, 0);
    layout->addWidget(m_edtSender, 4, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("번호"), this), 5, 0);
    layout->addLayout(phones, 5, 1, 1, 2);
    layout->addLayout(reserve, 6, 0, 1, 3);

    connect(m_btnLogin, &QPushButton::clicked, this, &TFrmSurem::btnLoginClick);
    connect(m_btnBalance, &QPushButton::clicked, this, &TFrmSurem::btnBalanceClick);
    connect(m_edtPassword, &QLineEdit::returnPressed, this, [this] {
        if (m_btnLogin->isEnabled())
            btnLoginClick();
        else
            DialogKeys::focusNext(m_edtPassword);
    });
}

QWidget* TFrmSurem::buildMessage()
{
    auto* box = new QGroupBox(QStringLiteral("메세지"), this);
    m_edtMessage = new QPlainTextEdit(box);
    m_edtMessage->setObjectName(QStringLiteral("edtMessage"));
    m_edtMessage->setFixedHeight(110);
    m_dspLen = new QLabel(box);
    m_dspLen->setObjectName(QStringLiteral("dspLen"));
    MessagingWidgets::limitMessage(m_edtMessage, m_dspLen, SmsText::maxBytes, QStringLiteral("/90"));

    m_palette = new SymbolPalette(SymbolPalette::messageCells(), box);
    m_palette->setObjectName(QStringLiteral("AdvGrid1"));
    m_palette->setMessageField(m_edtMessage);
    connect(m_palette, &SymbolPalette::chosen, this, &TFrmSurem::insertCell);
    m_collection = new MessageCollectionPanel(
        m_dm, [this] { return m_edtMessage->toPlainText(); }, QStringLiteral("입력된 메세지 저장"),
        QStringLiteral("선택된 메세지 삭제"), box);
    m_collection->setMessageField(m_edtMessage);
    connect(m_collection, &MessageCollectionPanel::messageChosen, this,
            [this](const QString& text) { m_edtMessage->setPlainText(text); });
    m_tabs = new QTabWidget(box);
    m_tabs->setObjectName(QStringLiteral("tabPanel"));
    m_tabs->addTab(m_palette, QStringLiteral("특수 문자"));
    m_tabs->addTab(m_collection, QStringLiteral(" 메세지 모음"));
    m_tabs->setTabToolTip(0, QStringLiteral("F2"));
    m_tabs->setTabToolTip(1, QStringLiteral("F3"));
    m_btnFold = ButtonRow::plainButton(QString(), box, QStringLiteral("btnFold"));
    connect(m_btnFold, &QPushButton::clicked, this, &TFrmSurem::togglePanel);

    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_edtMessage);
    layout->addWidget(m_dspLen, 0, Qt::AlignRight);
    layout->addWidget(m_btnFold);
    layout->addWidget(m_tabs, 1);
    togglePanel();
    togglePanel();
    return box;
}

void TFrmSurem::buildButtons(QHBoxLayout* layout)
{
    m_btnSend = ButtonRow::plainButton(QStringLiteral("전송 요청"), this, QStringLiteral("btnSend"));
    m_btnSend->setEnabled(false);
    connect(m_btnSend, &QPushButton::clicked, this, &TFrmSurem::btnSendClick);
    layout->addWidget(m_btnSend);
    layout->addStretch();
    const struct
    {
        const char* text;
        const char* name;
        std::function<void()> run;
    } links[] = {
        {"요금충전", "btnCharge",
         [this] {
             if (requireId())
                 openPage(m_pages.suremCharge(m_edtId->text().trimmed()));
         }},
        {"전송결과", "btnResults",
         [this] {
             if (requireId())
                 openPage(m_pages.suremResults(m_edtId->text().trimmed()));
         }},
        {"신규가입", "btnSignUp", [this] { openPage(m_pages.suremSignUp()); }},
        {"예약/기타", "btnEtc", [this] { openPage(m_pages.suremHome()); }},
    };
    for (std::size_t i = 0; i < std::size(links); ++i) {
        m_pageButtons[i]
            = ButtonRow::plainButton(QString::fromUtf8(links[i].text), this, QLatin1String(links[i].name));
        connect(m_pageButtons[i], &QPushButton::clicked, this, links[i].run);
        layout->addWidget(m_pageButtons[i]);
    }
    m_btnClose = ButtonRow::plainButton(QStringLiteral("닫기"), this, QStringLiteral("btnClose"));
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(m_btnClose);
}

void TFrmSurem::addPanelKeys()
{
    // F2 and F3 unfold the panel on the symbols or the saved messages.
    const auto showTab = [this](QWidget* page) {
        return [this, page] {
            if (!m_tabs->isVisibleTo(this))
                togglePanel();
            m_tabs->setCurrentWidget(page);
        };
    };
    MessagingWidgets::focusKey(this, QKeySequence(Qt::Key_F2), showTab(m_palette), m_palette);
    MessagingWidgets::focusKey(this, QKeySequence(Qt::Key_F3), showTab(m_collection),
                               m_collection->themeBox());
}

QString TFrmSurem::statusText(int panel) const
{
    return m_status[panel]->text();
}

QString TFrmSurem::balanceText() const
{
    return m_dspBalance->text();
}

QString TFrmSurem::countText() const
{
    return m_dspCount->text();
}

QString TFrmSurem::sentText() const
{
    return m_dspSent->text();
}

bool TFrmSurem::requireId()
{
    return MessagingWidgets::requireId(m_edtId);
}

void TFrmSurem::openPage(const QUrl& url)
{
    MessagingWidgets::openInBrowser(url.toString());
}

void TFrmSurem::showBalance(int balance, int price)
{
    m_balance = balance;
    m_price = price;
    m_dspBalance->setText(grouped(balance));
    m_dspCount->setText(grouped(possibleCount()));
}

int TFrmSurem::possibleCount() const
{
    return m_price > 0 ? qMax(0, m_balance / m_price) : 0;
}

void TFrmSurem::btnLoginClick()
{
    if (!requireId())
        return;
    if (m_edtPassword->text().isEmpty()) {
        Dialogs::instance().warn(this, QStringLiteral("비밀번호를 입력하세요"));
        m_edtPassword->setFocus();
        return;
    }
    const MessagingWidgets::BusyCursor busy;
    const QString id = m_edtId->text().trimmed();
    const SuremLibrary::Balance cash = m_library.cashCheck(id, m_pages.suremPartnerCode);
    if (!SuremLibrary::accepted(cash.code)) {
        Dialogs::instance().error(this, SuremResultText(cash.code));
        return;
    }
    const SuremLibrary::Login login = m_library.login(id, m_edtPassword->text());
    if (!SuremLibrary::accepted(login.code)) {
        Dialogs::instance().error(this, SuremResultText(login.code));
        return;
    }
    showBalance(login.balance, login.price);
    m_edtSender->setText(login.senderName);
    m_edtPhone[0]->setText(login.phone1.left(4));
    m_edtPhone[1]->setText(login.phone2.left(4));
    m_edtPhone[2]->setText(login.phone3.left(4));
    m_btnLogin->setEnabled(false);
    m_btnSend->setEnabled(true);
    showDefaultReservation();
    m_edtMessage->setFocus();
}

void TFrmSurem::showDefaultReservation()
{
    const QDateTime at = SmsSendLoop::defaultReservation(Clock::now());
    m_dateReserve->setDate(at.date());
    m_timeReserve->setTime(at.time());
}

void TFrmSurem::btnBalanceClick()
{
    if (!requireId())
        return;
    const MessagingWidgets::BusyCursor busy;
    const SuremLibrary::Balance cash
        = m_library.cashCheck(m_edtId->text().trimmed(), m_pages.suremPartnerCode);
    if (!SuremLibrary::accepted(cash.code)) {
        Dialogs::instance().error(this, SuremResultText(cash.code));
        return;
    }
    showBalance(cash.balance, cash.price);
}

void TFrmSurem::insertCell(int row, int column, const QString& text)
{
    QString insert = text;
    if (row == 0 && column < 4)
        insert = SmsRecipients::placeholder(column, m_mode);
    if (insert.isEmpty())
        return;
    QTextCursor cursor = m_edtMessage->textCursor();
    const SmsText::Insertion result
        = SmsText::inserted(m_edtMessage->toPlainText(), cursor.position(), insert, SmsText::maxBytes);
    if (!result.ok)
        return;
    m_edtMessage->setPlainText(result.text);
    cursor = m_edtMessage->textCursor();
    cursor.setPosition(result.cursor);
    m_edtMessage->setTextCursor(cursor);
}

void TFrmSurem::togglePanel()
{
    m_tabs->setVisible(!m_tabs->isVisibleTo(this));
    m_btnFold->setText(m_tabs->isVisibleTo(this) ? QStringLiteral("[특수 문자/ 메세지 모음] 숨기기")
                                                 : QStringLiteral("[특수 문자/ 메세지 모음] 보이기"));
}

SmsSender TFrmSurem::sender() const
{
    return {m_edtId->text().trimmed(),
            m_edtSender->text(),
            m_pages.suremPartnerCode,
            m_pages.suremCompanyName,
            m_edtPhone[0]->text().remove(QLatin1Char('-')),
            m_edtPhone[1]->text().remove(QLatin1Char('-')),
            m_edtPhone[2]->text().remove(QLatin1Char('-'))};
}

void TFrmSurem::btnSendClick()
{
    const MessagingWidgets::BusyCursor busy;
    const QString message = m_edtMessage->toPlainText();
    if (message.trimmed().isEmpty()) {
        Dialogs::instance().warn(this, QStringLiteral("메세지를 입력하세요"));
        m_edtMessage->setFocus();
        return;
    }
    const SmsRecipients::SendTable table
        = SmsRecipients::buildSendTable(m_grid->recipients(), message, m_mode);
    if (!table.ok()) {
        Dialogs::instance().warn(this, table.error);
        return;
    }
    const int count = int(table.rows.size());
    if (count == 0)
        return;
    if (count > possibleCount()) {
        Dialogs::instance().warn(this, QStringLiteral("잔액이 부족합니다.\n\n요금을 충전하고 발송하세요"));
        return;
    }
    std::optional<QDateTime> at;
    if (m_chkReserve->isChecked())
        at = QDateTime(m_dateReserve->date(), m_timeReserve->time());
    const SmsSendLoop::Reservation reserved = SmsSendLoop::reservation(at);
    m_dspAll->setText(grouped(count));
    m_dspSent->setText(QStringLiteral("0"));
    m_progress->setRange(0, count);
    m_progress->setValue(0);

    SmsSendLoop::Hooks hooks;
    hooks.askContinue = [this](const QString& text) { return Dialogs::instance().askYesNo(this, text); };
    hooks.error
        = [this](const QString& text, const QString& title) { Dialogs::instance().error(this, text, title); };
    hooks.rowResult
        = [this](int index, const QString& result, bool untick) { m_grid->setResult(index, result, untick); };
    hooks.progress = [this](int sent, int position) {
        m_dspSent->setText(grouped(sent));
        m_progress->setValue(position);
    };
    hooks.idle = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    SmsSendLoop loop(m_library, hooks);
    const SmsSendLoop::Outcome outcome
        = loop.run(table.rows, sender(), reserved.date, reserved.time, m_balance);
    switch (outcome.end) {
    case SmsSendLoop::End::NotConnected:
        m_btnSend->setEnabled(false);
        break;
    case SmsSendLoop::End::Completed:
        showBalance(outcome.balance, m_price);
        Dialogs::instance().inform(this, QStringLiteral("전송 요청 완료"));
        break;
    case SmsSendLoop::End::Stopped:
        Dialogs::instance().inform(this, QStringLiteral("전송 요청 중단됨"));
        btnBalanceClick();
        break;
    case SmsSendLoop::End::Broken:
        break;
    }
}
