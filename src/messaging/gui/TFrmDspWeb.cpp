/*
 * A dialog around a web view, with a bar of tool buttons and a status line. Each tool has a key,
 * kept in m_toolKeys, and an application-wide event filter clicks the matching button for a key
 * pressed anywhere in this window. The view's load, hover and title signals keep the status line
 * and window title current. Printing goes through ReportPreview, whose callback printPage blocks
 * in a local event loop until the view reports printFinished. Loading is stopped when the dialog
 * closes and when it is destroyed.
 */
#include "TFrmDspWeb.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "output/gui/ReportPreview.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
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
    // One entry per tool: its label, object name, key and action, in button order from left to
    // right.
    const struct
    {
        const char* text;
        const char* name;
        QKeySequence key;
        std::function<void()> run;
    } tools[] = {
        {"뒤로", "btnBack", QKeySequence(Qt::ALT | Qt::Key_Left), [this] { btnBackClick(); }},
        {"중지", "btnStop", QKeySequence(Qt::ALT | Qt::Key_S), [this] { m_xWeb->stop(); }},
        {"새로고침", "btnReload", QKeySequence(Qt::Key_F5), [this] { m_xWeb->reload(); }},
        {"출력", "btnPrint", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { btnPrintClick(); }},
        {"닫기", "btnClose", QKeySequence(Qt::Key_Escape), [this] { reject(); }},
    };
    for (const auto& tool : tools) {
        QPushButton* button
            = ButtonRow::plainButton(QString::fromUtf8(tool.text), this, QLatin1String(tool.name));
        // The page keeps Tab for its own links, so each tool has a key.
        m_toolKeys.append({tool.key[0], button});
        // The tooltip shows the key, since the buttons cannot be reached with Tab.
        button->setToolTip(tool.key.toString(QKeySequence::NativeText));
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
        // An empty title leaves the previous window title in place.
        if (!title.isEmpty())
            setWindowTitle(title);
    });
    DialogKeys::install(this);
    // Enter follows links and the arrows scroll inside the page.
    DialogKeys::keepKeys(m_xWeb);
    // The tools' keys are looked at before the browser gets a key, so that
    // they work wherever the focus is in the page (in a form field too).
    qApp->installEventFilter(this);
    resize(900, 650);
}

TFrmDspWeb::~TFrmDspWeb()
{
    m_xWeb->stop();
}

bool TFrmDspWeb::eventFilter(QObject* watched, QEvent* event)
{
    // Every other event passes through untouched.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Only keys pressed in this dialog's window count; other windows of the application are
    // unaffected.
    if (!widget || widget->window() != this)
        return false;
    const QKeyCombination pressed = static_cast<QKeyEvent*>(event)->keyCombination();
    // The first matching key clicks its button and the key press is consumed, so the page never
    // sees it; for example, F5 reloads even while typing in a form field.
    for (const auto& [key, button] : std::as_const(m_toolKeys)) {
        if (key == pressed) {
            button->click();
            return true;
        }
    }
    return false;
}

void TFrmDspWeb::navigate(const QUrl& url)
{
    m_xWeb->load(url);
}

void TFrmDspWeb::post(const QUrl& url, const QByteArray& contentType, const QByteArray& body)
{
    // The body is sent as a POST with the given Content-Type, for pages that expect form data.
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
    ReportPreview::showPages(this, windowTitle(), [this](QPrinter& printer) { return printPage(printer); });
}

Status TFrmDspWeb::printPage(QPrinter& printer)
{
    // The nested event loop below lets other events run, so a second print request could arrive
    // while one is still waiting.
    if (m_printing)
        return Status::failure(QStringLiteral("이미 인쇄하는 중입니다."));
    m_printing = true;
    // The browser prints in the background and keeps the printer until it
    // reports; the preview needs the pages now.
    QEventLoop wait;
    bool finished = false;
    bool printed = false;
    const QMetaObject::Connection connection
        = connect(m_xWeb, &QWebEngineView::printFinished, &wait, [&](bool ok) {
              finished = true;
              printed = ok;
              wait.quit();
          });
    m_xWeb->print(&printer);
    // If printFinished already arrived during the print call, there is nothing to wait for.
    if (!finished)
        wait.exec();
    // The connection is dropped before the locals the lambda refers to go out of scope.
    disconnect(connection);
    m_printing = false;
    if (!printed)
        return Status::failure(QStringLiteral("웹 페이지를 인쇄하지 못했습니다."));
    return Status::success();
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
    // Loading is stopped before the dialog closes, whether by accept, reject or Esc.
    m_xWeb->stop();
    QDialog::done(result);
}
