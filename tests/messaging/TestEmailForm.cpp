#include "messaging/EmailForm.h"

#include <QTest>

// The e-mail form's checks in their order: emptying the fields from the last
// check upwards, the first check that fails is the one reported.
class TestEmailForm : public QObject
{
    Q_OBJECT

private slots:
    void checksInOrder_data()
    {
        QTest::addColumn<int>("emptied");
        QTest::addColumn<QString>("message");
        QTest::newRow("complete") << 0 << QString();
        QTest::newRow("sender address not plain") << -1 << "보낸 메일 주소가 올바르지 않습니다.";
        QTest::newRow("sender address blank") << 1 << "보내는 사람 메일 정보를 입력하세요.";
        QTest::newRow("sender name blank") << 2 << "보내는 사람 메일 정보를 입력하세요.";
        QTest::newRow("password") << 3 << "SMTP 계정을 입력하세요.";
        QTest::newRow("user") << 4 << "SMTP 계정을 입력하세요.";
        QTest::newRow("relay blank") << 5 << "SMTP 계정을 입력하세요.";
        QTest::newRow("nobody ticked") << 6 << "발송할 인원이 없습니다.";
    }
    void checksInOrder()
    {
        QFETCH(int, emptied);
        QFETCH(QString, message);
        EmailForm form;
        form.recipients = {QStringLiteral("kim@example.com")};
        form.account.host = QStringLiteral("smtp.example.com");
        form.account.user = QStringLiteral("salon");
        form.account.password = QStringLiteral("pw");
        form.content.senderName = QStringLiteral("미용실");
        form.content.senderAddress = QStringLiteral(" shop@example.com ");
        if (emptied < 0)
            form.content.senderAddress = QStringLiteral("shop at example.com");
        // From the last check to the first; texts that are trimmed get blanks.
        const std::function<void()> order[] = {
            [&] { form.content.senderAddress = QStringLiteral("  "); },
            [&] { form.content.senderName = QStringLiteral(" "); },
            [&] { form.account.password.clear(); },
            [&] { form.account.user.clear(); },
            [&] { form.account.host = QStringLiteral(" "); },
            [&] { form.recipients.clear(); },
        };
        for (int i = 0; i < emptied; ++i)
            order[i]();
        QCOMPARE(form.check().error(), message);
        QCOMPARE(form.check().ok(), message.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEmailForm)
#include "TestEmailForm.moc"
