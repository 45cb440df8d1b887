/*
 * Checks CustomerPhotos, which keeps any number of dated photos per customer number, each as a
 * JPEG file in the photo folder plus a row in the GoPhoto table. A photo is added from a file or
 * an image, listed for a customer with the main photo first, and removed by its row number. init
 * gives every test a fresh ScratchDatabase with the photo folder inside it. The refusal tests
 * check that a failed add leaves neither a file nor a row.
 */
#include "customers/CustomerPhotos.h"
#include "settings/ProgramFolders.h"
#include "support/PictureFiles.h"
#include "support/ScratchDatabase.h"
#include "support/TableText.h"

#include <QDir>
#include <QtTest>

class TestCustomerPhotos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void photosAreDatedBeforeAndAfter();
    void refusedPhotoLeavesNothing_data();
    void refusedPhotoLeavesNothing();
    void photoWithoutItsRowLeavesNoFile();
    void removeTakesRowAndFile();

private:
    QString photoFolder() const { return m_data->home().path() + QStringLiteral("Images/"); }
    QStringList photoFiles() const { return QDir(photoFolder()).entryList(QDir::Files, QDir::Name); }
    // Always writes to the same name without a suffix, so each call overwrites the last picture
    // and only the content can decide the format.
    QString picture(const char* format = "JPG")
    {
        m_data->home().writeFile(QStringLiteral("pick"), encodedPicture(QSize(30, 20), format));
        return m_data->home().filePath(QStringLiteral("pick"));
    }

    std::unique_ptr<ScratchDatabase> m_data;
};

void TestCustomerPhotos::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    ProgramFolders::setPhotoFolder(photoFolder());
}

void TestCustomerPhotos::cleanup()
{
    m_data.reset();
}

void TestCustomerPhotos::photosAreDatedBeforeAndAfter()
{
    CustomerPhotos photos(m_data->db());
    const QDate day(2026, 12, 3);
    QVERIFY(photos.addFile({"00001", 7, day, "시술전"}, picture()).ok());
    QVERIFY(photos.addFile({"00001", 7, day, "시술후"}, picture("BMP")).ok());
    QVERIFY(photos.addImage({"00001", 0, day, "시술후"}, plainPicture(QSize(10, 10))).ok());
    QVERIFY(photos.addImage({"00002", 0, day.addDays(1), "시술전"}, plainPicture(QSize(10, 10))).ok());
    // Each name is number, day as yyyyMMdd, a letter for the kind (시술후 gives a, 시술전 gives b) and a
    // count starting at 1 for each number, day and kind. So the second 시술후 photo of 00001 on that
    // day becomes _a_2, while its 시술전 photo stays _b_1.
    QCOMPARE(photoFiles(),
             QStringList({"00001_20261203_a_1.jpg", "00001_20261203_a_2.jpg", "00001_20261203_b_1.jpg",
                          "00002_20261204_b_1.jpg"}));
    // The first a file came from a bitmap and was re-encoded at its 30 by 20 size.
    QVERIFY(QImage(photoFolder() + "00001_20261203_a_1.jpg").size() == QSize(30, 20));

    // The main photo comes first, then the newest.
    const Result<QList<PhotoEntry>> listed = photos.of("00001", "C:\\Photos\\00001.jpg");
    QVERIFY(listed.ok());
    QStringList shown;
    for (const PhotoEntry& photo : *listed)
        shown << QStringList{photo.day, photo.kind, photo.fileName, QString::number(photo.visitNo)}.join('|');
    // The main photo's Windows path is cut down to its file name and shown with an empty day and
    // visit 0. The others follow in reverse order of adding, each with the visit number it was
    // added with.
    QCOMPARE(shown,
             QStringList({"|대표|00001.jpg|0", "2026-12-03|시술후|00001_20261203_a_2.jpg|0",
                          "2026-12-03|시술후|00001_20261203_a_1.jpg|7",
                          "2026-12-03|시술전|00001_20261203_b_1.jpg|7"}));
}

void TestCustomerPhotos::refusedPhotoLeavesNothing_data()
{
    QTest::addColumn<QString>("gono");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QByteArray>("format");
    // Each row breaks one rule: a number with a folder part, with a separator or with nothing at
    // all, a kind other than the two known ones, a null day, or a PNG source.
    QTest::newRow("number with a folder") << "../x"
                                          << "시술전" << QDate(2026, 12, 3) << QByteArray("JPG");
    QTest::newRow("number with a separator") << "00\\01"
                                             << "시술전" << QDate(2026, 12, 3) << QByteArray("JPG");
    QTest::newRow("no number") << ""
                               << "시술전" << QDate(2026, 12, 3) << QByteArray("JPG");
    QTest::newRow("unknown kind") << "00001"
                                  << "중간" << QDate(2026, 12, 3) << QByteArray("JPG");
    QTest::newRow("no day") << "00001"
                            << "시술후" << QDate() << QByteArray("JPG");
    QTest::newRow("png") << "00001"
                         << "시술후" << QDate(2026, 12, 3) << QByteArray("PNG");
}

void TestCustomerPhotos::refusedPhotoLeavesNothing()
{
    QFETCH(QString, gono);
    QFETCH(QString, kind);
    QFETCH(QDate, day);
    QFETCH(QByteArray, format);
    const Result<qint64> added = CustomerPhotos(m_data->db()).addFile({gono, 0, day, kind}, picture(format));
    QVERIFY(!added.ok());
    QVERIFY(!added.error().isEmpty());
    QCOMPARE(photoFiles(), QStringList());
    // "../x" must not produce anything one level above the photo folder.
    QVERIFY(!QFileInfo::exists(m_data->home().filePath("x")));
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"GoPhoto\"").toInt(), 0);
}

void TestCustomerPhotos::photoWithoutItsRowLeavesNoFile()
{
    // Without the table the row insert fails, and no photo file may be left behind for it.
    QVERIFY(m_data->exec("DROP TABLE \"GoPhoto\""));
    const Result<qint64> added
        = CustomerPhotos(m_data->db()).addFile({"00001", 0, QDate(2026, 12, 3), "시술전"}, picture());
    QVERIFY(!added.ok());
    QCOMPARE(photoFiles(), QStringList());
}

void TestCustomerPhotos::removeTakesRowAndFile()
{
    CustomerPhotos photos(m_data->db());
    const Result<qint64> kept = photos.addFile({"00001", 0, QDate(2026, 12, 3), "시술전"}, picture());
    const Result<qint64> gone = photos.addFile({"00001", 0, QDate(2026, 12, 3), "시술후"}, picture());
    QVERIFY(kept.ok() && gone.ok());
    QVERIFY(photos.remove(*gone).ok());
    // Removing by row number deletes that row and its file only; the other photo of the same day
    // stays.
    QCOMPARE(photoFiles(), QStringList({"00001_20261203_b_1.jpg"}));
    QCOMPARE(rowsAsText(m_data->db(), "SELECT \"Num\", \"FileName\" FROM \"GoPhoto\""),
             QStringList({QStringLiteral("%1|00001_20261203_b_1.jpg").arg(*kept)}));
}

QTEST_GUILESS_MAIN(TestCustomerPhotos)
#include "TestCustomerPhotos.moc"
