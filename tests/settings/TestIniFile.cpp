/*
 * Checks an INI file reader and writer against files written byte for byte in a temporary home.
 * Reads never create a missing file. Sections and keys match regardless of case and surrounding
 * blanks. A write changes only its own line and keeps comments and blank lines. A CP949 file comes
 * back as UTF-8 once it is written. Each test uses its own file name in the one shared home, so
 * files from one test never meet another. The last test checks that writes failing on a full disk
 * leave the previous file intact and no stray file beside it.
 */
#include "common/Cp949.h"
#include "settings/IniFile.h"
#include "support/SmallDisk.h"
#include "support/TempHome.h"

#include <QtTest>

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void missingFileReadsDefaultsAndFirstWriteCreatesIt();
    void sectionsAndKeysIgnoreCase();
    void writeReplacesOnlyItsKey();
    void integersFallBackToDefault_data();
    void integersFallBackToDefault();
    void olderCp949FileIsReadAndRewrittenAsUtf8();
    void eraseSectionKeepsOthers();
    void fullDiskKeepsTheOldFile();

private:
    // One temporary home serves the whole test object, so test functions stay apart only by the
    // file names they use.
    TempHome m_home;
};

void TestIniFile::missingFileReadsDefaultsAndFirstWriteCreatesIt()
{
    IniFile ini(m_home.filePath(QStringLiteral("new.ini")));
    QVERIFY(!ini.exists());
    // Reading a missing file gives the defaults and still creates nothing; only the write below
    // brings the file into being.
    QCOMPARE(ini.readInteger("UPDATE", "AUTO", -1), -1);
    QCOMPARE(ini.readString("SMTP", "0", "x"), QStringLiteral("x"));
    QVERIFY(!ini.exists());
    QVERIFY(ini.writeInteger("VerInfo", "Ver", 46));
    QVERIFY(ini.exists());
    // The first write produces just the section header and the key, each ended by a bare line
    // feed.
    QCOMPARE(m_home.readFile("new.ini"), QByteArray("[VerInfo]\nVer=46\n"));
}

void TestIniFile::sectionsAndKeysIgnoreCase()
{
    // The header has blanks inside the brackets, and the key line has blanks around the equals
    // sign and after the value; all of them are trimmed on reading.
    m_home.writeFile("case.ini", "[verinfo]\nVER = 12 \n[ Tolmar88 ]\npath=/x\n");
    IniFile ini(m_home.filePath("case.ini"));
    QCOMPARE(ini.readInteger("VerInfo", "Ver", 0), 12);
    QCOMPARE(ini.readString("TOLMAR88", "PATH"), QStringLiteral("/x"));
    QVERIFY(ini.hasSection("tolmar88"));
    // Writing with yet another casing replaces the existing VER line instead of adding a second
    // key, as the count of 1 below shows.
    QVERIFY(ini.writeInteger("VERINFO", "ver", 46));
    QCOMPARE(ini.readInteger("VerInfo", "Ver", 0), 46);
    QCOMPARE(ini.keys("VerInfo").size(), 1);
}

void TestIniFile::writeReplacesOnlyItsKey()
{
    m_home.writeFile("keep.ini", "; comment\n[A]\nx=1\ny=2\n\n[B]\nz=3\n");
    IniFile ini(m_home.filePath("keep.ini"));
    QVERIFY(ini.writeString("A", "y", "두번째"));
    QVERIFY(ini.writeString("A", "w", "new"));
    QVERIFY(ini.writeString("C", "k", "v"));
    // The new key w goes right after the section's last key and before the blank line, the unknown
    // section C is appended at the end, and the leading comment survives.
    QCOMPARE(QString::fromUtf8(m_home.readFile("keep.ini")),
             QStringLiteral("; comment\n[A]\nx=1\ny=두번째\nw=new\n\n[B]\nz=3\n[C]\nk=v\n"));
    QCOMPARE(ini.sections(), (QStringList{"A", "B", "C"}));
}

void TestIniFile::integersFallBackToDefault_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << QByteArray("46") << 46;
    QTest::newRow("negative") << QByteArray("-1") << -1;
    QTest::newRow("blanks") << QByteArray("  7 ") << 7;
    // Text and empty values give the default 99 rather than 0, while the blanks row shows that
    // surrounding spaces are trimmed before parsing.
    QTest::newRow("text") << QByteArray("abc") << 99;
    QTest::newRow("empty") << QByteArray("") << 99;
}

void TestIniFile::integersFallBackToDefault()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    m_home.writeFile("int.ini", "[S]\nk=" + value + "\n");
    QCOMPARE(IniFile(m_home.filePath("int.ini")).readInteger("S", "k", 99), expected);
}

void TestIniFile::olderCp949FileIsReadAndRewrittenAsUtf8()
{
    const QString sender = QStringLiteral("한바라 미용실");
    m_home.writeFile("old.ini", "[SUREM]\r\nSANGHO=" + Cp949::encode(sender) + "\r\n");
    IniFile ini(m_home.filePath("old.ini"));
    QCOMPARE(ini.readString("SUREM", "SANGHO"), sender);
    // Writing a different key rewrites the whole file, so the untouched SANGHO value must now
    // appear in UTF-8 and still read back unchanged.
    QVERIFY(ini.writeInteger("SUREM", "LEFT", 100));
    const QByteArray written = m_home.readFile("old.ini");
    QVERIFY(written.contains(sender.toUtf8()));
    QCOMPARE(ini.readString("SUREM", "SANGHO"), sender);
}

void TestIniFile::eraseSectionKeepsOthers()
{
    m_home.writeFile("grid.ini", "[CUST]\na=1\nb=2\n[SISUL]\nc=3\n");
    IniFile ini(m_home.filePath("grid.ini"));
    // The section is named in lower case, yet erasing it still removes CUST with all its keys.
    QVERIFY(ini.eraseSection("cust"));
    QCOMPARE(ini.sections(), QStringList{"SISUL"});
    QCOMPARE(ini.readString("SISUL", "c"), QStringLiteral("3"));
}

void TestIniFile::fullDiskKeepsTheOldFile()
{
    SmallDisk disk(512);
    if (!disk.isMounted())
        QSKIP(SmallDisk::skipReason);
    IniFile ini(disk.path() + "Hanvara.ini");
    QVERIFY(ini.writeInteger("VerInfo", "Ver", 46));
    QList<std::pair<QString, QString>> columns;
    // A 400-key section makes the file large, so later rewrites need real room on the small disk.
    for (int i = 0; i < 400; ++i)
        columns.append({QStringLiteral("Field%1").arg(i), QStringLiteral("%1,120,0").arg(i)});
    QVERIFY(ini.replaceSection("CUST", columns));
    QFile file(ini.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // With the disk filled, each of the three writes below must fail and report false.
    QVERIFY(disk.fill(0));
    QVERIFY(!ini.replaceSection("FAMILLY", columns));
    QVERIFY(!ini.writeInteger("UPDATE", "AUTO", 1));
    QVERIFY(!ini.eraseSection("CUST"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Only the filler and the settings file remain, so a failed write leaves no partial or
    // temporary file behind.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList({"filler.bin", "Hanvara.ini"}));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "TestIniFile.moc"
