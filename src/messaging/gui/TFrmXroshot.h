#pragma once

#include "messaging/GatewaySend.h"
#include "messaging/SendBatches.h"
#include "messaging/ServicePages.h"
#include "messaging/XroshotLibrary.h"

#include <QDialog>

class MessageCollectionPanel;
class QCheckBox;
class QComboBox;
class QDateEdit;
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

    void btnReadClick();
    void btnBindClick();
    void btnSendTextClick();
    void btnSendVoiceClick();
    void openAccountPage(const QString& page);

    // The pause after each accepted batch (2 seconds); tests shorten it.
    void setBatchPause(int milliseconds) { m_batchPause = milliseconds; }
    bool isSignedIn() const { return m_signedIn; }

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
    QWidget* buildListTab();
    QWidget* buildTextTab();
    QWidget* buildVoiceTab();
    QLayout* buildReserve();
    void onServiceResult(int code, int batch, int charge);
    void send(XroshotLibrary::Kind kind);
    void showCounters();
    void logLine(const QString& line);
    QList<GatewayRecipient> recipients() const;
    void setReserved(bool on);
    void addKeyboardPaths();

    TDm& m_dm;
    QString m_programFolder;
    QList<Reservation> m_reservations;
    XroshotLibrary m_library;
    ServicePages m_pages;
    QList<SendBatch> m_batches;
    bool m_signedIn = false;
    int m_batchPause = 2000;
    int m_success = 0;
    int m_failure = 0;

    QLineEdit* m_edtId = nullptr;
    QLineEdit* m_edtPassword = nullptr;
    QPushButton* m_btnBind = nullptr;
    QPushButton* m_pageButtons[3] = {};
    QPushButton* m_btnClose = nullptr;
    QPushButton* m_btnRead = nullptr;
    QPushButton* m_btnAll = nullptr;
    QPushButton* m_btnNone = nullptr;
    SymbolPalette* m_palette = nullptr;
    MessageCollectionPanel* m_collection = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_dspTotal = nullptr;
    QComboBox* m_cmbPrefer = nullptr;
    QLineEdit* m_edtSubject = nullptr;
    QLineEdit* m_edtSmsCallback = nullptr;
    QPlainTextEdit* m_edtText = nullptr;
    QPushButton* m_btnSendText = nullptr;
    QLineEdit* m_edtVoiceSubject = nullptr;
    QLineEdit* m_edtTtsCallback = nullptr;
    QCheckBox* m_chkAnswer = nullptr;
    QComboBox* m_cmbAnswers = nullptr;
    QPlainTextEdit* m_edtVoice = nullptr;
    QPushButton* m_btnSendVoice = nullptr;
    QCheckBox* m_chkReserve = nullptr;
    QDateEdit* m_dateReserve = nullptr;
    QComboBox* m_cmbHour = nullptr;
    QComboBox* m_cmbMinute = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPlainTextEdit* m_failures = nullptr;
    QLabel* m_counters[3] = {};
    QProgressBar* m_progress = nullptr;
};
