#include "data/TDm.h"
#include "maintenance/gui/TFrmStoreMove.h"
#include "settings/ProgramFolders.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

// "자료 이전" by keyboard: the target typed, Enter to the button, Enter to
// copy; a target it cannot take is refused before anything runs.
class TestFrmStoreMove : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enterAloneCopiesIntoEmptyFolder();
    void badTargetRefusedBeforeWork_data();
    void badTargetRefusedBeforeWork();

private:
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmStoreMove::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    ProgramFolders::setDataFolder(m_data->home().path());
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
    m_dialogs = ScriptedDialogs::install();
}

void TestFrmStoreMove::cleanup()
{
    m_dm.reset();
    m_data.reset();
}

void TestFrmStoreMove::enterAloneCopiesIntoEmptyFolder()
{
    QVERIFY(m_data->exec(QStringLiteral("INSERT INTO \"GoMast\" (\"Gono\", \"Name\", \"Amount\") "
                                        "VALUES ('00001', '김미용', 45000)")));
    TempHome target;
    TFrmStoreMove dialog(*m_dm);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(Keyboard::focusIn(&dialog, dialog.targetEdit()));
    Keyboard::type(&dialog, target.path() + QStringLiteral("새자료"));
    QVERIFY(Keyboard::enterUntil(&dialog, dialog.moveButton()));
    Keyboard::press(&dialog, Qt::Key_Return);
    QTRY_VERIFY(!dialog.isWorking());

    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("inform"));
    QVERIFY2(m_dialogs->lastText().startsWith(QStringLiteral("테이블 ")), qPrintable(m_dialogs->lastText()));
    QCOMPARE(dialog.progressBar()->value(), dialog.progressBar()->maximum());
    DataStore copied(QStringLiteral("copied"));
    QVERIFY(copied.openSqlite(target.path() + QStringLiteral("새자료")));
    QSqlQuery query(copied.database());
    QVERIFY(query.exec(QStringLiteral("SELECT \"Name\", \"Amount\" FROM \"GoMast\"")) && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("김미용"));
    QCOMPARE(query.value(1).toDouble(), 45000.0);
    QVERIFY(!query.next());

    // Esc closes the idle window.
    Keyboard::press(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

void TestFrmStoreMove::badTargetRefusedBeforeWork_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing typed") << QString() << QStringLiteral("옮겨 갈 곳을 입력하세요.");
    QTest::newRow("password in the address") << QStringLiteral("postgres://salon:secret@db.local/hanvara")
                                             << QStringLiteral("주소에 암호를 넣지 마세요.");
    QTest::newRow("no database named")
        << QStringLiteral("postgres://salon@db.local")
        << QStringLiteral("데이터베이스 주소에 서버, 사용자와 데이터베이스 이름이");
    QTest::newRow("folder of this store")
        << QStringLiteral("(data folder)")
        << QStringLiteral("자료를 옮기지 못했습니다. 옮겨 갈 곳은 그대로입니다.\n"
                          "그 폴더에는 자료가 이미 있습니다.");
}

void TestFrmStoreMove::badTargetRefusedBeforeWork()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    if (target == QStringLiteral("(data folder)"))
        target = m_data->home().path();
    const QByteArray before = m_data->home().readFile(DataStore::sqliteFileName);
    TFrmStoreMove dialog(*m_dm);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Keyboard::type(&dialog, target);
    QVERIFY(Keyboard::enterUntil(&dialog, dialog.moveButton()));
    Keyboard::press(&dialog, Qt::Key_Return);
    QTRY_VERIFY(!dialog.isWorking());

    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("error"));
    QVERIFY2(m_dialogs->lastText().startsWith(message), qPrintable(m_dialogs->lastText()));
    QCOMPARE(m_data->home().readFile(DataStore::sqliteFileName), before);
    QVERIFY(dialog.moveButton()->isEnabled());
}

QTEST_MAIN(TestFrmStoreMove)
#include "TestFrmStoreMove.moc"
