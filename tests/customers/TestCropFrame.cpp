/*
 * Tests CropFrame, which turns a press, a series of moves and a release into a frame. first() and
 * second() hold the top-left and bottom-right corners whichever way the drag went, and are kept
 * within an optional area. width() and height() give the distances between the corners, and
 * inside() is the rectangle one pixel in from each edge. Moves before a press or after a release
 * are ignored, and a new press forgets the old frame. The class needs no widgets, so the tests run
 * without an application object.
 */
#include "customers/CropFrame.h"

#include <QtTest>

using Points = QList<QPoint>;

class TestCropFrame : public QObject
{
    Q_OBJECT

private slots:
    void dragGivesOrderedFrame_data();
    void dragGivesOrderedFrame();
    void newPressForgetsTheFrame();
    void movesOutsideADragAreIgnored();
};

void TestCropFrame::dragGivesOrderedFrame_data()
{
    QTest::addColumn<QSize>("area");
    // Each path is the press point followed by the points of each move.
    QTest::addColumn<Points>("path"); // the press, then each move
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QRect>("corners"); // first corner .. second corner
    QTest::addColumn<QRect>("inside");

    // Built from two points, so bottomRight() gives back (50, 80). The frame's width is 50 - 10 =
    // 40, one less than this QRect's width of 41.
    const QRect corners(QPoint(10, 20), QPoint(50, 80));
    // One pixel in from each edge: 40 - 2 = 38 wide and 60 - 2 = 58 high, starting at (11, 21).
    const QRect inside(11, 21, 38, 58);
    QTest::newRow("to lower right") << QSize() << Points{{10, 20}, {30, 30}, {50, 80}} << true << corners
                                    << inside;
    QTest::newRow("to upper left") << QSize() << Points{{50, 80}, {10, 20}} << true << corners << inside;
    QTest::newRow("to upper right") << QSize() << Points{{10, 80}, {50, 20}} << true << corners << inside;
    QTest::newRow("to lower left") << QSize() << Points{{50, 20}, {10, 80}} << true << corners << inside;
    // A press with no move gives no frame, and both corners stay at the press point.
    QTest::newRow("click") << QSize() << Points{{10, 20}} << false << QRect(QPoint(10, 20), QPoint(10, 20))
                           << QRect();
    // Coming back to the start still counts as a frame, but it has no size and nothing inside.
    QTest::newRow("back to the start") << QSize() << Points{{10, 20}, {40, 40}, {10, 20}} << true
                                       << QRect(QPoint(10, 20), QPoint(10, 20)) << QRect();
    // A frame 2 wide has nothing between its edges, so inside() is empty.
    QTest::newRow("lines only") << QSize() << Points{{10, 20}, {12, 60}} << true
                                << QRect(QPoint(10, 20), QPoint(12, 60)) << QRect();
    // A drag of 3 by 3 leaves a single pixel inside, at (11, 21).
    QTest::newRow("one pixel inside") << QSize() << Points{{10, 20}, {13, 23}} << true
                                      << QRect(QPoint(10, 20), QPoint(13, 23)) << QRect(11, 21, 1, 1);
    // The move to (400, -30) is clamped to (318, 0). The corners become (300, 0) and (318, 200),
    // giving 18 by 200, so inside() is 16 by 198 at (301, 1).
    QTest::newRow("beyond the area") << QSize(318, 238) << Points{{300, 200}, {400, -30}} << true
                                     << QRect(QPoint(300, 0), QPoint(318, 200)) << QRect(301, 1, 16, 198);
}

void TestCropFrame::dragGivesOrderedFrame()
{
    QFETCH(QSize, area);
    QFETCH(Points, path);
    QFETCH(bool, exists);
    QFETCH(QRect, corners);
    QFETCH(QRect, inside);

    CropFrame frame(area);
    frame.press(path.first());
    for (const QPoint& point : path.mid(1))
        frame.move(point);
    frame.release();

    QCOMPARE(frame.exists(), exists);
    QVERIFY(!frame.isDragging());
    QCOMPARE(frame.first(), corners.topLeft());
    QCOMPARE(frame.second(), corners.bottomRight());
    // With no frame, width and height are 0. Otherwise they are the plain differences between the
    // corners.
    QCOMPARE(frame.width(), exists ? corners.bottomRight().x() - corners.x() : 0);
    QCOMPARE(frame.height(), exists ? corners.bottomRight().y() - corners.y() : 0);
    QCOMPARE(frame.inside(), inside);
    if (!inside.isEmpty())
        QCOMPARE(inside.size(), QSize(frame.width() - 2, frame.height() - 2));
}

void TestCropFrame::newPressForgetsTheFrame()
{
    CropFrame frame;
    frame.press({10, 10});
    frame.move({60, 50});
    frame.release();
    QVERIFY(frame.exists());

    // A new press drops the earlier frame at once, before any move.
    frame.press({30, 30});
    QVERIFY(!frame.exists());
    QCOMPARE(frame.width(), 0);
    QVERIFY(frame.inside().isEmpty());
    frame.release();
    QVERIFY(!frame.exists());
    // A release with no move in between leaves no outline.
    QVERIFY(frame.outline().isNull());
}

void TestCropFrame::movesOutsideADragAreIgnored()
{
    CropFrame frame;
    // A move before any press does not start a frame.
    frame.move({40, 40});
    frame.release();
    QVERIFY(!frame.exists());

    frame.press({10, 10});
    frame.move({30, 40});
    frame.release();
    // Once released, further moves do not change the frame.
    frame.move({90, 90});
    QCOMPARE(frame.second(), QPoint(30, 40));
    // The outline starts at the first corner and uses the frame's width 30 - 10 = 20 and height 40
    // - 10 = 30.
    QCOMPARE(frame.outline(), QRect(10, 10, 20, 30));
}

QTEST_APPLESS_MAIN(TestCropFrame)
#include "TestCropFrame.moc"
