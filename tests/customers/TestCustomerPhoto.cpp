/*
 * Checks CustomerPhoto, which stores one main photo per customer as a JPEG named after the
 * customer number in the program's photo folder, and records that file name in the customer's
 * Imgpath field. Each test starts in init with a fresh ScratchDatabase, points the photo folder at
 * an Images folder inside it, and adds customer 00001, whose row counter m_customer holds. The
 * tests cover accepted and refused sources, failures that must leave the earlier file and link
 * untouched, replacing and removing a photo, the link after a renumber, and removal that stays
 * inside the photo folder.
 */
#include "customers/CustomerPhoto.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "settings/ProgramFolders.h"
#include "support/PictureFiles.h"
#include "support/ScratchDatabase.h"

#include <QBuffer>
#include <QFileInfo>
#include <QtTest>

class TestCustomerPhoto : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void supportedFileIsStored_data();
    void supportedFileIsStored();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void unusableTargetChangesNothing_data();
    void unusableTargetChangesNothing();
    void imageReplacesEarlierPhoto();
    void removeTakesFileAndLink();
    void renumberedCustomerKeepsPhoto();
    void linkStaysInsidePhotoFolder_data();
    void linkStaysInsidePhotoFolder();

private:
    // Returns the new row counter, or -1 if the insert fails, so a failed setup shows up in the
    // later comparisons.
    qint64 addCustomer(const QString& gono, const QString& imgpath = {});
    QString imgpath(qint64 customerNo) const;
    // This folder does not exist until a photo is stored, as imageReplacesEarlierPhoto checks.
    QString photoFolder() const { return m_data->home().path() + QStringLiteral("Images/"); }
    QByteArray photoBytes(const QString& name) const { return m_data->home().readFile("Images/" + name); }

    // Held by pointer so init can build a fresh database for every test and cleanup can drop it
    // before the next one.
    std::unique_ptr<ScratchDatabase> m_data;
    qint64 m_customer = -1;
};

void TestCustomerPhoto::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    // Must come after the new database is made, because the folder lies inside its home path.
    ProgramFolders::setPhotoFolder(photoFolder());
    m_customer = addCustomer(QStringLiteral("00001"));
}

void TestCustomerPhoto::cleanup()
{
    m_data.reset();
}

qint64 TestCustomerPhoto::addCustomer(const QString& gono, const QString& imgpath)
{
    const Result<qint64> no
        = RowStore(m_data->db())
              .insert(TableCatalogue::get("GoMast"), {{"Gono", gono}, {"Imgpath", imgpath}});
    return no.ok() ? *no : -1;
}

QString TestCustomerPhoto::imgpath(qint64 customerNo) const
{
    return m_data->scalar("SELECT \"Imgpath\" FROM \"GoMast\" WHERE \"No\" = ?", {customerNo}).toString();
}

void TestCustomerPhoto::supportedFileIsStored_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("sourceName");
    // The format is what the bytes really are, and the name only sets the source file's suffix. A
    // bitmap named .jpg and a JPEG with no suffix check that the content decides.
    QTest::newRow("jpeg") << QByteArray("JPG") << "pick.jpg";
    QTest::newRow("jpeg without suffix") << QByteArray("JPG") << "pick";
    QTest::newRow("bitmap") << QByteArray("BMP") << "pick.bmp";
    QTest::newRow("bitmap named as jpeg") << QByteArray("BMP") << "pick.jpg";
}

void TestCustomerPhoto::supportedFileIsStored()
{
    QFETCH(QByteArray, format);
    QFETCH(QString, sourceName);
    const QByteArray source = encodedPicture(QSize(40, 30), format);
    QVERIFY(m_data->home().writeFile(sourceName, source));

    const Status stored
        = CustomerPhoto(m_data->db()).storeFile(m_customer, m_data->home().filePath(sourceName));
    QVERIFY2(stored.ok(), qPrintable(stored.error()));

    // Whatever the source, the stored name is the customer number plus .jpg.
    QCOMPARE(imgpath(m_customer), QStringLiteral("00001.jpg"));
    const QByteArray photo = photoBytes("00001.jpg");
    // A JPEG source is copied byte for byte. A bitmap is re-encoded, so for it only the JPEG
    // signature and the decoded 40 by 30 size can be checked.
    if (format == "JPG")
        QCOMPARE(photo, source);
    QVERIFY(photo.startsWith("\xFF\xD8\xFF"));
    QCOMPARE(QImage::fromData(photo, "JPG").size(), QSize(40, 30));
}

void TestCustomerPhoto::refusedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // PNG and plain text are refused as formats. A bitmap or JPEG that only starts right, and a
    // file that does not exist, fail on reading with a different message.
    const QString unsupported = CustomerPhoto::unsupportedFormatMessage;
    QTest::newRow("png") << encodedPicture(QSize(8, 8), "PNG") << unsupported;
    QTest::newRow("text") << QByteArray("plain text, not a picture") << unsupported;
    QTest::newRow("broken bitmap") << QByteArray("BM\x01\x02\x03")
                                   << QStringLiteral("사진 파일을 읽을 수 없습니다.");
    QTest::newRow("broken jpeg") << QByteArray("\xFF\xD8\xFF\x00")
                                 << QStringLiteral("사진 파일을 읽을 수 없습니다.");
    // Empty content means no pick.jpg is written, so the source file is missing.
    QTest::newRow("missing") << QByteArray() << QStringLiteral("사진 파일을 읽을 수 없습니다.");
}

void TestCustomerPhoto::refusedFileChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // This customer already has a linked photo, so the test can see that a refusal neither
    // overwrites the file nor changes the link.
    const qint64 customer = addCustomer(QStringLiteral("00002"), QStringLiteral("00002.jpg"));
    QVERIFY(m_data->home().writeFile("Images/00002.jpg", "earlier photo"));
    if (!content.isEmpty())
        QVERIFY(m_data->home().writeFile("pick.jpg", content));

    const Status stored
        = CustomerPhoto(m_data->db()).storeFile(customer, m_data->home().filePath("pick.jpg"));
    QCOMPARE(stored.error(), message);
    QCOMPARE(imgpath(customer), QStringLiteral("00002.jpg"));
    QCOMPARE(photoBytes("00002.jpg"), QByteArray("earlier photo"));
}

void TestCustomerPhoto::unusableTargetChangesNothing_data()
{
    QTest::addColumn<QString>("gono");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    const QString nameFailure = QStringLiteral("고객 번호로 사진 파일 이름을 만들 수 없습니다.");
    // The target folder lies two levels below an absent parent; storing must fail without creating
    // even the parent.
    QTest::newRow("folder two levels down")
        << "00003"
        << "Missing/Images" << QStringLiteral("사진 폴더를 만들 수 없습니다.");
    QTest::newRow("no number") << ""
                               << "Images" << nameFailure;
    // An empty number, or one with a folder part, cannot become a file name. Nothing may be
    // written, not even 03.jpg in the home folder above the photo folder.
    QTest::newRow("number with a folder part") << "../03"
                                               << "Images" << nameFailure;
}

void TestCustomerPhoto::unusableTargetChangesNothing()
{
    QFETCH(QString, gono);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    const qint64 customer = addCustomer(gono, QStringLiteral("kept.jpg"));
    ProgramFolders::setPhotoFolder(m_data->home().filePath(folder));
    QVERIFY(m_data->home().writeFile("pick.jpg", encodedPicture(QSize(4, 4), "JPG")));
    CustomerPhoto photo(m_data->db());

    // Both entry points are tried on the same customer and must give the same message.
    QCOMPARE(photo.storeImage(customer, plainPicture(QSize(4, 4))).error(), message);
    QCOMPARE(photo.storeFile(customer, m_data->home().filePath("pick.jpg")).error(), message);
    QCOMPARE(imgpath(customer), QStringLiteral("kept.jpg"));
    // An absent folder lists no files, so this check holds both when the folder was never made and
    // when it is empty.
    QVERIFY(QDir(ProgramFolders::PhotoFolder()).entryList(QDir::Files).isEmpty());
    QVERIFY(!QFileInfo::exists(m_data->home().filePath("Missing")));
    QVERIFY(!QFileInfo::exists(m_data->home().filePath("03.jpg")));
}

void TestCustomerPhoto::imageReplacesEarlierPhoto()
{
    CustomerPhoto photo(m_data->db());
    // storeImage must create the folder itself.
    QVERIFY(!QFileInfo::exists(photoFolder()));
    QVERIFY(photo.storeImage(m_customer, plainPicture(QSize(30, 20))).ok());
    // An image with an alpha channel is also accepted and replaces the earlier file under the same
    // name.
    QVERIFY(photo.storeImage(m_customer, plainPicture(QSize(12, 16)).convertToFormat(QImage::Format_ARGB32))
                .ok());
    QCOMPARE(imgpath(m_customer), QStringLiteral("00001.jpg"));
    QCOMPARE(CustomerPhoto::load(imgpath(m_customer)).size(), QSize(12, 16));
    // A null image is refused, and the earlier photo stays readable at its 12 by 16 size.
    QVERIFY(!photo.storeImage(m_customer, QImage()).ok());
    QCOMPARE(CustomerPhoto::load(imgpath(m_customer)).size(), QSize(12, 16));
}

void TestCustomerPhoto::removeTakesFileAndLink()
{
    CustomerPhoto photo(m_data->db());
    QVERIFY(photo.storeImage(m_customer, plainPicture(QSize(8, 8))).ok());
    // hasFile is true while the linked file exists. After remove, the file and the link are both
    // gone, and load of the empty link gives a null image.
    QVERIFY(photo.hasFile(m_customer));
    QVERIFY(photo.remove(m_customer).ok());
    QVERIFY(!QFileInfo::exists(photoFolder() + "00001.jpg"));
    QVERIFY(imgpath(m_customer).isEmpty());
    QVERIFY(!photo.hasFile(m_customer));
    QVERIFY(CustomerPhoto::load(imgpath(m_customer)).isNull());
}

void TestCustomerPhoto::renumberedCustomerKeepsPhoto()
{
    CustomerPhoto photo(m_data->db());
    QVERIFY(photo.storeImage(m_customer, plainPicture(QSize(8, 8))).ok());
    // Renumbering changes Gono but leaves Imgpath as it was, so 00001.jpg stays linked and
    // loadable.
    QVERIFY(CustomerRecords(m_data->db()).renumber(m_customer, QStringLiteral("00009")).ok());

    QCOMPARE(photo.imgpathOf(m_customer), QStringLiteral("00001.jpg"));
    QVERIFY(photo.hasFile(m_customer));
    QVERIFY(!CustomerPhoto::load(photo.imgpathOf(m_customer)).isNull());

    // The next store names the file after the new number and moves the link to it.
    QVERIFY(photo.storeImage(m_customer, plainPicture(QSize(8, 8))).ok());
    QCOMPARE(photo.imgpathOf(m_customer), QStringLiteral("00009.jpg"));
}

void TestCustomerPhoto::linkStaysInsidePhotoFolder_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file name") << "00001.jpg"
                               << "00001.jpg";
    // pathOf keeps only the file name part of a link, with either kind of slash, and joins it to
    // the photo folder; an empty link gives a null string.
    QTest::newRow("relative climb") << "../victim.jpg"
                                    << "victim.jpg";
    QTest::newRow("windows path") << "C:\\Hanvara\\Images\\victim.jpg"
                                  << "victim.jpg";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCustomerPhoto::linkStaysInsidePhotoFolder()
{
    QFETCH(QString, link);
    QFETCH(QString, expected);
    QCOMPARE(CustomerPhoto::pathOf(link), expected.isEmpty() ? QString() : photoFolder() + expected);

    const qint64 customer = addCustomer(QStringLiteral("00004"), link);
    // This file lies in the home folder, one level above the photo folder, which is where the
    // relative link points.
    QVERIFY(m_data->home().writeFile("victim.jpg", "outside"));
    // remove clears the link wherever it points, and still succeeds when no file with that name
    // exists under the photo folder.
    QVERIFY(CustomerPhoto(m_data->db()).remove(customer).ok());
    QCOMPARE(m_data->home().readFile("victim.jpg"), QByteArray("outside"));
    QVERIFY(imgpath(customer).isEmpty());
}

QTEST_GUILESS_MAIN(TestCustomerPhoto)
#include "TestCustomerPhoto.moc"
