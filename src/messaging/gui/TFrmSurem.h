#pragma once

#include "MessageComposer.h"
#include "common/BackgroundJob.h"
#include "messaging/ServicePages.h"
#include "messaging/SmsRecipients.h"
#include "messaging/SmsSendLoop.h"
#include "messaging/SuremAccount.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>

class MessageCollectionPanel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class SmsRecipientGrid;
class SmsReserveRow;
class SymbolPalette;
class TDm;

// "문자 전송": a text message to many customers (of an analysis) or to the
// people booked in a period, through the SMS service: sign-in, balance,
// the recipient list with ticks, a message with placeholders and a 90-byte
// limit, sending at once or at a reserved time, the saved messages, and
// the service's web pages.
class TFrmSurem : public QDialog
{
    Q_OBJECT

public:
    TFrmSurem(TDm& dm, const QString& programFolder, SmsMode mode, const QList<SmsRecipient>& recipients,
              QWidget* parent = nullptr);
    ~TFrmSurem() override;

    void btnLoginClick();
    void btnBalanceClick();
    void btnSendClick();
    void insertCell(int row, int column, const QString& text);
    void togglePanel();

    SmsRecipientGrid* grid() const { return m_grid; }
    QPlainTextEdit* messageEdit() const { return m_composer->edit(); }
    QPushButton* sendButton() const { return m_btnSend; }
    QPushButton* loginButton() const { return m_btnLogin; }
    QLabel* lengthLabel() const { return m_composer->lengthLabel(); }
    SymbolPalette* palette() const { return m_composer->palette(); }
    MessageCollectionPanel* collection() const { return m_composer->collection(); }
    // A send runs off the window's thread; its end is shown when it comes.
    bool isSending() const { return m_sending && m_sending->isRunning(); }
    QString statusText(int panel) const { return m_status[panel]->text(); }
    QString balanceText() const { return m_dspBalance->text(); }
    QString countText() const { return m_dspCount->text(); }
    QString sentText() const { return m_dspSent->text(); }

private:
    void buildAccount(class QGridLayout* layout);
    void buildButtons(class QHBoxLayout* layout);
    void showBalance();
    void startSend(const QList<SmsSendRow>& rows, const SmsSendLoop::Reservation& reserved);
    void sendEnded(const SmsSendLoop::Outcome& outcome);
    SmsSender sender() const;
    bool requireId();

    TDm& m_dm;
    QString m_programFolder;
    SmsMode m_mode;
    SuremLibrary m_library;
    ServicePages m_pages;
    SuremAccount m_account;
    QPointer<BackgroundJob> m_sending;

    QLineEdit* m_edtId = nullptr;
    QLineEdit* m_edtPassword = nullptr;
    QPushButton* m_btnLogin = nullptr;
    QPushButton* m_btnBalance = nullptr;
    QLabel* m_dspBalance = nullptr;
    QLabel* m_dspCount = nullptr;
    QLineEdit* m_edtSender = nullptr;
    QLineEdit* m_edtPhone[3] = {};
    SmsReserveRow* m_reserve = nullptr;
    MessageComposer* m_composer = nullptr;
    QPlainTextEdit* m_edtMessage = nullptr;
    SmsRecipientGrid* m_grid = nullptr;
    QLabel* m_dspTotal = nullptr;
    QLabel* m_dspAll = nullptr;
    QLabel* m_dspSent = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_btnSend = nullptr;
    QPushButton* m_pageButtons[4] = {};
    QPushButton* m_btnClose = nullptr;
    QLabel* m_status[3] = {};
};
