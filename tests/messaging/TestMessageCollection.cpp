/*
 * Exercises MessageCollection against a ScratchDatabase. It checks the fixed theme list, save's
 * refusals of blank text and of theme 0, and listing per theme, where 0 lists every theme. It also
 * checks removal by the stored num, and error reporting once the table underneath is dropped.
 */
#include "messaging/MessageCollection.h"
#include "support/ScratchDatabase.h"

#include <QTest>

// The saved messages by theme: listing, storing with its refusals, deleting.
class TestMessageCollection : public QObject
{
    Q_OBJECT

private slots:
    void storesListsAndDeletes()
    {
        ScratchDatabase scratch;
        QVERIFY(scratch.isOpen());
        MessageCollection collection(scratch.db());
        // Eight themes, looked up by index; save refuses 0, while list treats 0 as all themes.
        QCOMPARE(MessageCollection::themes().size(), 8);
        QCOMPARE(MessageCollection::themes().at(6), QStringLiteral("안내&홍보"));

        // Text of blanks alone is refused even when the theme is valid.
        QCOMPARE(collection.save(3, QStringLiteral("  ")).error(), QStringLiteral("저장할 내용이 없습니다."));
        QCOMPARE(collection.save(0, QStringLiteral("생일 축하")).error(),
                 QStringLiteral("저장할 테마를 선택하세요."));
        QVERIFY(collection.save(3, QStringLiteral("{{성명}}님 생일 축하드려요")));
        QVERIFY(collection.save(6, QStringLiteral("연말 할인 안내")));
        QVERIFY(collection.save(3, QStringLiteral("새해 복 많이")));

        const auto congratulations = collection.list(3);
        QVERIFY(congratulations.ok());
        QCOMPARE(congratulations->size(), 2);
        // The first theme-3 entry is the one saved first, ahead of the later theme-3 save.
        QCOMPARE(congratulations->at(0).text, QStringLiteral("{{성명}}님 생일 축하드려요"));
        // Three saves succeeded across two themes, so listing all themes returns all three.
        QCOMPARE(collection.list(0)->size(), 3);

        // remove takes the stored num from a listed entry, not a position, and the message leaves
        // both its theme list and the full list.
        QVERIFY(collection.remove(congratulations->at(0).num));
        QCOMPARE(collection.list(3)->size(), 1);
        QCOMPARE(collection.list(0)->size(), 2);
    }

    void databaseErrorsAreReported()
    {
        ScratchDatabase scratch;
        // With the table gone every query fails, so list must report failure and save a non-empty
        // error rather than an empty success.
        QVERIFY(scratch.exec(QStringLiteral("DROP TABLE \"Emoticon\"")));
        MessageCollection collection(scratch.db());
        QVERIFY(!collection.list(0).ok());
        QVERIFY(!collection.save(1, QStringLiteral("x")).error().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMessageCollection)
#include "TestMessageCollection.moc"
