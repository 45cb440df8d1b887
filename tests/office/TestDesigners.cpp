/*
 * Tests the designer list in the Damdang table: how the next four-digit code is chosen, how saving
 * updates a row by its No, and how removal takes the designer's Worktime attendance rows with it.
 * Each test gets a fresh ScratchDatabase and a Designers built on its connection. addNext creates
 * and stores a designer through newDesigner and save, and addAttendance writes Worktime rows
 * directly. As the cases check, the next code is the highest numeric code plus one, so a freed
 * code below the highest is not reused.
 */
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "office/Designers.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

class TestDesigners : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstDesignerGetsCode0001();
    void codesAfterDeletions();
    void codesFollowTheHighestNumericCode_data();
    void codesFollowTheHighestNumericCode();
    void savingChangesTheRowInPlace();
    void deletingRemovesTheDesignersAttendanceOnly();
    void aFailedDeletionKeepsTheAttendance();

private:
    qint64 addNext(const QString& name);
    int attendanceRows(const QString& code) const;
    void addAttendance(const QString& code, int rows);

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<Designers> m_designers;
};

void TestDesigners::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    m_designers = std::make_unique<Designers>(m_data->db());
}

void TestDesigners::cleanup()
{
    // Designers is released before the database it was built on.
    m_designers.reset();
    m_data.reset();
}

qint64 TestDesigners::addNext(const QString& name)
{
    // Returns 0 when no code is free or the save fails, so callers can test the result as a
    // boolean; a stored designer's No is nonzero.
    Result<Designer> designer = m_designers->newDesigner();
    if (!designer)
        return 0;
    Designer d = *designer;
    d.Name = name;
    const Result<qint64> no = m_designers->save(d);
    return no ? *no : 0;
}

int TestDesigners::attendanceRows(const QString& code) const
{
    return m_data->scalar("SELECT COUNT(*) FROM \"Worktime\" WHERE \"Code\" = ?", {code}).toInt();
}

void TestDesigners::addAttendance(const QString& code, int rows)
{
    RowStore store(m_data->db());
    for (int i = 0; i < rows; ++i) {
        // Each row gets its own day, counting from the 10th, so rows for one code differ by date.
        QVERIFY(store.insert(TableCatalogue::get("Worktime"),
                             {{"Code", code}, {"Gdate", QStringLiteral("2026-01-%1").arg(i + 10)}}));
    }
}

void TestDesigners::firstDesignerGetsCode0001()
{
    const Result<Designer> designer = m_designers->newDesigner();
    QVERIFY2(designer, qPrintable(designer.error()));
    QCOMPARE(designer->Code, QStringLiteral("0001"));
    // An unsaved designer has No 0, which makes save insert a row; an edit whose No has no row
    // fails instead.
    QCOMPARE(designer->aKey, -1);
    QCOMPARE(designer->No, 0);
}

void TestDesigners::codesAfterDeletions()
{
    const qint64 first = addNext("김민지");
    addNext("이서준");
    const qint64 third = addNext("박하은");
    QVERIFY(first && third);
    // Three saves hold 0001 to 0003, so the next code is 0004.
    QCOMPARE(*m_designers->nextCode(), QStringLiteral("0004"));

    // The most recent code is given again once its designer is gone ...
    QVERIFY(m_designers->remove(third));
    QCOMPARE(*m_designers->nextCode(), QStringLiteral("0003"));
    const qint64 again = addNext("최도윤");
    QCOMPARE(m_designers->find(again)->Code, QStringLiteral("0003"));

    // ... an older one leaves a gap that is never filled.
    QVERIFY(m_designers->remove(first));
    // With 0002 and 0003 left, the highest is 0003, so 0001 stays unused.
    QCOMPARE(*m_designers->nextCode(), QStringLiteral("0004"));
    QCOMPARE(*m_designers->names(), (QStringList{"이서준", "최도윤"}));
}

void TestDesigners::codesFollowTheHighestNumericCode_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("next");
    QTest::newRow("highest not last") << QStringList{"0005", "0002"} << "0006";
    QTest::newRow("text codes ignored") << QStringList{"ABCD", "0007", ""} << "0008";
    QTest::newRow("only text codes") << QStringList{"X1"} << "0001";
    QTest::newRow("just below the end") << QStringList{"9998"} << "9999";
    // Once 9999 is taken no code is offered, even with 0002 to 9998 free; an empty expected value
    // marks that case.
    QTest::newRow("no code left") << QStringList{"0001", "9999"} << QString();
}

void TestDesigners::codesFollowTheHighestNumericCode()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, next);
    for (const QString& code : codes) {
        // Only Code is set, so each save stores a new row with that code.
        Designer d;
        d.Code = code;
        QVERIFY(m_designers->save(d));
    }
    const Result<QString> code = m_designers->nextCode();
    if (next.isEmpty()) {
        QVERIFY(!code);
        QVERIFY(!m_designers->newDesigner());
    } else {
        QVERIFY2(code, qPrintable(code.error()));
        QCOMPARE(*code, next);
    }
}

void TestDesigners::savingChangesTheRowInPlace()
{
    const qint64 no = addNext("김민지");
    Designer d = *m_designers->find(no);
    d.Name = "김민지2";
    d.Tel = "02-123-4567";
    d.Hp = "010-1234-5678";
    d.Addr1 = "서울시 강남구";
    d.Addr2 = "역삼동 1";
    const Result<qint64> saved = m_designers->save(d);
    QVERIFY2(saved, qPrintable(saved.error()));
    QCOMPARE(*saved, no);

    // Reading back shows the update kept Code and aKey and changed the edited fields; the single
    // Damdang row shows nothing was inserted.
    const Designer read = *m_designers->find(no);
    QCOMPARE(read.Code, QStringLiteral("0001"));
    QCOMPARE(read.Name, d.Name);
    QCOMPARE(read.Tel, d.Tel);
    QCOMPARE(read.Hp, d.Hp);
    QCOMPARE(read.Addr1, d.Addr1);
    QCOMPARE(read.Addr2, d.Addr2);
    QCOMPARE(read.aKey, -1);
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Damdang\"").toInt(), 1);

    d.No = 999;
    QVERIFY(!m_designers->save(d)); // a row that does not exist is not created by an edit
}

void TestDesigners::deletingRemovesTheDesignersAttendanceOnly()
{
    const qint64 first = addNext("김민지");
    addNext("이서준");
    addAttendance("0001", 3);
    addAttendance("0002", 2);

    QVERIFY(m_designers->remove(first));
    QVERIFY(!m_designers->find(first));
    // Only the removed designer's 0001 attendance goes; 0002 keeps both of its rows.
    QCOMPARE(attendanceRows("0001"), 0);
    QCOMPARE(attendanceRows("0002"), 2);
    QVERIFY(!m_designers->remove(first)); // already gone
}

void TestDesigners::aFailedDeletionKeepsTheAttendance()
{
    const qint64 no = addNext("김민지");
    addAttendance("0001", 2);
    // The designer row refuses to go after the attendance rows were deleted.
    QVERIFY(m_data->refuse("keep_designer", "DELETE", "Damdang"));

    const Status removed = m_designers->remove(no);
    QVERIFY(!removed);
    QVERIFY(m_designers->find(no));
    // Both attendance rows are back, so deleting the Worktime rows and deleting the designer row
    // succeed or fail together.
    QCOMPARE(attendanceRows("0001"), 2);
}

QTEST_GUILESS_MAIN(TestDesigners)
#include "TestDesigners.moc"
