/*
 * Drives the database-connection dialog with scripted key presses and checks the target it hands
 * back. Each test builds TFrmDbConnect from an optional starting PostgresTarget and a failure
 * text, shows it, and moves through its fields with the Keyboard helpers. It then reads result()
 * and chosen(). Before each test, init installs ScriptedDialogs, so message boxes are recorded
 * rather than shown, and the tests count them.
 */
#include "app/gui/TFrmDbConnect.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestFrmDbConnect : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void enterWalksToConfirm();
    void incompleteServerIsRefused();
    void startupFailureAsksForThePassword();

private:
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmDbConnect::init()
{
    m_dialogs = ScriptedDialogs::install();
}

void TestFrmDbConnect::enterWalksToConfirm()
{
    TFrmDbConnect window(std::nullopt, QString());
    window.show();
    QVERIFY(Keyboard::focusIn(&window, window.placeBox()));
    // With no starting target the host field begins disabled; the test moves the place box down to
    // index 1 before it types a host.
    QVERIFY(!window.findChild<QLineEdit*>("edHost")->isEnabled());
    Keyboard::press(&window, Qt::Key_Down); // the server
    QCOMPARE(window.placeBox()->currentIndex(), 1);
    Keyboard::press(&window, Qt::Key_Return);
    Keyboard::type(&window, "192.168.0.10");
    Keyboard::press(&window, Qt::Key_Return);
    // Return with nothing typed keeps the port field as it is, and the target later reads 5432, so
    // that is the field's starting value.
    Keyboard::press(&window, Qt::Key_Return); // the port as it stands
    Keyboard::type(&window, "salon");
    Keyboard::press(&window, Qt::Key_Return);
    Keyboard::type(&window, "counter1");
    Keyboard::press(&window, Qt::Key_Return);
    Keyboard::type(&window, "비밀");
    Keyboard::press(&window, Qt::Key_Return);
    // Return in the password field leaves focus on the OK button, where one more Return accepts
    // the dialog.
    QVERIFY(Keyboard::focusIn(&window, window.findChild<QPushButton*>("btnOk")));
    Keyboard::press(&window, Qt::Key_Return);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    const std::optional<PostgresTarget> chosen = window.chosen();
    QVERIFY(chosen);
    QCOMPARE(chosen->host, QStringLiteral("192.168.0.10"));
    QCOMPARE(chosen->port, 5432);
    QCOMPARE(chosen->database, QStringLiteral("salon"));
    QCOMPARE(chosen->user, QStringLiteral("counter1"));
    QCOMPARE(chosen->password, QStringLiteral("비밀"));
    // No message box appeared anywhere along the walk.
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestFrmDbConnect::incompleteServerIsRefused()
{
    TFrmDbConnect window(
        PostgresTarget{QStringLiteral("db"), 5432, QString(), QStringLiteral("u"), QString()}, QString());
    window.show();
    // F9 confirms. With the database name empty the dialog stays open, and exactly one message
    // names the missing field.
    Keyboard::press(&window, Qt::Key_F9);
    QVERIFY(window.isVisible());
    QCOMPARE(m_dialogs->shown().size(), 1);
    QVERIFY(m_dialogs->lastText().contains(QStringLiteral("데이터베이스 이름")));
}

void TestFrmDbConnect::startupFailureAsksForThePassword()
{
    const QString failure = QStringLiteral("데이터베이스 사용자 \"u\"의 암호가 필요합니다.");
    TFrmDbConnect window(
        PostgresTarget{QStringLiteral("db"), 5433, QStringLiteral("salon"), QStringLiteral("u"), QString()},
        failure);
    window.show();
    // The failure text passed to the constructor is shown unchanged.
    QCOMPARE(window.findChild<QLabel*>("lbFailure")->text(), failure);
    QVERIFY(Keyboard::focusIn(&window, window.findChild<QLineEdit*>("edPassword")));
    Keyboard::type(&window, "pw");
    Keyboard::press(&window, Qt::Key_F9);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // The preset port 5433 survives, joined by the password typed into the dialog.
    QCOMPARE(window.chosen()->port, 5433);
    QCOMPARE(window.chosen()->password, QStringLiteral("pw"));
}

QTEST_MAIN(TestFrmDbConnect)
#include "TestFrmDbConnect.moc"
