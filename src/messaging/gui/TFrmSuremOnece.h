#pragma once

#include "messaging/QuickSms.h"
#include "messaging/ServicePages.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "문자 전송" for one customer: the message goes out at once with the
// service's single-message call, without a password; the id, the business
// name and the sender number are kept in the settings file.
class TFrmSuremOnece : public QDialog
{
    Q_OBJECT

public:
    TFrmSuremOnece(const QString& programFolder, const QString& recipientName, const QString& recipientHp,
                   QWidget* parent = nullptr);
    ~TFrmSuremOnece() override;

    void btnSendClick();
    void btnBalanceClick();

    QPushButton* sendButton() const { return m_btnSend; }
    QString statusText(int panel) const;
    QString balanceText() const;

private:
    QuickSms::Form form() const;
    QWidget* fieldOf(QuickSms::Field field) const;
    void showBalance();
    bool requireId();

    QString m_programFolder;
    SuremLibrary m_library;
    ServicePages m_pages;
    std::unique_ptr<QuickSms> m_sms;

    QLineEdit* m_edtId = nullptr;
    QLineEdit* m_edtSangho = nullptr;
    QLineEdit* m_edtFrom[3] = {};
    QLineEdit* m_edtTo[3] = {};
    QLineEdit* m_edtName = nullptr;
    QPlainTextEdit* m_edtMessage = nullptr;
    QLabel* m_dspLen = nullptr;
    QLineEdit* m_edtBalance = nullptr;
    QPushButton* m_btnSend = nullptr;
    QLabel* m_status[3] = {};
};
