/*
 * Runs a message dialog for a list of reservations: sign in, read the reservations into a
 * recipient list, then send a text or voice message in batches on a background job. Results are
 * counted as the service reports them. The constructor builds the account row, five tabs
 * (recipients, text, voice, result log, failure list), the counters and the progress bar. It
 * restores the id and callback numbers, and loads or fetches the library and its config file. Both
 * send buttons stay disabled until a sign-in allows sending. Service results arrive as queued
 * signals and are matched by batch number against m_batches from the last send. done() stops any
 * running send, unbinds the session and saves the settings.
 */
#include "TFrmXroshot.h"

#include "GatewayRecipientPage.h"
#include "GatewayReserveRow.h"
#include "GatewayTextPage.h"
#include "GatewayVoicePage.h"
#include "LibraryLoading.h"
#include "MessageCollectionPanel.h"
#include "MessagingWidgets.h"
#include "SymbolPalette.h"
#include "WebWindow.h"
#include "common/BackgroundJob.h"
#include "common/Clock.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "messaging/XroshotResultText.h"
#include "settings/Settings.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using MessagingWidgets::grouped;

// Fixed notice shown in red at the end of the account row, in the column that takes all spare
// width.
const QString notice = QStringLiteral("문자 전송 기능 관련 크로샷과의 제휴를 종료하고,\n"
                                      "2009.05.01부터 슈어엠 서비스로 변경합니다.\n"
                                      "크로샷 제휴 종료후에도  사용은 가능하지만,\n"
                                      "사용에 따른 지원 업무는 중단됩니다.");

} // namespace

TFrmXroshot::TFrmXroshot(TDm& dm, const QString& programFolder, const QList<Reservation>& reservations,
                         QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_programFolder(programFolder)
    , m_reservations(reservations)
    , m_library(programFolder)
    , m_pages(ServicePages::read(programFolder))
    , m_session(m_library, m_pages.gatewayDomain)
{
    setWindowTitle(QStringLiteral("크로샷 메세지  전송 프로그램"));
    // Queued, so onServiceResult always runs later from the window's event loop, even if the
    // library emits from another thread. Widgets and counters are therefore only touched there.
    connect(&m_library, &XroshotLibrary::serviceResult, this, &TFrmXroshot::onServiceResult,
            Qt::QueuedConnection);

    m_edtId = new QLineEdit(this);
    m_edtId->setObjectName(QStringLiteral("edtId"));
    m_edtPassword = new QLineEdit(this);
    m_edtPassword->setObjectName(QStringLiteral("edtPassword"));
    m_edtPassword->setEchoMode(QLineEdit::Password);
    m_edtPassword->setMaxLength(8);
    m_btnBind = ButtonRow::plainButton(QStringLiteral("크로샷 접속"), this, QStringLiteral("btnBind"));
    connect(m_btnBind, &QPushButton::clicked, this, &TFrmXroshot::btnBindClick);
    // Enter in the password signs in only while the session is unbound and the bind button is
    // enabled (the library loaded). Otherwise it moves focus on as Tab would.
    connect(m_edtPassword, &QLineEdit::returnPressed, this, [this] {
        if (!m_session.isBound() && m_btnBind->isEnabled())
            btnBindClick();
        else
            DialogKeys::focusNext(m_edtPassword);
    });

    auto* account = new QGridLayout;
    account->addWidget(new QLabel(QStringLiteral("아이디"), this), 0, 0);
    account->addWidget(m_edtId, 0, 1);
    account->addWidget(new QLabel(QStringLiteral("비밀번호"), this), 1, 0);
    account->addWidget(m_edtPassword, 1, 1);
    account->addWidget(m_btnBind, 0, 2, 2, 1);
    // The second item gives both the object name and the page key, e.g. "member" makes
    // btnPage_member and calls openAccountPage("member"). The buttons fill columns 3 to 5, each
    // spanning both rows.
    const std::pair<const char*, const char*> pages[]
        = {{"정보 변경", "member"}, {"결과 확인", "result"}, {"요금 조회", "charge"}};
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        const QString name = QLatin1String(pages[i].second);
        m_pageButtons[i] = ButtonRow::plainButton(QString::fromUtf8(pages[i].first), this,
                                                  QStringLiteral("btnPage_") + name);
        connect(m_pageButtons[i], &QPushButton::clicked, this, [this, name] { openAccountPage(name); });
        account->addWidget(m_pageButtons[i], 0, 3 + int(i), 2, 1);
    }
    // With three page buttons this is column 6, just past the last of them.
    const int column = 3 + int(std::size(pages));
    auto* lblNotice = new QLabel(notice, this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setStyleSheet(QStringLiteral("color: #b00000"));
    account->addWidget(lblNotice, 0, column, 2, 1);
    account->setColumnStretch(column, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_list = new GatewayRecipientPage(this);
    m_grid = m_list->grid();
    m_btnRead = m_list->readButton();
    connect(m_btnRead, &QPushButton::clicked, this, &TFrmXroshot::btnReadClick);
    m_tabs->addTab(m_list, QStringLiteral("전송 명단  "));
    m_text = new GatewayTextPage(m_dm, this);
    m_btnSendText = m_text->sendButton();
    connect(m_btnSendText, &QPushButton::clicked, this, &TFrmXroshot::btnSendTextClick);
    m_tabs->addTab(m_text, QStringLiteral("문자  메세지   "));
    m_voice = new GatewayVoicePage(this);
    m_btnSendVoice = m_voice->sendButton();
    connect(m_btnSendVoice, &QPushButton::clicked, this, &TFrmXroshot::btnSendVoiceClick);
    m_tabs->addTab(m_voice, QStringLiteral("음성 메세지  "));
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("memoLog"));
    m_log->setReadOnly(true);
    m_log->setTabChangesFocus(true);
    m_tabs->addTab(m_log, QStringLiteral("전송 결과"));
    m_failures = new QPlainTextEdit(this);
    m_failures->setObjectName(QStringLiteral("memoFailures"));
    m_failures->setReadOnly(true);
    m_failures->setTabChangesFocus(true);
    m_tabs->addTab(m_failures, QStringLiteral("전송실패 명단"));

    auto* counters = new QHBoxLayout;
    const char* captions[] = {"발송인원수", "성공인원수", "실패인원수"};
    // Index 0 is the total sent, 1 successes and 2 failures, the same order showCounters writes
    // them in.
    for (int i = 0; i < 3; ++i) {
        counters->addWidget(new QLabel(QString::fromUtf8(captions[i]), this));
        m_counters[i] = new QLabel(QStringLiteral("0"), this);
        m_counters[i]->setObjectName(QStringLiteral("dspCounter%1").arg(i));
        m_counters[i]->setMinimumWidth(60);
        m_counters[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        counters->addWidget(m_counters[i]);
    }
    m_progress = new QProgressBar(this);
    m_progress->setValue(0);
    counters->addWidget(m_progress, 1);
    m_btnClose = ButtonRow::plainButton(QStringLiteral("닫기"), this, QStringLiteral("btnClose"));
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    counters->addWidget(m_btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(account);
    m_reserve = new GatewayReserveRow(this);
    layout->addWidget(m_reserve);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(counters);

    DialogKeys::install(this);
    DialogKeys::keepEnter(m_edtPassword);
    addKeyboardPaths();

    const Settings settings(programFolder);
    // Saved values are read only when the settings file exists, so a first run keeps the pages'
    // own defaults.
    if (QFileInfo::exists(settings.file().path())) {
        m_edtId->setText(settings.readText(SettingsKeys::GatewayUserId));
        m_text->callbackEdit()->setText(settings.readText(SettingsKeys::GatewaySmsCallback));
        m_voice->callbackEdit()->setText(settings.readText(SettingsKeys::GatewayVoiceCallback));
    }
    // Two files can be fetched if loading fails: the library under its platform file name and its
    // config file.
    const QString file = ServiceLibrary::fileName(QLatin1String(XroshotLibrary::baseName));
    const bool loaded = LoadOrDownloadLibrary(
        this, programFolder, [this] { return m_library.load(); },
        {{m_pages.download(file), file},
         {m_pages.download(QStringLiteral("x_msggate.conf")), QStringLiteral("x_msggate.conf")}});
    // Bind is possible only with a loaded library. Both send buttons are turned on only by
    // btnBindClick after a sign-in that allows sending.
    m_btnBind->setEnabled(loaded);
    m_btnSendText->setEnabled(false);
    m_btnSendVoice->setEnabled(false);
    (m_edtId->text().isEmpty() ? m_edtId : m_edtPassword)->setFocus();
    resize(980, 680);
}

// Builds one focus chain across the account fields, the reserve row, the four pages and the two
// logs, then the page buttons, with close and bind last.
void TFrmXroshot::addKeyboardPaths()
{
    MessagingWidgets::chainFocus(QList<QWidget*>{m_edtId, m_edtPassword} + m_reserve->focusOrder()
                                 + m_list->focusOrder() + m_text->focusOrder() + m_voice->focusOrder()
                                 + QList<QWidget*>{m_log, m_failures, m_pageButtons[0], m_pageButtons[1],
                                                   m_pageButtons[2], m_btnClose, m_btnBind});
    // Alt+1 to Alt+5 open the tabs at their first field; F2 and F3 the
    // text message's symbols and saved messages.
    QWidget* firsts[] = {m_btnRead, m_text->subjectEdit(), m_voice->subjectEdit(), m_log, m_failures};
    // firsts follows the addTab order, so tab index i gets Alt+(i+1) through consecutive key
    // codes. For example, tab 2 makes Alt+3, which opens the voice page at its subject. Each tab's
    // tooltip shows its shortcut.
    for (int tab = 0; tab < int(std::size(firsts)); ++tab) {
        QWidget* page = m_tabs->widget(tab);
        MessagingWidgets::focusKey(
            this, QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + tab)),
            [this, page] { m_tabs->setCurrentWidget(page); }, firsts[tab]);
        m_tabs->setTabToolTip(tab, QStringLiteral("Alt+%1").arg(tab + 1));
    }
    // F2 and F3 first switch to index 1, the text tab, so the palette and theme box they focus are
    // visible.
    const auto textTab = [this] { m_tabs->setCurrentIndex(1); };
    MessagingWidgets::focusKey(this, QKeySequence(Qt::Key_F2), textTab, m_text->palette());
    MessagingWidgets::focusKey(this, QKeySequence(Qt::Key_F3), textTab, m_text->collection()->themeBox());
}

QString TFrmXroshot::counterText(int which) const
{
    return m_counters[which]->text();
}

QString TFrmXroshot::totalText() const
{
    return m_list->totalText();
}

void TFrmXroshot::logLine(const QString& line)
{
    m_log->appendPlainText(line);
}

void TFrmXroshot::btnReadClick()
{
    // The range is at least 1 so an empty reservation list does not give a 0-to-0 busy bar. The
    // callback moves the bar as each reservation is read.
    m_progress->setRange(0, qMax(1, int(m_reservations.size())));
    m_list->setRecipients(
        SendBatches::fromReservations(m_reservations, [this](int read) { m_progress->setValue(read); }));
}

// Each attempt clears the log and turns sending off first, so a failed retry leaves both send
// buttons disabled. If the sign-in is not bound, the method stops quietly and the bind button
// stays usable. Once bound, the button is locked. A sending result that fails with an empty
// message shows nothing.
void TFrmXroshot::btnBindClick()
{
    const MessagingWidgets::BusyCursor busy;
    m_log->clear();
    m_btnSendText->setEnabled(false);
    m_btnSendVoice->setEnabled(false);
    const Result<XroshotSession::SignIn> signIn
        = m_session.signIn(m_edtId->text().trimmed(), m_edtPassword->text());
    if (!signIn) {
        logLine(signIn.error());
        Dialogs::instance().error(this, signIn.error());
        return;
    }
    for (const QString& line : signIn->log)
        logLine(line);
    if (!signIn->bound)
        return;
    m_btnBind->setText(QStringLiteral("접속 완료"));
    m_btnBind->setEnabled(false);
    if (signIn->sending) {
        m_btnSendText->setEnabled(true);
        m_btnSendVoice->setEnabled(true);
        m_tabs->setCurrentIndex(0);
        m_btnRead->setFocus(); // the next step: the recipients
    } else if (!signIn->sending.error().isEmpty()) {
        Dialogs::instance().inform(this, signIn->sending.error());
    }
}

void TFrmXroshot::btnSendTextClick()
{
    send(XroshotLibrary::Kind::Text);
}

void TFrmXroshot::btnSendVoiceClick()
{
    send(XroshotLibrary::Kind::Voice);
}

// A click while a job runs is ignored. Batches are built from the current list as SMS or TTS,
// honouring the landline choice. Too many recipients stops before the total is shown, but zero
// recipients still updates it. Only a text send clears the log, the failure list and the success
// count.
void TFrmXroshot::send(XroshotLibrary::Kind kind)
{
    if (isSending())
        return;
    const bool text = kind == XroshotLibrary::Kind::Text;
    const SendBatches::Built built
        = SendBatches::build(m_list->recipients(), text ? SendBatches::Kind::Sms : SendBatches::Kind::Tts,
                             m_list->prefersLandline());
    if (built.tooMany) {
        Dialogs::instance().warn(this, SendBatches::tooManyMessage);
        return;
    }
    m_list->showTotal(built.recipients);
    if (built.recipients == 0) {
        Dialogs::instance().warn(this, QStringLiteral("전송할 인원이 없습니다."));
        return;
    }
    if (text) {
        m_log->clear();
        m_failures->clear();
        m_success = 0;
    }
    GatewaySend::Request request;
    request.kind = kind;
    m_reserve->apply(request);
    request.subject = text ? m_text->subject() : m_voice->subject();
    request.callbackNumber = (text ? m_text->callbackEdit() : m_voice->callbackEdit())->text();
    request.message = text ? m_text->message() : m_voice->message();
    request.answers = m_voice->answers();
    // prepare checks the request against the current time and yields the send time. An error stops
    // here, before m_batches is replaced, so results still arriving from an earlier send keep
    // mapping to its batches.
    const GatewaySend::Prepared prepared = GatewaySend::prepare(request, Clock::now());
    if (!prepared.error.isEmpty()) {
        Dialogs::instance().warn(this, prepared.error);
        return;
    }
    m_batches = built.batches;
    m_progress->setRange(0, int(m_batches.size()));
    m_progress->setValue(0);
    startSend(request, prepared.sendTime);
}

// The batches, user id and pause are copied into the job, so the worker reads no widgets and never
// reads m_batches. Hooks post log lines and progress back through job.post, pause between batches
// for m_batchPause, and report cancellation. The end callback receives the tally along with the
// request's kind.
void TFrmXroshot::startSend(const GatewaySend::Request& request, const QString& sendTime)
{
    const QList<SendBatch> batches = m_batches;
    const QString userId = m_edtId->text().trimmed();
    const int pause = m_batchPause;
    m_sending = BackgroundJob::start<SendTally>(
        this,
        [this, batches, request, sendTime, userId, pause](JobControl& job) {
            // Results already reported are shown while the batches go out.
            GatewaySend::Hooks hooks;
            hooks.log = [this, &job](const QString& line) { job.post([this, line] { logLine(line); }); };
            hooks.progress
                = [this, &job](int done) { job.post([this, done] { m_progress->setValue(done); }); };
            hooks.pause = [&job, pause](int) { job.pause(pause); };
            hooks.stopped = [&job] { return job.cancelled(); };
            return GatewaySend::submit(m_library, batches, request, sendTime, userId, m_pages.gatewayDomain,
                                       hooks);
        },
        [this, request](const SendTally& tally) { sendEnded(request.kind, tally); });
}

// The button for the kind just sent is disabled however the send ended; only a successful sign-in
// in btnBindClick turns it on again.
void TFrmXroshot::sendEnded(XroshotLibrary::Kind kind, const SendTally& tally)
{
    (kind == XroshotLibrary::Kind::Text ? m_btnSendText : m_btnSendVoice)->setEnabled(false);
    if (tally.allWent())
        Dialogs::instance().inform(this, GatewaySend::finishedMessage(tally));
    else
        Dialogs::instance().error(this, GatewaySend::finishedMessage(tally));
    m_tabs->setCurrentWidget(m_log);
}

// Batch numbers are 1-based and code 0 means success. For example, batch 2 of 3 reads
// m_batches[1], logs "002" and the grouped charge, and adds that batch's count to m_success. A
// failure appends the batch's list only when the number is known.
void TFrmXroshot::onServiceResult(int code, int batch, int charge)
{
    logLine(QStringLiteral("전송결과 : ") + XroshotServiceResultText(code));
    // A batch number the send did not make counts nobody.
    const bool known = batch >= 1 && batch <= m_batches.size();
    const SendBatch sent = known ? m_batches.at(batch - 1) : SendBatch{};
    if (code == 0) {
        logLine(QStringLiteral("  발송회차 = %1").arg(batch, 3, 10, QLatin1Char('0')));
        logLine(QStringLiteral("  부과요금 = ") + grouped(charge));
        m_success += sent.count;
    } else {
        if (known)
            m_failures->appendPlainText(sent.list);
        m_failure += sent.count;
    }
    showCounters();
}

// The total is successes plus failures, so it counts only batches the service has reported on.
void TFrmXroshot::showCounters()
{
    m_counters[0]->setText(grouped(m_success + m_failure));
    m_counters[1]->setText(grouped(m_success));
    m_counters[2]->setText(grouped(m_failure));
}

// Posts the form built for the page key and the trimmed id into an in-app web window, and shows an
// error if that window could not show it.
void TFrmXroshot::openAccountPage(const QString& page)
{
    if (!MessagingWidgets::requireId(m_edtId))
        return;
    const QString id = m_edtId->text().trimmed();
    const ServicePages::FormPost post = m_pages.gatewayPage(page, id);
    const Status shown = WebWindow::execPost(this, post.url, post.contentType, post.body);
    if (!shown)
        Dialogs::instance().error(this, shown.error());
}

// If the job object is already gone, the QPointer is null and deleting it does nothing.
TFrmXroshot::~TFrmXroshot()
{
    // The send uses the library: it ends before the library goes.
    delete m_sending;
}

bool TFrmXroshot::isSending() const
{
    return m_sending && m_sending->isRunning();
}

void TFrmXroshot::done(int result)
{
    // A send still going ends before the sign-in does.
    delete m_sending;
    // Reached through accept, reject and the close button alike, so the session is always unbound
    // and the id and callback numbers are always saved before the dialog closes.
    m_session.unbind();
    Settings settings(m_programFolder);
    settings.writeText(SettingsKeys::GatewayUserId, m_edtId->text().trimmed());
    settings.writeText(SettingsKeys::GatewaySmsCallback, m_text->callbackEdit()->text());
    settings.writeText(SettingsKeys::GatewayVoiceCallback, m_voice->callbackEdit()->text());
    QDialog::done(result);
}
