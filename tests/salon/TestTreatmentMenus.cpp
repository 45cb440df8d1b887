/*
 * Checks the treatment menus behind the item pickers. Each menu belongs to a category whose picker
 * table it names. The picker's height and the place of its last 기타 button follow from the item
 * count. Items are added, renamed and removed in the menu's own table.
 */
#include "salon/TreatmentCategories.h"
#include "salon/TreatmentMenus.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

class TestTreatmentMenus : public QObject
{
    Q_OBJECT

private slots:
    void menusBelongToPickerCategories();
    void pickerLayout_data();
    void pickerLayout();
    void itemsAreEditedInTheirTable();
};

void TestTreatmentMenus::menusBelongToPickerCategories()
{
    QCOMPARE(TreatmentMenus::all().size(), 6);
    for (const TreatmentMenu& menu : TreatmentMenus::all()) {
        const TreatmentCategory* category = TreatmentCategories::byNumber(menu.category);
        QVERIFY(category);
        // Table names are compared without case, so the category and the menu may spell them
        // differently.
        QCOMPARE(category->pickerTable.toLower(), menu.table.toLower());
        QCOMPARE(TreatmentMenus::byCategory(menu.category), &menu);
    }
    for (int category : {6, 8, 9, 10})
        QVERIFY(!TreatmentMenus::byCategory(category));
}

// The expected rectangles fit two columns of 200 by 40 buttons starting at (30, 20), with 기타 in
// slot n. For 7 items it sits at row 3, column 1, i.e. (230, 140). Each extra row of buttons adds
// 40 to the one-row height of 130.
void TestTreatmentMenus::pickerLayout_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("otherButton");
    QTest::newRow("empty menu") << 0 << 130 << QRect(30, 20, 200, 40);
    QTest::newRow("one item") << 1 << 130 << QRect(230, 20, 200, 40);
    QTest::newRow("seven items") << 7 << 250 << QRect(230, 140, 200, 40);
    QTest::newRow("thirteen perms") << 13 << 370 << QRect(230, 260, 200, 40);
}

void TestTreatmentMenus::pickerLayout()
{
    QFETCH(int, items);
    QFETCH(int, height);
    QFETCH(QRect, otherButton);
    QCOMPARE(TreatmentMenus::pickerHeight(items), height);
    QCOMPARE(TreatmentMenus::pickerButtonRect(items), otherButton);
    // The "기타" button, the last, ends above the cancel button's row.
    QVERIFY(otherButton.bottom() < height - 40);
}

void TestTreatmentMenus::itemsAreEditedInTheirTable()
{
    ScratchDatabase data;
    const TreatmentMenu& dry = *TreatmentMenus::byCategory(5);
    auto names = [&] {
        QStringList list;
        const Result<QList<MenuItem>> items = TreatmentMenus::items(data.db(), dry);
        for (const MenuItem& item : *items)
            list << item.name;
        return list;
    };
    // The scratch database starts category 5's menu with two items. A duplicate name is accepted
    // as a separate item with its own number, and renaming it keeps its position.
    QCOMPARE(names(), (QStringList{"웨이브", "매직"}));
    const Result<qint64> added = TreatmentMenus::addItem(data.db(), dry, QStringLiteral("매직"));
    QVERIFY(added.ok());
    QCOMPARE(names(), (QStringList{"웨이브", "매직", "매직"}));
    QVERIFY(TreatmentMenus::renameItem(data.db(), dry, *added, QStringLiteral("볼륨")).ok());
    const qint64 first = TreatmentMenus::items(data.db(), dry)->first().num;
    // Removing the first item by its number leaves the other two. Category 7 holds 13 items, the
    // count the picker layout case uses.
    QVERIFY(TreatmentMenus::removeItem(data.db(), dry, first).ok());
    QCOMPARE(names(), (QStringList{"매직", "볼륨"}));
    QCOMPARE(TreatmentMenus::items(data.db(), *TreatmentMenus::byCategory(7))->size(), 13);
}

QTEST_GUILESS_MAIN(TestTreatmentMenus)
#include "TestTreatmentMenus.moc"
