/*
 * Drives the customer card's photo box inside a shown RegisterPanel that sits on a scratch
 * database. init stores the four customers described above the class, writes photo files only for
 * 00001 and 00004, and installs scripted dialogs that answer the open-file and yes/no prompts.
 * Each test selects a customer through select, clicks a box button, and then checks three things:
 * the Imgpath column in the database, the same column as the panel's grid lists it, and whether
 * the box shows a photo. File dialogs and the camera dialog are answered ahead of time, because
 * the buttons open them modally.
 */
#include "customers/gui/CustomerCard.h"
#include "customers/gui/CustomerPhotoBox.h"
#include "customers/gui/RegisterPanel.h"
#include "customers/gui/TFrmCapture.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "data/gui/DataGrid.h"
#include "settings/ProgramFolders.h"
#include "support/PictureFiles.h"
#include "support/ScratchDatabase.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The register's customers: 00001 with its photo, 00002 whose photo file is
// gone, 00003 without a photo, and 00009, renumbered from 00004 after its
// photo was taken.
class TestCustomerPhotoBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pictureFollowsSelection_data();
    void pictureFollowsSelection();
    void chosenFile_data();
    void chosenFile();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deleteWithoutFileDoesNothing();
    void cameraPhotoIsShown();

private:
    void select(const QString& gono);
    QString imgpath(const QString& gono) const;
    // The link as the register's customer list holds it.
    QString listedImgpath() const;
    CustomerPhotoBox* box() const { return m_panel->card()->photoBox(); }

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<RegisterPanel> m_panel;
    ScriptedDialogs* m_dialogs = nullptr;
};

// The program folder and photo folder settings point into the scratch home, so photo files are
// written and deleted only there.
void TestCustomerPhotoBox::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    ProgramFolders::setProgramFolder(m_data->home().path());
    ProgramFolders::setPhotoFolder(m_data->home().path() + QStringLiteral("Images"));
    RowStore store(m_data->db());
    const QList<QStringList> customers{
        {"00001", "00001.jpg"}, {"00002", "00002.jpg"}, {"00003", ""}, {"00009", "00004.jpg"}};
    for (const QStringList& customer : customers)
        store.insert(TableCatalogue::get("GoMast"), {{"Gono", customer[0]}, {"Imgpath", customer[1]}});
    QVERIFY(m_data->home().writeFile("Images/00001.jpg", encodedPicture(QSize(24, 32), "JPG")));
    QVERIFY(m_data->home().writeFile("Images/00004.jpg", encodedPicture(QSize(24, 32), "JPG")));
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
    m_panel = std::make_unique<RegisterPanel>(*m_dm);
    m_panel->show();
    m_dialogs = ScriptedDialogs::install();
}

void TestCustomerPhotoBox::cleanup()
{
    // Torn down in reverse order of building, because the panel holds the data module and the data
    // module holds the database.
    m_panel.reset();
    m_dm.reset();
    m_data.reset();
}

void TestCustomerPhotoBox::select(const QString& gono)
{
    // Finds the customer's row number by Gono, selects that row through the panel, and confirms
    // the card now shows the same Gono.
    const qint64 no = m_data->scalar("SELECT \"No\" FROM \"GoMast\" WHERE \"Gono\" = ?", {gono}).toLongLong();
    m_panel->selectCustomer(QStringLiteral("igono"), no);
    QCOMPARE(m_panel->card()->shownText("Gono"), gono);
}

QString TestCustomerPhotoBox::imgpath(const QString& gono) const
{
    return m_data->scalar("SELECT \"Imgpath\" FROM \"GoMast\" WHERE \"Gono\" = ?", {gono}).toString();
}

QString TestCustomerPhotoBox::listedImgpath() const
{
    const DataGrid* grid = m_panel->customerGrid();
    // Reads the raw value of the grid's current row, not the database, so a stale grid model would
    // show up as a mismatch.
    return grid->catalogueModel()->rawValue(grid->currentIndex().row(), "Imgpath").toString();
}

void TestCustomerPhotoBox::pictureFollowsSelection_data()
{
    QTest::addColumn<QString>("gono");
    QTest::addColumn<bool>("shown");
    QTest::newRow("with photo") << "00001" << true;
    QTest::newRow("photo file removed") << "00002" << false;
    QTest::newRow("no photo") << "00003" << false;
    // The renumbered customer shows a photo because its stored link names an existing file.
    QTest::newRow("renumbered") << "00009" << true;
}

void TestCustomerPhotoBox::pictureFollowsSelection()
{
    QFETCH(QString, gono);
    QFETCH(bool, shown);
    // Start from the other state, so the selection change must redraw.
    select(shown ? QStringLiteral("00003") : QStringLiteral("00001"));
    QCOMPARE(box()->showsPhoto(), !shown);
    select(gono);
    QCOMPARE(box()->showsPhoto(), shown);
    // The picture widget keeps a fixed 110 by 130 size whether or not a photo is shown.
    QCOMPARE(box()->picture()->size(), QSize(110, 130));
}

void TestCustomerPhotoBox::chosenFile_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: the choice is cancelled
    QTest::addColumn<QString>("expectedLink");
    QTest::addColumn<QStringList>("messages");
    // JPG and BMP choices are both stored under the customer's number with a .jpg link. A PNG is
    // refused with this message and leaves the link empty.
    const QString unsupported = QStringLiteral("이미지는 BMP 또는 JPG 형식만 지원됩니다.");
    QTest::newRow("jpeg") << encodedPicture(QSize(24, 32), "JPG") << "00003.jpg" << QStringList();
    QTest::newRow("bitmap") << encodedPicture(QSize(24, 32), "BMP") << "00003.jpg" << QStringList();
    QTest::newRow("png") << encodedPicture(QSize(24, 32), "PNG") << "" << QStringList{unsupported};
    QTest::newRow("cancelled") << QByteArray() << "" << QStringList();
}

void TestCustomerPhotoBox::chosenFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expectedLink);
    QFETCH(QStringList, messages);
    select(QStringLiteral("00003"));
    QVERIFY(m_data->home().writeFile("pick.jpg", content));
    // An empty file name makes the scripted open dialog act as if it were cancelled.
    m_dialogs->setNextFile(content.isEmpty() ? QString() : m_data->home().filePath("pick.jpg"));

    box()->photoButton()->click();

    // The first dialog must be the open-file one, and any messages come after it, hence mid(1)
    // below.
    QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("open"));
    QCOMPARE(m_dialogs->texts().mid(1), messages);
    QCOMPARE(imgpath("00003"), expectedLink);
    QCOMPARE(listedImgpath(), expectedLink);
    QCOMPARE(box()->showsPhoto(), !expectedLink.isEmpty());
    // Checked for every row, including the cancelled one and the PNG one: the photo folder exists
    // after the button is used.
    QVERIFY(QFileInfo(ProgramFolders::PhotoFolder()).isDir());
    QCOMPARE(m_panel->card()->shownText("Gono"), QStringLiteral("00003"));
}

void TestCustomerPhotoBox::deleteAsksFirst_data()
{
    QTest::addColumn<QString>("gono");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << "00001"
                         << "00001.jpg" << true;
    QTest::newRow("no") << "00001"
                        << "00001.jpg" << false;
    // For the renumbered customer, the file deleted is the one the link names (00004.jpg), not one
    // built from its number.
    QTest::newRow("renumbered, yes") << "00009"
                                     << "00004.jpg" << true;
}

void TestCustomerPhotoBox::deleteAsksFirst()
{
    QFETCH(QString, gono);
    QFETCH(QString, file);
    QFETCH(bool, yes);
    select(gono);
    m_dialogs->setNextAnswer(yes);

    box()->deleteButton()->click();

    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("고객의 사진를 삭제합니다.\n\n삭제 할까요?")});
    // The file is deleted only when the answer is yes; a no leaves the file, the link and the
    // shown photo as they were.
    QCOMPARE(QFileInfo::exists(ProgramFolders::PhotoFolder() + file), !yes);
    QCOMPARE(imgpath(gono), yes ? QString() : file);
    QCOMPARE(listedImgpath(), yes ? QString() : file);
    QCOMPARE(box()->showsPhoto(), !yes);
}

// 00002 has a link but no file, so clicking delete asks nothing and keeps the link.
void TestCustomerPhotoBox::deleteWithoutFileDoesNothing()
{
    select(QStringLiteral("00002"));
    box()->deleteButton()->click();
    QVERIFY(m_dialogs->shown().isEmpty());
    QCOMPARE(imgpath("00002"), QStringLiteral("00002.jpg"));
}

void TestCustomerPhotoBox::cameraPhotoIsShown()
{
    select(QStringLiteral("00003"));
    // The capture dialog is scripted before the camera button opens it modally. The script sets a
    // frame, drags a selection from (20,20) to (80,100) and saves.
    onNextDialog<TFrmCapture>([](TFrmCapture* dialog) {
        QImage frame(640, 480, QImage::Format_RGB32);
        frame.fill(Qt::yellow);
        dialog->setCapturedImage(frame);
        QWidget* picture = dialog->capturedPicture();
        QTest::mousePress(picture, Qt::LeftButton, {}, {20, 20});
        // The move is sent with the left button held, as the drag between the press and the
        // release needs.
        QMouseEvent move(QEvent::MouseMove, QPointF(80, 100), picture->mapToGlobal(QPointF(80, 100)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &move);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, {80, 100});
        dialog->saveButton()->click();
    });
    box()->cameraButton()->click();

    QCOMPARE(imgpath("00003"), QStringLiteral("00003.jpg"));
    QCOMPARE(listedImgpath(), QStringLiteral("00003.jpg"));
    QVERIFY(box()->showsPhoto());
    // The drag is 60 by 80 pixels, and the stored photo is shown at 58 by 78, one pixel smaller on
    // each side of the frame.
    QCOMPARE(box()->picture()->pixmap().size(), QSize(58, 78));
}

QTEST_MAIN(TestCustomerPhotoBox)
#include "TestCustomerPhotoBox.moc"
