/*
 * Tests the camera capture dialog TFrmCapture without any camera attached. The tests inject a
 * still image with setCapturedImage, draw a frame by dragging on the captured picture, and check
 * the width and height fields, the Save button, the stored Imgpath and the saved photo file. A few
 * more tests cover refused saves and a failing photo folder. The last ones check which capture
 * driver index is picked and what is written back to the settings file.
 */
#include "customers/CustomerPhoto.h"
#include "customers/gui/TFrmCapture.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "settings/ProgramFolders.h"
#include "settings/Settings.h"
#include "support/ScratchDatabase.h"
#include "support/gui/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

void sendMouse(QWidget* widget, QEvent::Type type, QPoint point)
{
    // A release reports no buttons held, while the press and the move report the left button held;
    // only the move has no button of its own.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget->mapToGlobal(point), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void drag(QWidget* widget, QPoint from, QPoint to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from);
    // A click without movement sends no move, so the frame keeps zero size.
    if (to != from)
        sendMouse(widget, QEvent::MouseMove, to);
    sendMouse(widget, QEvent::MouseButtonRelease, to);
}

// Blue on the left half, red on the right, at the size the dialog shows it.
QImage halves()
{
    // The image is the same size as the captured picture widget (318 by 238), so widget points map
    // one-to-one onto image pixels.
    QImage image(318, 238, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

} // namespace

class TestFrmCapture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensQuietlyWithoutCamera();
    void savesTheInsideOfTheFrame_data();
    void savesTheInsideOfTheFrame();
    void framelessSaveDoesNothing_data();
    void framelessSaveDoesNothing();
    void saveFailureIsShownAndKeepsDialogOpen();
    void driverToConnect_data();
    void driverToConnect();
    void unconnectedDriverIsNotRemembered_data();
    void unconnectedDriverIsNotRemembered();

private:
    // Reads Imgpath from the single customer row inserted in init.
    QString imgpath() const { return m_data->scalar("SELECT \"Imgpath\" FROM \"GoMast\"").toString(); }

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    ScriptedDialogs* m_dialogs = nullptr;
    qint64 m_customer = -1;
};

void TestFrmCapture::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    m_dm = std::make_unique<TDm>(m_data->db());
    ProgramFolders::setProgramFolder(m_data->home().path());
    ProgramFolders::setPhotoFolder(m_data->home().path() + QStringLiteral("Images"));
    // The customer's row number is kept so each dialog can be opened for that customer.
    m_customer = *RowStore(m_data->db()).insert(TableCatalogue::get("GoMast"), {{"Gono", "00001"}});
    m_dialogs = ScriptedDialogs::install();
}

void TestFrmCapture::cleanup()
{
    m_dm.reset();
    m_data.reset();
}

void TestFrmCapture::opensQuietlyWithoutCamera()
{
    TFrmCapture dialog(*m_dm, m_customer);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("사진 넣기"));
    // With no camera, the dialog opens at its fixed layout sizes, shows a zero frame and keeps
    // Save disabled.
    QCOMPARE(dialog.size(), QSize(653, 329));
    QCOMPARE(dialog.livePicture()->size(), QSize(320, 240));
    QCOMPARE(dialog.capturedPicture()->size(), QSize(318, 238));
    QCOMPARE(dialog.widthEdit()->text(), QStringLiteral("0"));
    QCOMPARE(dialog.heightEdit()->text(), QStringLiteral("0"));
    QVERIFY(!dialog.saveButton()->isEnabled());

    // Capturing without a camera leaves no picture and shows no message.
    dialog.captureButton()->click();
    QVERIFY(!dialog.saveButton()->isEnabled());
    QVERIFY(dialog.livePicture()->pixmap().isNull());
    QVERIFY(m_dialogs->shown().isEmpty());

    dialog.cancelButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(imgpath().isEmpty());
}

void TestFrmCapture::savesTheInsideOfTheFrame_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("to lower right") << QPoint(180, 40) << QPoint(280, 190);
    // Dragging in the opposite direction must give the same frame.
    QTest::newRow("to upper left") << QPoint(280, 190) << QPoint(180, 40);
}

void TestFrmCapture::savesTheInsideOfTheFrame()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    TFrmCapture dialog(*m_dm, m_customer);
    dialog.show();
    dialog.setCapturedImage(halves());
    QVERIFY(dialog.saveButton()->isEnabled());

    drag(dialog.capturedPicture(), from, to);
    // Both drags span x 180 to 280 and y 40 to 190, so the fields show 100 and 150.
    QCOMPARE(dialog.widthEdit()->text(), QStringLiteral("100"));
    QCOMPARE(dialog.heightEdit()->text(), QStringLiteral("150"));
    dialog.saveButton()->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(imgpath(), QStringLiteral("00001.jpg"));
    const QImage photo = CustomerPhoto::load(imgpath());
    // The saved photo is the inside of the 100 by 150 frame, 98 by 148. The frame starts at x 180,
    // right of the red half's start at 159.
    QCOMPARE(photo.size(), QSize(98, 148));
    // Cut from the red half only, without the frame's dotted lines.
    for (const QPoint& corner : {QPoint(0, 0), QPoint(97, 147), QPoint(49, 74)})
        QVERIFY(qRed(photo.pixel(corner)) > 200 && qBlue(photo.pixel(corner)) < 60);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestFrmCapture::framelessSaveDoesNothing_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("shownWidth");
    QTest::newRow("click") << QPoint(50, 50) << "0";
    // A 2-pixel-wide drag draws only the frame's lines, with no inside, so a save is refused just
    // as it is for a bare click.
    QTest::newRow("lines without inside") << QPoint(52, 90) << "2";
}

void TestFrmCapture::framelessSaveDoesNothing()
{
    QFETCH(QPoint, to);
    QFETCH(QString, shownWidth);
    TFrmCapture dialog(*m_dm, m_customer);
    dialog.show();
    dialog.setCapturedImage(halves());
    // A valid frame is drawn first, so the test shows that the later drag replaces it rather than
    // the earlier frame being saved.
    drag(dialog.capturedPicture(), {10, 10}, {120, 120});
    drag(dialog.capturedPicture(), {50, 50}, to);
    QCOMPARE(dialog.widthEdit()->text(), shownWidth);

    dialog.saveButton()->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(imgpath().isEmpty());
    QVERIFY(!QFileInfo::exists(ProgramFolders::PhotoFolder() + "00001.jpg"));
}

void TestFrmCapture::saveFailureIsShownAndKeepsDialogOpen()
{
    // A photo folder under a missing parent cannot be created; the save reports this and the
    // dialog stays open.
    ProgramFolders::setPhotoFolder(m_data->home().path() + QStringLiteral("Missing/Images"));
    TFrmCapture dialog(*m_dm, m_customer);
    dialog.show();
    dialog.setCapturedImage(halves());
    drag(dialog.capturedPicture(), {10, 10}, {60, 60});
    dialog.saveButton()->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("사진 폴더를 만들 수 없습니다.")});
    QVERIFY(imgpath().isEmpty());
}

void TestFrmCapture::driverToConnect_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("drivers");
    QTest::addColumn<int>("expected");
    QTest::newRow("no camera") << -1 << 0 << -1;
    QTest::newRow("remembered driver gone with all") << 2 << 0 << -1;
    QTest::newRow("nothing remembered") << -1 << 2 << 0;
    QTest::newRow("remembered") << 1 << 2 << 1;
    // A remembered index that is not below the number of drivers falls back to the first driver;
    // with no drivers the result is -1.
    QTest::newRow("remembered driver unplugged") << 2 << 2 << 0;
}

void TestFrmCapture::driverToConnect()
{
    QFETCH(int, stored);
    QFETCH(int, drivers);
    QFETCH(int, expected);
    QCOMPARE(TFrmCapture::driverToConnect(stored, drivers), expected);
}

void TestFrmCapture::unconnectedDriverIsNotRemembered_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("none stored") << -1;
    QTest::newRow("second driver stored") << 1;
}

void TestFrmCapture::unconnectedDriverIsNotRemembered()
{
    QFETCH(int, stored);
    if (stored >= 0)
        QVERIFY(Settings(m_data->home().path()).writeNumber(SettingsKeys::CaptureDriver, stored));
    // Building and destroying the dialog without a camera must not write a driver; the CAMDRV
    // section exists only if a value was stored beforehand.
    delete new TFrmCapture(*m_dm, m_customer);
    const Settings settings(m_data->home().path());
    QCOMPARE(settings.readNumber(SettingsKeys::CaptureDriver), stored);
    QCOMPARE(settings.file().hasSection(QStringLiteral("CAMDRV")), stored >= 0);
}

QTEST_MAIN(TestFrmCapture)
#include "TestFrmCapture.moc"
