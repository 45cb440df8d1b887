#pragma once

#include "common/Result.h"

#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;
class QPrinter;
class QWebEngineView;

// A modal window with a web browser: "뒤로" (Alt+Left), "중지" (Alt+S),
// "새로고침" (F5), "출력" (Ctrl+P, the page in the print preview), "닫기"
// (Esc), and the browser's status in the status bar. The page is stopped
// when the window closes.
class TFrmDspWeb : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmDspWeb(QWidget* parent = nullptr);
    ~TFrmDspWeb() override;

    void navigate(const QUrl& url);
    // Posts a form (a body of the given content type) to the address.
    void post(const QUrl& url, const QByteArray& contentType, const QByteArray& body);

    void btnBackClick();
    void btnPrintClick();
    // Draws the page on the printer; waits until the browser is done.
    Status printPage(QPrinter& printer);

    QWebEngineView* browser() const { return m_xWeb; }
    QString statusText() const;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setStatus(const QString& text);

    QWebEngineView* m_xWeb = nullptr;
    QLabel* m_status = nullptr;
    bool m_printing = false;
    QList<std::pair<QKeyCombination, QPushButton*>> m_toolKeys;
};
