// Sends one message of about 20 KB with a 100 KB attachment to 1,000
// addresses through TFrmEmail (20 connections) to a local aiosmtpd, and
// reports the time until the window says it is done and the longest gap
// between two ticks of a 10 ms timer on the window's thread.
//
//   hanvara_email_bench [--count N] [--screenshot file.png]

#include "common/gui/Dialogs.h"
#include "messaging/gui/TFrmEmail.h"
#include "support/SmtpTestServer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

// Answers the window's boxes without showing them.
class SilentDialogs : public Dialogs
{
public:
    // The texts of every box the window raised, in order; they are printed at the end as what the
    // window said.
    QStringList shown;
    // The comma expression records the question, then answers yes.
    bool askYesNo(QWidget*, const QString& text, const QString&) override { return shown << text, true; }
    void inform(QWidget*, const QString& text, const QString&) override { shown << text; }
    void warn(QWidget*, const QString& text, const QString&) override { shown << text; }
    void error(QWidget*, const QString& text, const QString&) override { shown << text; }
    std::optional<QString> inputText(QWidget*, const QString&, const QString&, const QString&, bool) override
    {
        // A request for text reads as cancelled.
        return std::nullopt;
    }
    // Every file or folder chooser comes back empty, as if nothing was chosen.
    QString chooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int countAt = int(args.indexOf(QStringLiteral("--count")));
    // Index 0 is the program name and -1 means absent, so only a later --count is used. With no
    // value after it, value() gives an empty string and the count becomes 0.
    const int count = countAt > 0 ? args.value(countAt + 1).toInt() : 1000;
    const int shotAt = int(args.indexOf(QStringLiteral("--screenshot")));
    const QString screenshot = shotAt > 0 ? args.value(shotAt + 1) : QString();

    auto dialogs = std::make_unique<SilentDialogs>();
    // The pointer is kept before the move because install() takes ownership; the Finished handler
    // reads the texts through it.
    SilentDialogs* shown = dialogs.get();
    Dialogs::install(std::move(dialogs));

    SmtpTestServer::Options options;
    options.parseMessages = false;
    SmtpTestServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    // The relay is another machine for the counter PC: here it yields to the window.
    setpriority(PRIO_PROCESS, id_t(server.processId()), 10);
    TempHome home;
    // 100 KB of random bytes, written as the attachment file in the temporary home.
    QByteArray attachment(100 * 1024, '\0');
    for (char& byte : attachment)
        byte = char(QRandomGenerator::global()->bounded(256));
    home.writeFile(QStringLiteral("쿠폰.jpg"), attachment);

    MailingList list;
    for (int i = 0; i < count; ++i) {
        MailingEntry entry;
        entry.Name = QStringLiteral("고객%1").arg(i + 1);
        entry.Email = QStringLiteral("customer%1@example.com").arg(i + 1);
        list << entry;
    }
    QString body = QStringLiteral("<html><body><h1>한바라 미용실 12월 소식</h1>");
    // Appends paragraphs until the UTF-8 size reaches 20 KB. Each Hangul syllable takes three
    // bytes in UTF-8, so the character count stays well under 20,480.
    while (body.toUtf8().size() < 20 * 1024)
        body += QStringLiteral("<p>커트, 펌, 염색 고객님께 감사의 마음을 담아 할인 쿠폰을 드립니다. </p>");
    body += QStringLiteral("</body></html>");

    TFrmEmail form(list, home.path());
    // The fields are found by object name and filled as a user would type them.
    form.findChild<QLineEdit*>("edtHost")->setText(server.host());
    form.findChild<QLineEdit*>("edtUser")->setText(QStringLiteral("salon"));
    form.findChild<QLineEdit*>("edtPassword")->setText(QStringLiteral("s3cret-Pw!"));
    form.findChild<QLineEdit*>("edtSenderName")->setText(QStringLiteral("한바라 미용실"));
    form.findChild<QLineEdit*>("edtSenderAddress")->setText(QStringLiteral("salon@example.com"));
    form.findChild<QLineEdit*>("edtSubject")->setText(QStringLiteral("12월 고객 감사 이벤트 안내"));
    form.findChild<QPlainTextEdit*>("memBody")->setPlainText(body);
    form.findChild<QListWidget*>("lstAttachments")->addItem(home.filePath(QStringLiteral("쿠폰.jpg")));
    form.show();

    QElapsedTimer total;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    // A tick is due every 10 ms, so a longer gap means the window's thread could not get back to
    // its event loop.
    ticker.setInterval(10);
    int longGaps = 0; // over 100 ms
    // The thread's own CPU time tells a gap spent working from one spent
    // waiting for a core on a loaded machine.
    const auto threadCpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    };
    double cpuAtTick = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // restart() gives the time since the previous tick; the first tick is measured from the
        // start in the delayed launch.
        const qint64 gap = sinceTick.restart();
        const double cpu = threadCpuMs();
        longestGap = std::max(longestGap, gap);
        if (gap > 100) {
            ++longGaps;
            // Example: a 150 ms gap with 140 ms of thread CPU was spent working, while one with 5
            // ms was spent waiting for a core.
            std::printf("gap of %lld ms (%.0f ms of it working) ending %.2f s into the run\n", gap,
                        cpu - cpuAtTick, total.elapsed() / 1000.0);
        }
        cpuAtTick = cpu;
    });
    timespec cpuStart{};

    QObject::connect(&form.sender(), &SmtpSender::Finished, &app, [&](bool) {
        // The elapsed time is taken first, so the wait for arrivals below does not count as
        // sending time.
        const qint64 elapsed = total.elapsed();
        ticker.stop();
        timespec cpuEnd{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
        const double cpu
            = double(cpuEnd.tv_sec - cpuStart.tv_sec) + (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e9;
        // Waits at most 30 s for all count messages to reach the server before counting them.
        server.waitForMessages(count, 30000);
        std::printf("messages: %d sent, %d failed, %d arrived\n", form.sentList()->count(),
                    form.failedList()->count(), int(server.messages().size()));
        // The max with 1 keeps the rate finite when elapsed is 0 ms.
        std::printf("time: %.2f s (%.0f messages/s)\n", elapsed / 1000.0,
                    count * 1000.0 / std::max<qint64>(1, elapsed));
        std::printf("longest event-loop gap while sending: %lld ms (%d gaps over 100 ms)\n", longestGap,
                    longGaps);
        std::printf("window thread busy: %.2f s of CPU\n", cpu);
        std::printf("most sessions at once: %d\n", server.maxSessions());
        std::printf("window said: %s\n", qPrintable(shown->shown.join(QStringLiteral(" / "))));
        // Quitting is queued so that it runs after this handler returns.
        QTimer::singleShot(0, &app, &QApplication::quit);
    });
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(1500, &form, [&form, screenshot] { form.grab().save(screenshot); });
    }
    // The 300 ms delay lets the window show first. Every clock starts right before the click, so
    // the gap and CPU figures cover only the sending.
    QTimer::singleShot(300, &form, [&] {
        total.start();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
        sinceTick.start();
        ticker.start();
        form.sendButton()->click();
    });
    return app.exec();
}
