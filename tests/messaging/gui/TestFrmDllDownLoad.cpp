#include "messaging/ServiceLibrary.h"
#include "messaging/ServicePages.h"
#include "messaging/SuremLibrary.h"
#include "messaging/gui/LibraryLoading.h"
#include "messaging/gui/TFrmDllDownLoad.h"
#include "settings/IniFile.h"
#include "support/TempHome.h"
#include "support/TlsFileServer.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QFile>
#include <QPushButton>
#include <QtTest>

// "DLL 다운받기" against an HTTPS server on the loopback address: a missing
// service library is fetched with the files that go with it and loaded; a
// download cut short, a missing file or a plain HTTP address puts nothing in
// place and the library stays unloaded.
class TestFrmDllDownLoad : public QObject
{
    Q_OBJECT

private slots:
    // One server serves every test; the library bytes are read once so each copy can be compared.
    void initTestCase()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        QFile library(QStringLiteral(HANVARA_STANDIN_DIR "/") + libraryFile());
        QVERIFY(library.open(QIODevice::ReadOnly));
        m_library = library.readAll();
        QVERIFY(m_server.put(QStringLiteral("upfile/") + libraryFile(), m_library));
        QVERIFY(m_server.put(QStringLiteral("upfile/x_msggate.conf"), "server=127.0.0.1\n"));
    }
    void init() { m_dialogs = ScriptedDialogs::install(); }

    void fetchesTheFilesAndLoadsTheLibrary_data()
    {
        QTest::addColumn<QString>("mode");
        // The server mode is passed into the base address; "ok" and "close" must both succeed.
        QTest::newRow("kept open") << "ok";
        QTest::newRow("closed after the file") << "close";
    }
    void fetchesTheFilesAndLoadsTheLibrary()
    {
        QFETCH(QString, mode);
        TempHome folder;
        useServer(folder, m_server.baseUrl(mode));
        SuremLibrary library(folder.path());
        // Focus starts on the download button. Enter starts the fetch, and the dialog must close
        // accepted within 20 seconds.
        onNextDialog<TFrmDllDownLoad>([this](TFrmDllDownLoad* dialog) {
            QCOMPARE(Keyboard::focusOf(dialog), dialog->downloadButton());
            Keyboard::press(dialog, Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 20000);
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
        });
        // The loader is passed as a lambda and tried again after the download; the call returns
        // true only if the library then loads.
        QVERIFY(LoadOrDownloadLibrary(
            nullptr, folder.path(), [&library] { return library.load(); }, filesFrom(folder)));
        QCOMPARE(folder.readFile(libraryFile()), m_library);
        QCOMPARE(folder.readFile(QStringLiteral("x_msggate.conf")), QByteArray("server=127.0.0.1\n"));
        // A good download raises no message.
        QVERIFY(m_dialogs->shown().isEmpty());
    }

    void nothingIsPutInPlace_data()
    {
        QTest::addColumn<QString>("base");
        // The server modes "drop" and "missing" give a cut-short body and an absent file.
        QTest::newRow("cut short") << m_server.baseUrl(QStringLiteral("drop"));
        QTest::newRow("missing") << m_server.baseUrl(QStringLiteral("missing"));
        // The same good address with https: replaced by http: must be refused as well.
        QTest::newRow("plain http") << m_server.baseUrl(QStringLiteral("ok"))
                                           .replace(QStringLiteral("https:"), QStringLiteral("http:"));
    }
    void nothingIsPutInPlace()
    {
        QFETCH(QString, base);
        TempHome folder;
        useServer(folder, base);
        SuremLibrary library(folder.path());
        onNextDialog<TFrmDllDownLoad>([this](TFrmDllDownLoad* dialog) {
            Keyboard::press(dialog, Qt::Key_Return);
            // The wait is for the error message, not for the dialog to close.
            QTRY_VERIFY_WITH_TIMEOUT(!m_dialogs->shown().isEmpty(), 20000);
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->downloadButton()->isEnabled()); // may be tried again
            dialog->reject();
        });
        // The dialog was rejected, so the library is not loaded and the call reports failure.
        QVERIFY(!LoadOrDownloadLibrary(
            nullptr, folder.path(), [&library] { return library.load(); }, filesFrom(folder)));
        // Exactly one message is shown, and it is an error.
        QCOMPARE(m_dialogs->shown().size(), 1);
        QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("error"));
        QVERIFY(!QFile::exists(folder.filePath(libraryFile())));
        // Nor a part of one under another name.
        QCOMPARE(folder.dir().entryList(QDir::Files), QStringList{QStringLiteral("Hanvara.ini")});
    }

private:
    // The library's file name comes from the same base name SuremLibrary loads, so the test and
    // the code agree on it.
    static QString libraryFile() { return ServiceLibrary::fileName(QLatin1String(SuremLibrary::baseName)); }

    // Writes the download address and CA certificate into the folder's Hanvara.ini, where
    // ServicePages and the dialog look for them.
    void useServer(const TempHome& folder, const QString& base)
    {
        IniFile settings(folder.filePath(QStringLiteral("Hanvara.ini")));
        settings.writeString("DOWNLOAD", "SERVER", base);
        settings.writeString("DOWNLOAD", "CAFILE", m_server.certificateFile());
    }
    // The files the gateway screen asks for, at the addresses the settings give.
    static QList<TFrmDllDownLoad::File> filesFrom(const TempHome& folder)
    {
        // ServicePages reads the address just written by useServer, so useServer must run first.
        const ServicePages pages = ServicePages::read(folder.path());
        const QString conf = QStringLiteral("x_msggate.conf");
        return {{pages.download(libraryFile()), libraryFile()}, {pages.download(conf), conf}};
    }

    // Started in initTestCase and shared by all cases.
    TlsFileServer m_server;
    QByteArray m_library;
    ScriptedDialogs* m_dialogs = nullptr;
};

QTEST_MAIN(TestFrmDllDownLoad)
#include "TestFrmDllDownLoad.moc"
