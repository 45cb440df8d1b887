/*
 * Checks that text wrapped by ErrorDetails::mark can be split again: sentence() returns what
 * surrounds the marks and details() returns the marked words. This must hold however many
 * sentences or line breaks surround the marks.
 */
#include "common/ErrorDetails.h"

#include <QtTest>

class TestErrorDetails : public QObject
{
    Q_OBJECT

private slots:
    // Sentences put before and after a library's words keep them apart.
    void detailsSurviveWhatIsPutAround_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("details");
        const QString zip = ErrorDetails::mark(QStringLiteral("Not a zip archive"));
        QTest::newRow("alone") << zip << QString() << "Not a zip archive";
        // The two carriage returns ahead of the mark are dropped from the sentence.
        QTest::newRow("after a sentence")
            << QStringLiteral("압축 파일을 열 수 없습니다.\r\r") + zip << "압축 파일을 열 수 없습니다."
            << "Not a zip archive";
        QTest::newRow("between sentences")
            << QStringLiteral("인쇄하지 못했습니다.\n") + zip + QStringLiteral(" (Sales)")
            << "인쇄하지 못했습니다.\n (Sales)"
            << "Not a zip archive";
        // Two marks give their details joined by a newline, and the blank and line break around
        // the second one are trimmed.
        QTest::newRow("two") << QStringLiteral("가") + ErrorDetails::mark(QStringLiteral("one"))
                + QStringLiteral("나") + ErrorDetails::mark(QStringLiteral(" two\n"))
                             << "가나"
                             << "one\ntwo";
        QTest::newRow("none") << QStringLiteral("고객이 없습니다.") << "고객이 없습니다." << QString();
        // Without a mark, the whole text is the sentence, trailing blank included, and details are
        // empty.
        QTest::newRow("none, ending in a blank")
            << QStringLiteral("[2] 번 고객 메세지 길이 초과 ") << "[2] 번 고객 메세지 길이 초과 " << QString();
        // withDetails with a blank library text gives only the sentence, and details come back
        // empty.
        QTest::newRow("empty library text")
            << ErrorDetails::withDetails(QStringLiteral("저장하지 못했습니다."), QStringLiteral(" "))
            << "저장하지 못했습니다." << QString();
    }

    void detailsSurviveWhatIsPutAround()
    {
        QFETCH(QString, text);
        QFETCH(QString, sentence);
        QFETCH(QString, details);
        QCOMPARE(ErrorDetails::sentence(text), sentence);
        QCOMPARE(ErrorDetails::details(text), details);
    }
};

QTEST_GUILESS_MAIN(TestErrorDetails)
#include "TestErrorDetails.moc"
