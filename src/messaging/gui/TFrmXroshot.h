#pragma once

#include "messaging/GatewaySend.h"
#include "messaging/SendBatches.h"
#include "messaging/ServicePages.h"
#include "messaging/XroshotLibrary.h"
#include "messaging/XroshotSession.h"

#include <QDialog>
#include <QPointer>

class BackgroundJob;
class GatewayRecipientPage;
class GatewayReserveRow;
class GatewayTextPage;
class GatewayVoicePage;
class MessageCollectionPanel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class SymbolPalette;
class TDm;

// "크로샷 메세지  전송 프로그램": text and voice messages to the people booked
// in a period through the message gateway: sign-in, account and balance,
// the recipient list, batches of ticked recipients, reserved sending, and
// the results the service reports for each batch.
class TFrmXroshot : public QDialog
{
    Q_OBJECT

public:
    TFrmXroshot(TDm& dm, const QString& programFolder, const QList<Reservation>& reservations,
                QWidget* parent = nullptr);
    ~TFrmXroshot() override;

    void btnReadClick();
    void btnBindClick();
    void btnSendTextClick();
    void btnSendVoiceClick();
    void openAccountPage(const QString& page);

    // The pause after each accepted batch (2 seconds); tests shorten it.
    void setBatchPause(int milliseconds) { m_batchPause = milliseconds; }
    bool isSignedIn() const { return m_session.isBound(); }
    // Batches go out off the window's thread; the end is shown when it comes.
    bool isSending() const;

    QTableWidget* grid() const { return m_grid; }
    QPlainTextEdit* log() const { return m_log; }
    QPlainTextEdit* failures() const { return m_failures; }
    QPushButton* bindButton() const { return m_btnBind; }
    QPushButton* sendTextButton() const { return m_btnSendText; }
    QPushButton* sendVoiceButton() const { return m_btnSendVoice; }
    QTabWidget* tabs() const { return m_tabs; }
    QString counterText(int which) const; // 0 sent, 1 success, 2 failure
    QString totalText() const;

    void done(int result) override;

private:
    void onServiceResult(int code, int batch, int charge);
    void send(XroshotLibrary::Kind kind);
    void startSend(const GatewaySend::Request& request, const QString& sendTime);
    void sendEnded(XroshotLibrary::Kind kind, const SendTally& tally);
    void showCounters();
    void logLine(const QString& line);
    void addKeyboardPaths();

    TDm& m_dm;
    QString m_programFolder;
    QList<Reservation> m_reservations;
    XroshotLibrary m_library;
    ServicePages m_pages;
    XroshotSession m_session;
    QPointer<BackgroundJob> m_sending;
    QList<SendBatch> m_batches;
    int m_batchPause = 2000;
    int m_success = 0;
    int m_failure = 0;

    QLineEdit* m_edtId = nullptr;
    QLineEdit* m_edtPassword = nullptr;
    QPushButton* m_btnBind = nullptr;
    QPushButton* m_pageButtons[3] = {};
    QPushButton* m_btnClose = nullptr;
    GatewayRecipientPage* m_list = nullptr;
    GatewayVoicePage* m_voice = nullptr;
    GatewayReserveRow* m_reserve = nullptr;
    QPushButton* m_btnRead = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_grid = nullptr;
    GatewayTextPage* m_text = nullptr;
    QPushButton* m_btnSendText = nullptr;
    QPushButton* m_btnSendVoice = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPlainTextEdit* m_failures = nullptr;
    QLabel* m_counters[3] = {};
    QProgressBar* m_progress = nullptr;
};
