/*
 * Drives the store-information dialog on a scratch database. OK on an empty table inserts one row,
 * and OK on a reopened form updates that row while keeping a column the form does not edit. Escape
 * stores nothing, and Enter and the arrow keys move focus along a fixed field order. Each edit
 * refuses text longer than its column in bytes. Before each test, init installs scripted dialogs
 * and opens a fresh database and data module, and Hangul text goes through typeText.
 */
#include "app/gui/TFrmUser.h"
#include "data/TDm.h"
#include "settings/StoreInfo.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Types text key by key; QTest::keyClicks takes Latin-1 only.
void typeText(QWidget* widget, const QString& text)
{
    // Each character is sent as its own click with Key_unknown and the character as the event
    // text, so the edit receives it as typed input whatever its key code.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
} // namespace

class TestFrmUser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void okOnAnEmptyTableStoresOneRowThatReopeningEdits();
    void closingWithoutOkStoresNothing();
    void enterAndArrowsMoveBetweenFields();
    void fieldsTakeNoMoreBytesThanTheirColumn();
    void enterAloneWalksToOkAndStores();

private:
    // Null when no QLineEdit has the name.
    static QLineEdit* edit(const TFrmUser& form, const char* name)
    {
        return form.findChild<QLineEdit*>(QLatin1String(name));
    }
    // Counts rows with SQL rather than through the form, so a test sees what was really stored.
    int rows() const { return m_data->scalar("SELECT COUNT(*) FROM \"User\"").toInt(); }

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
};

void TestFrmUser::init()
{
    // The handler is not kept: these tests only need message boxes to answer instead of blocking.
    ScriptedDialogs::install();
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
}

void TestFrmUser::cleanup()
{
    // The data module is reset before the database whose connection it uses.
    m_dm.reset();
    m_data.reset();
}

void TestFrmUser::okOnAnEmptyTableStoresOneRowThatReopeningEdits()
{
    // The scratch database starts with no store row, so the first OK has to insert.
    QCOMPARE(rows(), 0);
    {
        TFrmUser form(*m_dm);
        form.show();
        typeText(edit(form, "edtSangho"), "한바라 헤어");
        QTest::keyClicks(edit(form, "edtSaNo"), "123-45-67890");
        QTest::keyClicks(edit(form, "edtPost"), "06236");
        typeText(edit(form, "edtJuso1"), "서울 강남구 역삼동");
        form.okButton()->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }
    QCOMPARE(rows(), 1);
    // Changes the Juso column directly, behind the form; the final check expects this value to
    // survive the second OK.
    QVERIFY(m_data->exec("UPDATE \"User\" SET \"Juso\" = 'short'"));

    // Not shown: the form loads the stored row when it is constructed.
    TFrmUser form(*m_dm);
    QCOMPARE(edit(form, "edtSangho")->text(), QStringLiteral("한바라 헤어"));
    QCOMPARE(edit(form, "edtJuso1")->text(), QStringLiteral("서울 강남구 역삼동"));
    edit(form, "edtTel")->setText("02-555-1234");
    form.okButton()->click();

    // Still one row: OK on an existing row updates it.
    QCOMPARE(rows(), 1);
    const StoreInfo info = *StoreInfo::load(m_data->db());
    QCOMPARE(info.Sangho, QStringLiteral("한바라 헤어"));
    QCOMPARE(info.SaNo, QStringLiteral("123-45-67890"));
    QCOMPARE(info.Post, QStringLiteral("06236"));
    QCOMPARE(info.Tel, QStringLiteral("02-555-1234"));
    QCOMPARE(info.Juso, QStringLiteral("short")); // not edited here, kept
}

void TestFrmUser::closingWithoutOkStoresNothing()
{
    TFrmUser form(*m_dm);
    form.show();
    typeText(edit(form, "edtSangho"), "한바라");
    // Escape rejects the dialog, and a row count of 0 proves nothing is written on rejection.
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QCOMPARE(rows(), 0);
}

void TestFrmUser::enterAndArrowsMoveBetweenFields()
{
    TFrmUser form(*m_dm);
    form.show();
    // Focus only moves between widgets of an active window, so the test waits for activation
    // before sending keys.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit(form, "edtSangho")->setFocus();

    // Keys go to whichever widget has focus, as a user's would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(form, "edtSaNo"));
    // Down goes from edtSaNo to edtUptae and Up comes back, so the arrows follow a layout of their
    // own rather than only the Enter order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), edit(form, "edtUptae"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), edit(form, "edtSaNo"));

    // The post code is followed by the address on its line, then the next line.
    edit(form, "edtFax")->setFocus();
    // Keypad Enter, sent with KeypadModifier, must behave like Return.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), edit(form, "edtPost"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(form, "edtJuso1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(form, "edtJuso2"));

    // Enter in the last field only moves on; nothing is stored.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(form.isVisible());
    QCOMPARE(rows(), 0);
}

void TestFrmUser::fieldsTakeNoMoreBytesThanTheirColumn()
{
    TFrmUser form(*m_dm);
    form.show();
    QLineEdit* name = edit(form, "edtName"); // 10 bytes: five Hangul syllables
    // Six syllables are typed; at two bytes each the sixth would make 12 bytes, so only five are
    // kept.
    typeText(name, "가나다라마바");
    QCOMPARE(name->text(), QStringLiteral("가나다라마"));
    QLineEdit* post = edit(form, "edtPost"); // 7 bytes
    // Nine characters are typed into a 7-byte field, so "123-45678" is cut to "123-456".
    QTest::keyClicks(post, "123-45678");
    QCOMPARE(post->text(), QStringLiteral("123-456"));
}

void TestFrmUser::enterAloneWalksToOkAndStores()
{
    TFrmUser form(*m_dm);
    form.show();
    edit(form, "edtSangho")->setFocus();
    Keyboard::type(&form, QStringLiteral("한바라 헤어"));
    Keyboard::press(&form, Qt::Key_Return);
    Keyboard::type(&form, "123-45-67890");
    // From the number field, Enter alone must carry focus to OK without the dialog closing on the
    // way.
    QVERIFY(Keyboard::enterUntil(&form, form.okButton(), 20));
    Keyboard::press(&form, Qt::Key_Return);
    // Return on OK accepts the dialog, and the typed name and number are then read back from the
    // stored row.
    QCOMPARE(form.result(), int(QDialog::Accepted));
    const StoreInfo info = *StoreInfo::load(m_data->db());
    QCOMPARE(info.Sangho, QStringLiteral("한바라 헤어"));
    QCOMPARE(info.SaNo, QStringLiteral("123-45-67890"));
}

QTEST_MAIN(TestFrmUser)
#include "TestFrmUser.moc"
