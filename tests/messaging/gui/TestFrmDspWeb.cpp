#include "messaging/ServicePages.h"
#include "messaging/gui/TFrmDspWeb.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <QtTest>

// A small HTTP server on the loopback address: answers every request with
// a page titled after the request line and keeps the requests it got.
class PageServer : public QObject
{
public:
    PageServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
    }
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    QList<QByteArray> requests;

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_pending[socket];
        buffer += socket->readAll();
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        int length = 0;
        for (const QByteArray& line : buffer.left(headerEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        requests << buffer;
        const QByteArray requestLine = buffer.left(buffer.indexOf('\r'));
        m_pending.remove(socket);
        const QByteArray page = "<html><head><title>" + requestLine.split(' ').value(1)
            + "</title></head><body><a href='/second'>next</a></body></html>";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(page.size()) + "\r\n\r\n" + page);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

// The web window with Qt WebEngine: a page from a local server, a form post
// as the gateway's account pages make it, "뒤로" on the first page, and the
// page printed through the print preview by its key.
class TestFrmDspWeb : public QObject
{
    Q_OBJECT

private slots:
    void loadsAPageAndGoesBackQuietly()
    {
        ScriptedDialogs* dialogs = ScriptedDialogs::install();
        PageServer server;
        TFrmDspWeb window;
        window.show();
        window.navigate(server.url(QStringLiteral("/notice")));
        QTRY_COMPARE_WITH_TIMEOUT(window.statusText(), QStringLiteral("완료"), 30000);
        QCOMPARE(window.windowTitle(), QStringLiteral("/notice"));
        window.btnBackClick(); // nothing earlier
        QVERIFY(dialogs->shown().isEmpty());
        QCOMPARE(window.browser()->url(), server.url(QStringLiteral("/notice")));

        window.navigate(server.url(QStringLiteral("/second")));
        QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QStringLiteral("/second"), 30000);
        window.btnBackClick();
        QTRY_COMPARE_WITH_TIMEOUT(window.browser()->url(), server.url(QStringLiteral("/notice")), 30000);
    }

    void postsTheAccountForm()
    {
        PageServer server;
        ServicePages pages;
        pages.gatewayHost = server.url(QString()).toString();
        pages.gatewayPartnerCode = QStringLiteral("52718394");
        pages.gatewayDomain = QStringLiteral("xroshot.com");
        const ServicePages::FormPost post
            = pages.gatewayPage(QStringLiteral("charge"), QStringLiteral("my salon"));
        TFrmDspWeb window;
        window.show();
        window.post(post.url, post.contentType, post.body);
        QTRY_COMPARE_WITH_TIMEOUT(window.statusText(), QStringLiteral("완료"), 30000);
        // Besides the form, the browser may ask for the site's icon.
        QByteArray request;
        for (const QByteArray& received : std::as_const(server.requests))
            if (received.startsWith("POST "))
                request = received;
        QVERIFY(request.startsWith("POST /monocom/htm/charge/ HTTP/1.1"));
        QVERIFY(request.toLower().contains("content-type: application/x-www-form-urlencoded"));
        QVERIFY(request.endsWith("\r\n\r\ncode=%2052718394&userid=my%20salon&domain=xroshot.com"));
    }

    void ctrlPShowsThePageInThePrintPreview();
};

void TestFrmDspWeb::ctrlPShowsThePageInThePrintPreview()
{
    PageServer server;
    TFrmDspWeb window;
    window.show();
    window.navigate(server.url(QStringLiteral("/notice")));
    QTRY_COMPARE_WITH_TIMEOUT(window.statusText(), QStringLiteral("완료"), 30000);
    window.browser()->setFocus();
    QTRY_VERIFY(window.browser()->isAncestorOf(Keyboard::focusOf(&window)));
    // The page keeps the arrows and Enter; the window does not move on.
    Keyboard::press(&window, Qt::Key_Down);
    Keyboard::press(&window, Qt::Key_Return);
    QVERIFY(window.browser()->isAncestorOf(Keyboard::focusOf(&window)));

    // The preview shows once the browser has printed the page; it is looked
    // for without waiting in a loop of the test's own, which would hold up
    // the one the window waits for the browser in.
    int pages = 0;
    QString title;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    connect(&poll, &QTimer::timeout, &window, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        auto* previewWidget = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
        if (preview && waited.elapsed() > 60000)
            preview->reject(); // no pages: the comparison below fails
        if (!previewWidget || previewWidget->pageCount() == 0)
            return;
        pages = previewWidget->pageCount();
        title = preview->windowTitle();
        preview->reject();
    });
    poll.start(50);
    Keyboard::press(&window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(pages, 1);
    QCOMPARE(title, QStringLiteral("미리보기 - /notice"));
    QVERIFY(window.isVisible());
}

int main(int argc, char** argv)
{
    // The browser's sandbox cannot run as root under Xvfb or offscreen.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestFrmDspWeb test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestFrmDspWeb.moc"
