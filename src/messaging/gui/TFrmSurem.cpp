/*
 * Runs a text-message window for a service reached through a library loaded at startup. It signs
 * in, shows the balance and the possible count, composes a message over the recipient grid, and
 * sends in a background job. Login and balance work only when the library has loaded, and "전송 요청"
 * is enabled by a successful login. btnSendClick builds the send table, checks it against the
 * possible count and hands it to startSend. That job's hooks report progress and row results to
 * the widgets, and sendEnded acts on how the loop ended. Library-using clicks return early while
 * isSending(), and the destructor ends the job before the library goes.
 */
#include "TFrmSurem.h"

#include "LibraryLoading.h"
#include "MessageCollectionPanel.h"
#include "MessageComposer.h"
#include "MessagingWidgets.h"
#include "SmsRecipientGrid.h"
#include "SmsReserveRow.h"
#include "SymbolPalette.h"
#include "common/BackgroundJob.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "messaging/SmsSendLoop.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

using MessagingWidgets::grouped;

const QString supportText = QStringLiteral("고객센터 1588-0000");
// Shown in the third status panel.
const QString noticeText
    = QStringLiteral("예약확인/취소, 정보수정 : 예약/기타 버튼누른후 분류에서 개인선택하고 로그인하세요.");

// Right alignment lines up the grouped numbers in the count and balance labels.
QLabel* valueLabel(QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setMinimumWidth(70);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// m_account is built from m_library and from the partner code read into m_pages.
TFrmSurem::TFrmSurem(TDm& dm, const QString& programFolder, SmsMode mode,
                     const QList<SmsRecipient>& recipients, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_programFolder(programFolder)
    , m_mode(mode)
    , m_library(programFolder)
    , m_pages(ServicePages::read(programFolder))
    , m_account(m_library, m_pages.suremPartnerCode)
{
    setWindowTitle(QStringLiteral("문자 전송"));

    auto* account = new QGridLayout;
    buildAccount(account);
    // The composer asks this lambda for the placeholder of a grid column under the window's mode.
    m_composer = new MessageComposer(
        dm, [mode](int column) { return SmsRecipients::placeholder(column, mode); }, this);
    m_edtMessage = m_composer->edit();

    m_grid = new SmsRecipientGrid(mode, this);
    m_grid->setObjectName(QStringLiteral("AdvGrid"));
    m_grid->setRecipients(recipients);
    m_dspTotal = valueLabel(this, QStringLiteral("dspTotal"));
    // The total is the number of recipients passed in, before any rows are filtered for sending.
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
    left->addWidget(m_composer, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buildButtons(buttons);

    // Panel 0 is reserved for the library state, which is set after loading below.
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
                                  m_reserve->checkBox(),
                                  m_reserve->dateEdit(),
                                  m_reserve->timeEdit(),
                                  m_edtMessage,
                                  m_btnSend,
                                  m_composer->foldButton(),
                                  palette(),
                                  collection()->themeBox(),
                                  collection()->list(),
                                  collection()->saveButton(),
                                  collection()->deleteButton(),
                                  m_grid,
                                  m_pageButtons[0],
                                  m_pageButtons[1],
                                  m_pageButtons[2],
                                  m_pageButtons[3],
                                  m_btnClose,
                                  m_btnLogin,
                                  m_btnBalance});
    // The composer's panel keys are added before DialogKeys, on the same dialog.
    m_composer->addPanelKeys(this);
    DialogKeys::install(this);
    // Enter in the password field is handled by its returnPressed connection in buildAccount.
    DialogKeys::keepEnter(m_edtPassword);

    // Only the account ID is restored; the password is never stored.
    m_edtId->setText(Settings(programFolder).readText(SettingsKeys::SuremAccountId));
    // Loads the library through m_library.load(). The list gives the address and the file name
    // used when the library has to be downloaded.
    const bool loaded = LoadOrDownloadLibrary(
        this, programFolder, [this] { return m_library.load(); },
        {{m_pages.download(ServiceLibrary::fileName(QLatin1String(SuremLibrary::baseName))),
          ServiceLibrary::fileName(QLatin1String(SuremLibrary::baseName))}});
    m_status[0]->setText(loaded ? QStringLiteral("DLL OK") : QStringLiteral("DLL 실패"));
    // Without the library, login and balance stay disabled, and so does sending, which needs a
    // login.
    m_btnLogin->setEnabled(loaded);
    m_btnBalance->setEnabled(loaded);
    (m_edtId->text().isEmpty() ? m_edtId : m_edtPassword)->setFocus();
    resize(1100, 680);
}

TFrmSurem::~TFrmSurem()
{
    // The send uses the library: it ends before the library goes.
    delete m_sending;
    // The trimmed ID is saved on every close.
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
    // The business name is filled only by a successful login and cannot be typed.
    m_edtSender->setReadOnly(true);
    m_edtSender->setFocusPolicy(Qt::NoFocus);
    auto* phones = new QHBoxLayout;
    // The three phone parts are named edtPhone1 to edtPhone3.
    for (int i = 0; i < 3; ++i) {
        m_edtPhone[i] = MessagingWidgets::phonePartEdit(this, QStringLiteral("edtPhone%1").arg(i + 1));
        phones->addWidget(m_edtPhone[i]);
    }
    phones->addStretch();
    m_reserve = new SmsReserveRow(this);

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
    layout->addWidget(m_reserve, 6, 0, 1, 3);

    connect(m_btnLogin, &QPushButton::clicked, this, &TFrmSurem::btnLoginClick);
    connect(m_btnBalance, &QPushButton::clicked, this, &TFrmSurem::btnBalanceClick);
    // While login is still possible, Enter logs in. After login the button is disabled, and Enter
    // only moves on.
    connect(m_edtPassword, &QLineEdit::returnPressed, this, [this] {
        if (m_btnLogin->isEnabled())
            btnLoginClick();
        else
            DialogKeys::focusNext(m_edtPassword);
    });
}

void TFrmSurem::buildButtons(QHBoxLayout* layout)
{
    m_btnSend = ButtonRow::plainButton(QStringLiteral("전송 요청"), this, QStringLiteral("btnSend"));
    // Sending stays disabled until btnLoginClick succeeds.
    m_btnSend->setEnabled(false);
    connect(m_btnSend, &QPushButton::clicked, this, &TFrmSurem::btnSendClick);
    layout->addWidget(m_btnSend);
    layout->addStretch();
    // The four entries fill m_pageButtons 0 to 3 in this order, which is the order the focus chain
    // uses.
    const struct
    {
        const char* text;
        const char* name;
        std::function<void()> run;
    } links[] = {
        {"요금충전", "btnCharge",
         [this] {
             // Charging and results need an ID in the address; sign-up and the home page do not.
             if (requireId())
                 MessagingWidgets::openInBrowser(m_pages.suremCharge(m_edtId->text().trimmed()).toString());
         }},
        {"전송결과", "btnResults",
         [this] {
             if (requireId())
                 MessagingWidgets::openInBrowser(m_pages.suremResults(m_edtId->text().trimmed()).toString());
         }},
        {"신규가입", "btnSignUp",
         [this] { MessagingWidgets::openInBrowser(m_pages.suremSignUp().toString()); }},
        {"예약/기타", "btnEtc", [this] { MessagingWidgets::openInBrowser(m_pages.suremHome().toString()); }},
    };
    for (std::size_t i = 0; i < std::size(links); ++i) {
        // The captions are UTF-8 source text, so they are converted with fromUtf8.
        m_pageButtons[i]
            = ButtonRow::plainButton(QString::fromUtf8(links[i].text), this, QLatin1String(links[i].name));
        connect(m_pageButtons[i], &QPushButton::clicked, this, links[i].run);
        layout->addWidget(m_pageButtons[i]);
    }
    m_btnClose = ButtonRow::plainButton(QStringLiteral("닫기"), this, QStringLiteral("btnClose"));
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(m_btnClose);
}

bool TFrmSurem::requireId()
{
    return MessagingWidgets::requireId(m_edtId);
}

void TFrmSurem::showBalance()
{
    // Both values come from m_account as last set by signIn, queryBalance or setBalance.
    m_dspBalance->setText(grouped(m_account.balance()));
    m_dspCount->setText(grouped(m_account.possibleCount()));
}

void TFrmSurem::btnLoginClick()
{
    // The service's library takes one call at a time: none while a send runs.
    if (isSending())
        return;
    if (!requireId())
        return;
    if (m_edtPassword->text().isEmpty()) {
        Dialogs::instance().warn(this, QStringLiteral("비밀번호를 입력하세요"));
        m_edtPassword->setFocus();
        return;
    }
    // The busy cursor lasts for the rest of this method, across the blocking signIn call.
    const MessagingWidgets::BusyCursor busy;
    const Result<SuremAccount::Sender> sender
        = m_account.signIn(m_edtId->text().trimmed(), m_edtPassword->text());
    if (!sender) {
        Dialogs::instance().error(this, sender.error());
        return;
    }
    // After sign-in, the sender details fill the form, login is locked, sending is opened and the
    // reservation row is reset.
    showBalance();
    m_edtSender->setText(sender->name);
    m_edtPhone[0]->setText(sender->phone1);
    m_edtPhone[1]->setText(sender->phone2);
    m_edtPhone[2]->setText(sender->phone3);
    m_btnLogin->setEnabled(false);
    m_btnSend->setEnabled(true);
    m_reserve->showDefault();
    m_edtMessage->setFocus();
}

void TFrmSurem::btnBalanceClick()
{
    if (isSending())
        return;
    if (!requireId())
        return;
    const MessagingWidgets::BusyCursor busy;
    // On failure the shown balance is left unchanged.
    if (const Status queried = m_account.queryBalance(m_edtId->text().trimmed()); !queried) {
        Dialogs::instance().error(this, queried.error());
        return;
    }
    showBalance();
}

void TFrmSurem::insertCell(int row, int column, const QString& text)
{
    m_composer->insertCell(row, column, text);
}

void TFrmSurem::togglePanel()
{
    m_composer->togglePanel();
}

SmsSender TFrmSurem::sender() const
{
    // Dashes are removed from each phone part, so a part typed as 12-34 is sent as 1234.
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
    if (isSending())
        return;
    const QString message = m_edtMessage->toPlainText();
    // A message of only blanks counts as empty.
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
    // No rows to send ends here without any message.
    if (count == 0)
        return;
    // For example, 120 rows with a possible count of 100 stop here with the charge warning.
    if (count > m_account.possibleCount()) {
        Dialogs::instance().warn(this, QStringLiteral("잔액이 부족합니다.\n\n요금을 충전하고 발송하세요"));
        return;
    }
    m_dspAll->setText(grouped(count));
    m_dspSent->setText(QStringLiteral("0"));
    m_progress->setRange(0, count);
    m_progress->setValue(0);
    // The reservation is read from the row at send time.
    startSend(table.rows, SmsSendLoop::reservation(m_reserve->at()));
}

void TFrmSurem::startSend(const QList<SmsSendRow>& rows, const SmsSendLoop::Reservation& reserved)
{
    // The sender and the balance are taken here and captured by value, so the job never reads
    // those widgets.
    const SmsSender from = sender();
    const int balance = m_account.balance();
    m_sending = BackgroundJob::start<SmsSendLoop::Outcome>(
        this,
        [this, rows, from, reserved, balance](JobControl& job) {
            // The hooks route questions, errors, row results and progress from the loop back to
            // this window's dialogs and widgets.
            SmsSendLoop::Hooks window;
            window.askContinue
                = [this](const QString& text) { return Dialogs::instance().askYesNo(this, text); };
            window.error = [this](const QString& text, const QString& title) {
                Dialogs::instance().error(this, text, title);
            };
            window.rowResult = [this](int index, const QString& result, bool untick) {
                m_grid->setResult(index, result, untick);
            };
            window.progress = [this](int sent, int position) {
                m_dspSent->setText(grouped(sent));
                m_progress->setValue(position);
            };
            return SmsSendLoop(m_library, SmsSendLoop::throughJob(job, window))
                .run(rows, from, reserved.date, reserved.time, balance);
        },
        [this](const SmsSendLoop::Outcome& outcome) { sendEnded(outcome); });
}

void TFrmSurem::sendEnded(const SmsSendLoop::Outcome& outcome)
{
    switch (outcome.end) {
    case SmsSendLoop::End::NotConnected:
        // NotConnected leaves sending disabled.
        m_btnSend->setEnabled(false);
        break;
    case SmsSendLoop::End::Completed:
        // Completed takes the balance that the loop reported.
        m_account.setBalance(outcome.balance);
        showBalance();
        Dialogs::instance().inform(this, QStringLiteral("전송 요청 완료"));
        break;
    case SmsSendLoop::End::Stopped:
        Dialogs::instance().inform(this, QStringLiteral("전송 요청 중단됨"));
        // After a stop the balance is asked for again, since some rows may have gone out.
        btnBalanceClick();
        break;
    // Broken changes nothing in the window.
    case SmsSendLoop::End::Broken:
        break;
    }
}
