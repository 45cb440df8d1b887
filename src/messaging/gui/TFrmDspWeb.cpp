#include "TFrmDspWeb.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineView>

TFrmDspWeb::TFrmDspWeb(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("웹 페이지"));
    m_xWeb = new QWebEngineView(this);
    m_xWeb->setObjectName(QStringLiteral("xWeb"));

    auto* toolBar = new QHBoxLayout;
    const struct
    {
        const char* text;
        const char* name;
        std::function<void()> run;
    } tools[] = {
        {"뒤로", "btnBack", [this] { btnBackClick(); }},
        {"중지", "btnStop", [this] { m_xWeb->stop(); }},
        {"새로고침", "btnReload", [this] { m_xWeb->reload(); }},
        {"출력", "btnPrint", [this] { btnPrintClick(); }},
        {"닫기", "btnClose", [this] { reject(); }},
    };
    for (const auto& tool : tools) {
        QPushButton* button
            = ButtonRow::plainButton(QString::fromUtf8(tool.text), this, QLatin1String(tool.name));
        connect(button, &QPushButton::clicked, this, tool.run);
        toolBar->addWidget(button);
    }
    toolBar->addStretch();

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setFrameShape(QFrame::Panel);
    m_status->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolBar);
    layout->addWidget(m_xWeb, 1);
    layout->addWidget(m_status);

    connect(m_xWeb, &QWebEngineView::loadStarted, this,
            [this] { setStatus(QStringLiteral("페이지를 여는 중...")); });
    connect(m_xWeb, &QWebEngineView::loadProgress, this,
            [this](int percent) { setStatus(QStringLiteral("페이지를 여는 중... %1%").arg(percent)); });
    connect(m_xWeb, &QWebEngineView::loadFinished, this, [this](bool ok) {
        setStatus(ok ? QStringLiteral("완료") : QStringLiteral("페이지를 열 수 없습니다."));
    });
    connect(m_xWeb->page(), &QWebEnginePage::linkHovered, this,
            [this](const QString& url) { setStatus(url); });
    connect(m_xWeb, &QWebEngineView::titleChanged, this, [this](const QString& title) {
        if (!title.isEmpty())
            setWindowTitle(title);
    });
    DialogKeys::install(this);
    resize(900, 650);
}

TFrmDspWeb::~TFrmDspWeb()
{
    m_xWeb->stop();
}

void TFrmDspWeb::navigate(const QUrl& url)
{
    m_xWeb->load(url);
}

void TFrmDspWeb::post(const QUrl& url, const QByteArray& contentType, const QByteArray& body)
{
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
    request.setHeader("Content-Type", contentType);
    request.setPostData(body);
    m_xWeb->load(request);
}

void TFrmDspWeb::btnBackClick()
{
    // No earlier page: nothing happens.
    if (m_xWeb->history()->canGoBack())
        m_xWeb->back();
}

void TFrmDspWeb::btnPrintClick()
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    QPrintDialog dialog(printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        delete printer;
        return;
    }
    // The printer must live until the page has been printed.
    connect(
        m_xWeb, &QWebEngineView::printFinished, this, [printer](bool) { delete printer; },
        Qt::SingleShotConnection);
    m_xWeb->print(printer);
}

QString TFrmDspWeb::statusText() const
{
    return m_status->text();
}

void TFrmDspWeb::setStatus(const QString& text)
{
    m_status->setText(text);
}

void TFrmDspWeb::done(int result)
{
    m_xWeb->stop();
    QDialog::done(result);
}
