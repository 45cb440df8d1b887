#pragma once

#include "messaging/ServicePages.h"
#include "messaging/SmsRecipients.h"
#include "messaging/SmsSendLoop.h"

#include <QDialog>

class MessageCollectionPanel;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class SmsRecipientGrid;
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
    QPlainTextEdit* messageEdit() const { return m_edtMessage; }
    QPushButton* sendButton() const { return m_btnSend; }
    QPushButton* loginButton() const { return m_btnLogin; }
    QLabel* lengthLabel() const { return m_dspLen; }
    SymbolPalette* palette() const { return m_palette; }
    MessageCollectionPanel* collection() const { return m_collection; }
    QString statusText(int panel) const;
    QString balanceText() const;
    QString countText() const;
    QString sentText() const;

private:
    void buildAccount(class QGridLayout* layout);
    QWidget* buildMessage();
    void buildButtons(class QHBoxLayout* layout);
    void onMessageChanged();
    void addPanelKeys();
    void showBalance(int balance, int price);
    void showDefaultReservation();
    int possibleCount() const;
    SmsSender sender() const;
    void openPage(const QUrl& url);
    bool requireId();

    TDm& m_dm;
    QString m_programFolder;
    SmsMode m_mode;
    SuremLibrary m_library;
    ServicePages m_pages;
    int m_balance = 0;
    int m_price = 0;

    QLineEdit* m_edtId = nullptr;
    QLineEdit* m_edtPassword = nullptr;
    QPushButton* m_btnLogin = nullptr;
    QPushButton* m_btnBalance = nullptr;
    QLabel* m_dspBalance = nullptr;
    QLabel* m_dspCount = nullptr;
    QLineEdit* m_edtSender = nullptr;
    QLineEdit* m_edtPhone[3] = {};
    QCheckBox* m_chkReserve = nullptr;
    QDateEdit* m_dateReserve = nullptr;
    QTimeEdit* m_timeReserve = nullptr;
    QPlainTextEdit* m_edtMessage = nullptr;
    QLabel* m_dspLen = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_btnFold = nullptr;
    SymbolPalette* m_palette = nullptr;
    MessageCollectionPanel* m_collection = nullptr;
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
