#include "TFrmXroshot.h"

#include "LibraryLoading.h"
#include "MessageCollectionPanel.h"
#include "MessagingWidgets.h"
#include "SymbolPalette.h"
#include "WebWindow.h"
#include "common/Clock.h"
#include "common/Cp949.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "messaging/XroshotResultText.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString notice = QStringLiteral("문자 전송 기능 관련 크로샷과의 제휴를 종료하고,\n"
                                      "2009.05.01부터 슈어엠 서비스로 변경합니다.\n"
                                      "크로샷 제휴 종료후에도  사용은 가능하지만,\n"
                                      "사용에 따른 지원 업무는 중단됩니다.");

QString grouped(int value)
{
    return QLocale(QLocale::Korean).toString(value);
}

QLineEdit* callbackEdit(QWidget* parent, const QString& objectName)
{
    auto* edit = MessagingWidgets::phonePartEdit(parent, objectName, false);
    edit->setMaxLength(15);
    edit->setMinimumWidth(140);
    return edit;
}

} // namespace

TFrmXroshot::TFrmXroshot(TDm& dm, const QString& programFolder, const QList<Reservation>& reservations,
                         QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_programFolder(programFolder)
    , m_reservations(reservations)
    , m_library(programFolder)
    , m_pages(ServicePages::read(programFolder))
{
    setWindowTitle(QStringLiteral("크로샷 메세지  전송 프로그램"));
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
    connect(m_edtPassword, &QLineEdit::returnPressed, this, [this] {
        if (!m_signedIn && m_btnBind->isEnabled())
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
    const std::pair<const char*, const char*> pages[]
        = {{"정보 변경", "member"}, {"결과 확인", "result"}, {"요금 조회", "charge"}};
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        const QString name = QLatin1String(pages[i].second);
        m_pageButtons[i] = ButtonRow::plainButton(QString::fromUtf8(pages[i].first), this,
                                                  QStringLiteral("btnPage_") + name);
        connect(m_pageButtons[i], &QPushButton::clicked, this, [this, name] { openAccountPage(name); });
        account->addWidget(m_pageButtons[i], 0, 3 + int(i), 2, 1);
    }
    const int column = 3 + int(std::size(pages));
    auto* lblNotice = new QLabel(notice, this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setStyleSheet(QStringLiteral("color: #b00000"));
    account->addWidget(lblNotice, 0, column, 2, 1);
    account->setColumnStretch(column, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(buildListTab(), QStringLiteral("전송 명단  "));
    m_tabs->addTab(buildTextTab(), QStringLiteral("문자  메세지   "));
    m_tabs->addTab(buildVoiceTab(), QStringLiteral("음성 메세지  "));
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
    layout->addLayout(buildReserve());
    layout->addWidget(m_tabs, 1);
    layout->addLayout(counters);

    DialogKeys::install(this);
    DialogKeys::keepEnter(m_edtPassword);
    addKeyboardPaths();

    const Settings settings(programFolder);
    if (QFileInfo::exists(settings.file().path())) {
        m_edtId->setText(settings.readText(SettingsKeys::GatewayUserId));
        m_edtSmsCallback->setText(settings.readText(SettingsKeys::GatewaySmsCallback));
        m_edtTtsCallback->setText(settings.readText(SettingsKeys::GatewayVoiceCallback));
    }
    const QString file = ServiceLibrary::fileName(QLatin1String(XroshotLibrary::baseName));
    const bool loaded = LoadOrDownloadLibrary(
        this, programFolder, [this] { return m_library.load(); },
        {{m_pages.download(file), file},
         {m_pages.download(QStringLiteral("x_msggate.conf")), QStringLiteral("x_msggate.conf")}});
    m_btnBind->setEnabled(loaded);
    m_btnSendText->setEnabled(false);
    m_btnSendVoice->setEnabled(false);
    (m_edtId->text().isEmpty() ? m_edtId : m_edtPassword)->setFocus();
    resize(980, 680);
}

QWidget* TFrmXroshot::buildListTab()
{
    auto* page = new QWidget(this);
    m_btnRead = ButtonRow::plainButton(QStringLiteral("발송 명단 읽기"), page, QStringLiteral("btnRead"));
    m_btnAll = ButtonRow::plainButton(QStringLiteral("모두 선택"), page, QStringLiteral("btnAll"));
    m_btnNone = ButtonRow::plainButton(QStringLiteral("선택 해제"), page, QStringLiteral("btnNone"));
    m_cmbPrefer = new QComboBox(page);
    m_cmbPrefer->setObjectName(QStringLiteral("cmbPrefer"));
    m_cmbPrefer->addItems({QStringLiteral("전화번호"), QStringLiteral("이동전화")});
    m_dspTotal = new QLabel(QStringLiteral("0"), page);
    m_dspTotal->setObjectName(QStringLiteral("DspTotalSu"));
    m_grid = new QTableWidget(0, 5, page);
    m_grid->setObjectName(QStringLiteral("gridList"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("순번"), QStringLiteral("선택"), QStringLiteral("성명"),
                                       QStringLiteral("이동전화"), QStringLiteral("전화번호")});
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_btnRead, &QPushButton::clicked, this, &TFrmXroshot::btnReadClick);
    auto tickAll = [this](bool on) {
        for (int row = 0; row < m_grid->rowCount(); ++row)
            m_grid->item(row, 1)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    connect(m_btnAll, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(m_btnNone, &QPushButton::clicked, this, [tickAll] { tickAll(false); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_btnRead);
    top->addWidget(m_btnAll);
    top->addWidget(m_btnNone);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("기본 발송 정보"), page));
    top->addWidget(m_cmbPrefer);
    top->addWidget(new QLabel(QStringLiteral("인원 :"), page));
    top->addWidget(m_dspTotal);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    return page;
}

QWidget* TFrmXroshot::buildTextTab()
{
    auto* page = new QWidget(this);
    m_edtSubject = new QLineEdit(page);
    m_edtSubject->setObjectName(QStringLiteral("edtSubject"));
    m_edtSmsCallback = callbackEdit(page, QStringLiteral("edtSmsCallback"));
    m_edtText = new QPlainTextEdit(page);
    m_edtText->setObjectName(QStringLiteral("edtText"));
    m_edtText->setFixedHeight(100);
    auto* dspLen = new QLabel(page);
    dspLen->setObjectName(QStringLiteral("dspTextLen"));
    MessagingWidgets::limitMessage(m_edtText, dspLen, GatewaySend::textLimit, QStringLiteral("/80 Byte"));
    m_btnSendText
        = ButtonRow::plainButton(QStringLiteral("▶ 문자 전송"), page, QStringLiteral("btnSendText"));
    connect(m_btnSendText, &QPushButton::clicked, this, &TFrmXroshot::btnSendTextClick);

    m_palette = new SymbolPalette(SymbolPalette::gatewayCells(), page);
    m_palette->setObjectName(QStringLiteral("paletteText"));
    m_palette->setMessageField(m_edtText);
    connect(m_palette, &SymbolPalette::chosen, this, [this](int, int, const QString& text) {
        const QString appended = m_edtText->toPlainText() + text;
        if (Cp949::byteLength(appended) <= GatewaySend::textLimit)
            m_edtText->setPlainText(appended);
    });
    m_collection = new MessageCollectionPanel(
        m_dm, [this] { return m_edtText->toPlainText(); }, QStringLiteral("발송 내용 저장"),
        QStringLiteral("삭제"), page);
    m_collection->setMessageField(m_edtText);
    connect(m_collection, &MessageCollectionPanel::messageChosen, this,
            [this](const QString& text) { m_edtText->setPlainText(text); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("문자 제목"), m_edtSubject);
    form->addRow(QStringLiteral("회신 번호"), m_edtSmsCallback);
    form->addRow(QStringLiteral("내용"), m_edtText);
    form->addRow(QString(), dspLen);
    form->addRow(QString(), m_btnSendText);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_palette);
    layout->addWidget(m_collection, 1);
    return page;
}

QWidget* TFrmXroshot::buildVoiceTab()
{
    auto* page = new QWidget(this);
    m_edtVoiceSubject = new QLineEdit(page);
    m_edtVoiceSubject->setObjectName(QStringLiteral("edtVoiceSubject"));
    m_edtTtsCallback = callbackEdit(page, QStringLiteral("edtTtsCallback"));
    m_chkAnswer = new QCheckBox(QStringLiteral("답변 받기"), page);
    m_chkAnswer->setObjectName(QStringLiteral("chkAnswer"));
    m_cmbAnswers = new QComboBox(page);
    m_cmbAnswers->setObjectName(QStringLiteral("cmbAnswers"));
    m_cmbAnswers->addItems({"1", "2", "3", "4", "5"});
    m_cmbAnswers->setEnabled(false);
    connect(m_chkAnswer, &QCheckBox::toggled, m_cmbAnswers, &QWidget::setEnabled);
    m_edtVoice = new QPlainTextEdit(page);
    m_edtVoice->setObjectName(QStringLiteral("edtVoice"));
    auto* dspLen = new QLabel(page);
    dspLen->setObjectName(QStringLiteral("dspVoiceLen"));
    MessagingWidgets::limitMessage(m_edtVoice, dspLen, GatewaySend::voiceLimit,
                                   QStringLiteral("/1,000 Byte"));
    m_btnSendVoice
        = ButtonRow::plainButton(QStringLiteral("▶ 음성 전송"), page, QStringLiteral("btnSendVoice"));
    connect(m_btnSendVoice, &QPushButton::clicked, this, &TFrmXroshot::btnSendVoiceClick);

    auto* answers = new QHBoxLayout;
    answers->addWidget(m_chkAnswer);
    answers->addWidget(new QLabel(QStringLiteral("응답갯수"), page));
    answers->addWidget(m_cmbAnswers);
    answers->addStretch();
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("메세지 제목"), m_edtVoiceSubject);
    form->addRow(QStringLiteral("회신 번호"), m_edtTtsCallback);
    form->addRow(QString(), answers);
    form->addRow(QStringLiteral("내용"), m_edtVoice);
    form->addRow(QString(), dspLen);
    form->addRow(QString(), m_btnSendVoice);
    return page;
}

QLayout* TFrmXroshot::buildReserve()
{
    m_chkReserve = new QCheckBox(QStringLiteral("예약발송"), this);
    m_chkReserve->setObjectName(QStringLiteral("chkReserve"));
    m_dateReserve = new QDateEdit(this);
    m_dateReserve->setObjectName(QStringLiteral("dateReserve"));
    m_dateReserve->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dateReserve->setCalendarPopup(true);
    m_dateReserve->setDate(Clock::today());
    m_cmbHour = new QComboBox(this);
    m_cmbHour->setObjectName(QStringLiteral("cmbHour"));
    for (int hour = 0; hour < 24; ++hour)
        m_cmbHour->addItem(QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
    m_cmbMinute = new QComboBox(this);
    m_cmbMinute->setObjectName(QStringLiteral("cmbMinute"));
    m_cmbMinute->addItems({"00", "10", "20", "30", "40", "50"});
    connect(m_chkReserve, &QCheckBox::toggled, this, &TFrmXroshot::setReserved);
    setReserved(false);
    auto* row = new QHBoxLayout;
    row->addWidget(m_chkReserve);
    row->addWidget(m_dateReserve);
    row->addWidget(m_cmbHour);
    row->addWidget(new QLabel(QStringLiteral("시"), this));
    row->addWidget(m_cmbMinute);
    row->addWidget(new QLabel(QStringLiteral("분"), this));
    row->addStretch();
    return row;
}

void TFrmXroshot::addKeyboardPaths()
{
    MessagingWidgets::chainFocus({m_edtId,
                                  m_edtPassword,
                                  m_chkReserve,
                                  m_dateReserve,
                                  m_cmbHour,
                                  m_cmbMinute,
                                  m_btnRead,
                                  m_btnAll,
                                  m_btnNone,
                                  m_cmbPrefer,
                                  m_grid,
                                  m_edtSubject,
                                  m_edtSmsCallback,
                                  m_edtText,
                                  m_btnSendText,
                                  m_palette,
                                  m_collection->themeBox(),
                                  m_collection->list(),
                                  m_collection->saveButton(),
                                  m_collection->deleteButton(),
                                  m_edtVoiceSubject,
                                  m_edtTtsCallback,
                                  m_chkAnswer,
                                  m_cmbAnswers,
                                  m_edtVoice,
                                  m_btnSendVoice,
                                  m_log,
                                  m_failures,
                                  m_pageButtons[0],
                                  m_pageButtons[1],
                                  m_pageButtons[2],
                                  m_btnClose,
                                  m_btnBind});
    // Alt+1 to Alt+5 open the tabs at their first field; F2 and F3 the
    // text message's symbols and saved messages.
    QWidget* firsts[] = {m_btnRead, m_edtSubject, m_edtVoiceSubject, m_log, m_failures};
    for (int tab = 0; tab < int(std::size(firsts)); ++tab) {
        QWidget* page = m_tabs->widget(tab);
        MessagingWidgets::focusKey(
            this, QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + tab)),
            [this, page] { m_tabs->setCurrentWidget(page); }, firsts[tab]);
        m_tabs->setTabToolTip(tab, QStringLiteral("Alt+%1").arg(tab + 1));
    }
    const auto textTab = [this] { m_tabs->setCurrentIndex(1); };
    MessagingWidgets::focusKey(this, QKeySequence(Qt::Key_F2), textTab, m_palette);
    MessagingWidgets::focusKey(this, QKeySequence(Qt::Key_F3), textTab, m_collection->themeBox());
}

void TFrmXroshot::setReserved(bool on)
{
    for (QWidget* field : std::initializer_list<QWidget*>{m_dateReserve, m_cmbHour, m_cmbMinute})
        field->setEnabled(on);
    if (!on)
        return;
    m_dateReserve->setDate(Clock::today());
    m_cmbHour->setCurrentIndex(Clock::now().addSecs(4320).time().hour());
}

QString TFrmXroshot::counterText(int which) const
{
    return m_counters[which]->text();
}

QString TFrmXroshot::totalText() const
{
    return m_dspTotal->text();
}

void TFrmXroshot::logLine(const QString& line)
{
    m_log->appendPlainText(line);
}

void TFrmXroshot::btnReadClick()
{
    m_progress->setRange(0, qMax(1, int(m_reservations.size())));
    const QList<GatewayRecipient> rows
        = SendBatches::fromReservations(m_reservations, [this](int read) { m_progress->setValue(read); });
    m_grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const GatewayRecipient& r = rows.at(row);
        const QStringList cells = {QString::number(r.num), QString(), r.name, r.mobile, r.landline};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable
                           | (column == 1 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
            if (column == 1)
                item->setCheckState(Qt::Checked);
            m_grid->setItem(row, column, item);
        }
    }
    m_dspTotal->setText(grouped(int(rows.size())));
}

QList<GatewayRecipient> TFrmXroshot::recipients() const
{
    QList<GatewayRecipient> rows;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        rows.append({m_grid->item(row, 0)->text().toInt(), m_grid->item(row, 1)->checkState() == Qt::Checked,
                     m_grid->item(row, 2)->text(), m_grid->item(row, 3)->text(),
                     m_grid->item(row, 4)->text()});
    return rows;
}

void TFrmXroshot::btnBindClick()
{
    const MessagingWidgets::BusyCursor busy;
    m_log->clear();
    m_btnSendText->setEnabled(false);
    m_btnSendVoice->setEnabled(false);
    const QString id = m_edtId->text().trimmed();
    const XroshotLibrary::Bind bind = m_library.bind(id, m_edtPassword->text(), m_pages.gatewayDomain);
    if (bind.callResult != 1) {
        const QString line = QStringLiteral("로그인 : ") + XroshotCallResultText(bind.callResult);
        logLine(line);
        Dialogs::instance().error(this, line);
        return;
    }
    const QString signInLine = QStringLiteral("로그인   : ") + XroshotServiceResultText(bind.serviceCode);
    logLine(signInLine);
    if (bind.serviceCode != 0)
        return;
    m_signedIn = true;
    m_btnBind->setText(QStringLiteral("접속 완료"));
    m_btnBind->setEnabled(false);

    const XroshotLibrary::UserInfo info = m_library.userInfo(id, m_pages.gatewayDomain);
    if (info.callResult != 1) {
        logLine(signInLine);
        return;
    }
    if (info.serviceCode == 0) {
        logLine(QStringLiteral("  크로샷번호   = ") + info.account);
        logLine(QStringLiteral("  발송용이름   = ") + info.senderName);
        logLine(QStringLiteral("  핸드폰번호   = ") + info.mobile);
    }
    const XroshotLibrary::Money money = m_library.money(id, m_pages.gatewayDomain, info.account);
    if (money.callResult != 1)
        logLine(signInLine);
    if (money.callResult == 1 && money.serviceCode == 0) {
        logLine(QStringLiteral("  크로샷번호   = ") + info.account);
        logLine(QStringLiteral("  결제방법      = %1").arg(money.paymentMethod));
        logLine(QStringLiteral("  현재잔액      = ") + grouped(money.balance));
        if (money.accountKind == 2 && money.paymentMethod >= 23 && money.paymentMethod <= 25) {
            m_btnSendText->setEnabled(true);
            m_btnSendVoice->setEnabled(true);
            m_tabs->setCurrentIndex(0);
            m_btnRead->setFocus(); // the next step: the recipients
            return;
        }
    }
    Dialogs::instance().inform(this, QStringLiteral("전화요금 합산 청구 등록 후 이용하세요"));
}

void TFrmXroshot::btnSendTextClick()
{
    send(XroshotLibrary::Kind::Text);
}

void TFrmXroshot::btnSendVoiceClick()
{
    send(XroshotLibrary::Kind::Voice);
}

void TFrmXroshot::send(XroshotLibrary::Kind kind)
{
    const bool text = kind == XroshotLibrary::Kind::Text;
    const SendBatches::Built built
        = SendBatches::build(recipients(), text ? SendBatches::Kind::Sms : SendBatches::Kind::Tts,
                             m_cmbPrefer->currentIndex() == 0);
    if (built.tooMany) {
        Dialogs::instance().warn(this, SendBatches::tooManyMessage);
        return;
    }
    m_dspTotal->setText(grouped(built.recipients));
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
    request.reserved = m_chkReserve->isChecked();
    request.date = m_dateReserve->date();
    request.hour = m_cmbHour->currentIndex();
    request.minute = m_cmbMinute->currentText().toInt();
    request.subject = (text ? m_edtSubject : m_edtVoiceSubject)->text();
    request.callbackNumber = (text ? m_edtSmsCallback : m_edtTtsCallback)->text();
    request.message = (text ? m_edtText : m_edtVoice)->toPlainText();
    request.answers = m_chkAnswer->isChecked() ? m_cmbAnswers->currentText().toInt() : 0;
    const GatewaySend::Prepared prepared = GatewaySend::prepare(request, Clock::now());
    if (!prepared.error.isEmpty()) {
        Dialogs::instance().warn(this, prepared.error);
        return;
    }
    m_batches = built.batches;
    m_progress->setRange(0, int(m_batches.size()));
    m_progress->setValue(0);
    GatewaySend::Hooks hooks;
    hooks.log = [this](const QString& line) { logLine(line); };
    hooks.progress = [this](int done) { m_progress->setValue(done); };
    hooks.pause = [this](int) {
        // Waits with the event loop running, so that results already
        // reported are shown meanwhile.
        QEventLoop wait;
        QTimer::singleShot(m_batchPause, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    };
    SendTally tally;
    {
        const MessagingWidgets::BusyCursor busy;
        tally = GatewaySend::submit(m_library, m_batches, request, prepared.sendTime,
                                    m_edtId->text().trimmed(), m_pages.gatewayDomain, hooks);
    }
    (text ? m_btnSendText : m_btnSendVoice)->setEnabled(false);
    if (tally.allWent())
        Dialogs::instance().inform(this, GatewaySend::finishedMessage(tally));
    else
        Dialogs::instance().error(this, GatewaySend::finishedMessage(tally));
    m_tabs->setCurrentWidget(m_log);
}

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

void TFrmXroshot::showCounters()
{
    m_counters[0]->setText(grouped(m_success + m_failure));
    m_counters[1]->setText(grouped(m_success));
    m_counters[2]->setText(grouped(m_failure));
}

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

void TFrmXroshot::done(int result)
{
    if (m_signedIn) {
        m_library.unbind(m_edtId->text().trimmed(), m_edtPassword->text());
        m_signedIn = false;
    }
    Settings settings(m_programFolder);
    settings.writeText(SettingsKeys::GatewayUserId, m_edtId->text().trimmed());
    settings.writeText(SettingsKeys::GatewaySmsCallback, m_edtSmsCallback->text());
    settings.writeText(SettingsKeys::GatewayVoiceCallback, m_edtTtsCallback->text());
    QDialog::done(result);
}
