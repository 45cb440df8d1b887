#include "common/Clock.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "messaging/Outbox.h"
#include "messaging/OutboxListModel.h"
#include "messaging/gui/TFrmOutbox.h"
#include "messaging/gui/TFrmOutboxEdit.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The outbox window by keyboard: the queue with its texts, Enter edits a
// waiting text, Delete cancels, F3 shows the period's history, F8 sends in
// the background.
class TestFrmOutbox : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    ScriptedDialogs* m_dialogs = nullptr;
    const QDateTime m_now{QDate(2026, 12, 16), QTime(9, 0)};

    qint64 queue(const QString& name, const QString& reason)
    {
        OutboxMessage m;
        m.Gono = QStringLiteral("00000001");
        m.Name = name;
        m.Kind = QStringLiteral("예약");
        m.ReasonKey = reason;
        m.Channel = QStringLiteral("SMS");
        m.Address = QStringLiteral("010-1234-5678");
        m.Body = name + QStringLiteral("님 내일 예약입니다");
        [&] { QVERIFY(*Outbox(m_data->db()).enqueue(m, m_now)); }();
        return m_data->scalar(R"(SELECT MAX("Num") FROM "Outbox")").toLongLong();
    }

private slots:
    void init()
    {
        Clock::setNowForTesting(m_now);
        m_dialogs = ScriptedDialogs::install();
        m_data = std::make_unique<ScratchDatabase>();
        QVERIFY(m_data->isOpen());
        m_dm = std::make_unique<TDm>(m_data->db());
        QVERIFY(m_dm->open());
    }

    void cleanup()
    {
        m_dm.reset();
        m_data.reset();
        Clock::setNowForTesting(std::nullopt);
    }

    // The edit dialog: from its one field to "확인" by Enter alone.
    void editByEnterAlone()
    {
        const qint64 num = queue(QStringLiteral("김미영"), QStringLiteral("a"));
        TFrmOutbox window(*m_dm, m_data->home().path());
        window.show();
        QApplication::setActiveWindow(&window); // the tools' keys need an active window
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.list()->rowCount(), 1);
        onNextDialog<TFrmOutboxEdit>([](TFrmOutboxEdit* edit) {
            QCOMPARE(Keyboard::focusOf(edit), edit->textEdit());
            Keyboard::press(edit, Qt::Key_A, Qt::ControlModifier);
            Keyboard::type(edit, QStringLiteral("고친 안내"));
            QVERIFY(Keyboard::enterUntil(edit, edit->okButton(), 3));
            Keyboard::press(edit, Qt::Key_Return);
        });
        Keyboard::press(&window, Qt::Key_Return);
        QCOMPARE(Outbox(m_data->db()).find(num)->Body, QStringLiteral("고친 안내"));
        QCOMPARE(window.list()->at(0).Body, QStringLiteral("고친 안내"));
    }

    void deleteCancelsAndHistoryKeepsIt()
    {
        queue(QStringLiteral("김미영"), QStringLiteral("a"));
        const qint64 second = queue(QStringLiteral("박하늘"), QStringLiteral("b"));
        TFrmOutbox window(*m_dm, m_data->home().path());
        window.show();
        QApplication::setActiveWindow(&window); // the tools' keys need an active window
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.grid()->setFocus();
        Keyboard::press(&window, Qt::Key_Down);
        m_dialogs->setNextAnswer(true);
        Keyboard::press(&window, Qt::Key_Delete);
        QCOMPARE(Outbox(m_data->db()).find(second)->State, OutboxState::cancelled);
        QCOMPARE(window.list()->rowCount(), 1);
        Keyboard::press(&window, Qt::Key_F3);
        QVERIFY(window.showsHistory());
        QCOMPARE(window.list()->rowCount(), 2);
        QCOMPARE(window.list()->at(0).State, OutboxState::cancelled); // newest first
        // A cancelled message is not changed any more.
        window.grid()->setFocus();
        Keyboard::press(&window, Qt::Key_Return);
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("대기 중인 메세지만 고치거나 취소할 수 있습니다."));
    }

    // "지금 발송" runs off the window's thread and reports the counts; the
    // missing service library is a failure counted as such, never a success.
    void sendNowReportsFailures()
    {
        const qint64 num = queue(QStringLiteral("김미영"), QStringLiteral("a"));
        TFrmOutbox window(*m_dm, m_data->home().path());
        window.show();
        QApplication::setActiveWindow(&window); // the tools' keys need an active window
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Keyboard::press(&window, Qt::Key_F8);
        QVERIFY(window.isSending());
        QTRY_VERIFY_WITH_TIMEOUT(!window.isSending(), 20000);
        QVERIFY2(window.resultLabel()->text().contains(QStringLiteral("발송 0건, 실패 1건")),
                 qPrintable(window.resultLabel()->text()));
        const OutboxMessage m = *Outbox(m_data->db()).find(num);
        QCOMPARE(m.State, OutboxState::waiting);
        QCOMPARE(m.Tries, 1);
        QCOMPARE(m.LastError, QStringLiteral("문자 발송 라이브러리를 읽을 수 없습니다."));
    }
};

QTEST_MAIN(TestFrmOutbox)
#include "TestFrmOutbox.moc"
