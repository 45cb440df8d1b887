#pragma once

#include "SmtpRunView.h"
#include "TickedRecipientGrid.h"
#include "common/MailingList.h"
#include "messaging/EmailForm.h"
#include "messaging/SmtpSender.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "이메일 발송": one message to every ticked customer of a mailing list that
// has a valid e-mail address, over up to 20 SMTP connections. Shows each
// connection's state and progress, the protocol log, the addresses still
// queued and the lists of sent and failed addresses. The relay, the account
// and the sender are kept in the settings file when the window closes; the
// password is not.
class TFrmEmail : public QDialog
{
    Q_OBJECT

public:
    TFrmEmail(const MailingList& list, const QString& programFolder, QWidget* parent = nullptr);
    ~TFrmEmail() override;

    void btnReadListClick(); // "명단 읽기"
    void btnSelectAllClick(); // "모두선택"
    void btnSelectNoneClick(); // "선택해제"
    void btnAttachClick(); // "첨부..."
    void btnSendClick(); // "발송"
    void btnStopClick(); // "중지"

    QPushButton* sendButton() const { return m_btnSend; }
    QPushButton* stopButton() const { return m_btnStop; }
    QTableWidget* recipientGrid() const { return m_grdRecipients; }
    QListWidget* sentList() const { return m_lstSent; }
    QListWidget* failedList() const { return m_lstFailed; }
    QTableWidget* connectionGrid() const { return m_run->connectionGrid(); }
    QPlainTextEdit* protocolLog() const { return m_run->protocolLog(); }
    QPlainTextEdit* queueView() const { return m_run->queueView(); }
    SmtpSender& sender() { return m_sender; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createMessageSide();
    QWidget* createProgressSide();
    void keyResultTabs();
    // The ticked addresses, the account and the message as they stand.
    EmailForm form() const;
    void senderFinished(bool aborted);

    SmtpSender m_sender;
    MailingList m_list;
    QString m_programFolder;
    QString m_stopReason;
    bool m_stoppedByUser = false;

    QLineEdit* m_edtHost = nullptr;
    QLineEdit* m_edtUser = nullptr;
    QLineEdit* m_edtPassword = nullptr;
    QLineEdit* m_edtSenderName = nullptr;
    QLineEdit* m_edtSenderAddress = nullptr;
    QLineEdit* m_edtSubject = nullptr;
    QComboBox* m_cmbFormat = nullptr;
    QPlainTextEdit* m_memBody = nullptr;
    QListWidget* m_lstAttachments = nullptr;
    QPushButton* m_btnAttach = nullptr;
    QTabWidget* m_tabs = nullptr;
    TickedRecipientGrid* m_grdRecipients = nullptr;
    QLabel* m_lblCount = nullptr;
    QProgressBar* m_prgRead = nullptr;
    QListWidget* m_lstSent = nullptr;
    QListWidget* m_lstFailed = nullptr;
    SmtpRunView* m_run = nullptr;
    QPushButton* m_btnSend = nullptr;
    QPushButton* m_btnStop = nullptr;
    QPushButton* m_btnClose = nullptr;
};
