#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;
class QWebEngineView;

// A modal window with a web browser: "뒤로", "중지", "새로고침", "출력",
// "닫기", and the browser's status in the status bar. The page is stopped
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

    QWebEngineView* browser() const { return m_xWeb; }
    QString statusText() const;

    void done(int result) override;

private:
    void setStatus(const QString& text);

    QWebEngineView* m_xWeb = nullptr;
    QLabel* m_status = nullptr;
};
