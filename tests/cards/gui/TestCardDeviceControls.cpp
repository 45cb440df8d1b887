/*
 * Exercises the customer window's card-reader controls end to end against a pseudo-terminal. init
 * seeds three customers into a scratch database, opens the terminal and writes its slave path
 * under COM1 in the settings file. openWindow then stores the reader model and port in the setup
 * row and builds the window. Each test reads what the window sends from the master end, writes
 * reader replies or a swiped line back into it, and asserts on buttons, the register card and the
 * dialogs ScriptedDialogs captured. cleanup closes both terminal ends before it releases the data
 * module and the database.
 */
#include "app/gui/TFrmCustomer.h"
#include "cards/CardHandOver.h"
#include "customers/gui/CustomerCard.h"
#include "customers/gui/RegisterPanel.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "data/gui/DataGrid.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "settings/SetupRow.h"
#include "settings/SignInState.h"
#include "support/ScratchDatabase.h"
#include "support/gui/ScriptedDialogs.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

class TestCardDeviceControls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void withoutDeviceNothingIsOffered();
    void swipeLineSelectsTheCustomer();
    void terminalTraceOnlyWhileShown();
    void readerWithoutPortIsReported();

private:
    // Settings: the reader on COM1, which is the pseudo-terminal.
    std::unique_ptr<TFrmCustomer> openWindow(const QString& reader, const QString& port);
    // findChild returns null when no action has that object name.
    QAction* button(TFrmCustomer& window, const char* name);
    // Clicks every label on the register card whose text equals caption exactly, blanks included;
    // if none matches, nothing is clicked.
    void clickLabel(TFrmCustomer& window, const QString& caption);
    // Everything the program wrote to the pseudo-terminal so far contains `bytes`.
    bool received(const QByteArray& bytes);

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    // Installed in init; it records every dialog the window raises, so a test can assert that none
    // or exactly one appeared.
    ScriptedDialogs* m_dialogs = nullptr;
    // Master end of the pseudo-terminal, -1 until init opens it: the test reads the window's
    // output here and writes reader input here.
    int m_master = -1;
    int m_slave = -1;
    // Collects every byte read from the master since init or the last clear, so a frame split
    // across several reads still matches.
    QByteArray m_received;
};

void TestCardDeviceControls::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    RowStore store(m_data->db());
    // Three customers numbered 00001 to 00003, so a swiped number can select an existing row.
    for (const char* gono : {"00001", "00002", "00003"})
        store.insert(TableCatalogue::get("GoMast"),
                     {{"Gono", gono}, {"Name", QStringLiteral("손님") + gono}});
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
    m_dialogs = ScriptedDialogs::install();
    // A signed-in session is set before any window opens; withoutDeviceNothingIsOffered clears
    // SignedIn before it closes its window.
    SignInState::current() = {true, QStringLiteral("마스터"), QStringLiteral("제한없음")};
    char name[128] = {};
    // openpty returns both ends and writes the slave's path into name; the master is then made
    // non-blocking, so received() can drain it without waiting.
    QCOMPARE(openpty(&m_master, &m_slave, name, nullptr, nullptr), 0);
    ::fcntl(m_master, F_SETFL, O_NONBLOCK);
    m_received.clear();
    // The COM1 key in the serial-port section maps to the slave path, which is how a setup naming
    // COM1 reaches the pseudo-terminal.
    IniFile(m_data->home().filePath(QLatin1String(SettingsKeys::settingsFileName)))
        .writeString(QLatin1String(SettingsKeys::serialPortSection), QStringLiteral("COM1"),
                     QString::fromLocal8Bit(name));
}

void TestCardDeviceControls::cleanup()
{
    ::close(m_slave);
    ::close(m_master);
    // The data module is released before the scratch database it was opened over.
    m_dm.reset();
    m_data.reset();
}

std::unique_ptr<TFrmCustomer> TestCardDeviceControls::openWindow(const QString& reader, const QString& port)
{
    // Only the reader, port and read window change; the other stored setup fields are saved back
    // as loaded.
    SetupRow setup = *SetupRow::load(m_data->db());
    setup.Reader = reader;
    setup.Port = port;
    // A swipe is read from character 3, taking five characters as the swipe test shows: in 9900002
    // they give 00002.
    setup.ReadStart = 3;
    setup.ReadEnd = 5;
    SetupRow::save(m_data->db(), setup);
    // The window gets the scratch home folder, where init wrote the settings file.
    auto window = std::make_unique<TFrmCustomer>(*m_dm, m_data->home().path());
    window->show();
    // Focus on the grid gives swipeLineSelectsTheCustomer a widget to check focus stays on.
    window->customerGrid()->setFocus();
    return window;
}

QAction* TestCardDeviceControls::button(TFrmCustomer& window, const char* name)
{
    return window.findChild<QAction*>(QLatin1String(name));
}

void TestCardDeviceControls::clickLabel(TFrmCustomer& window, const QString& caption)
{
    for (QLabel* label : window.registerPanel()->card()->findChildren<QLabel*>()) {
        if (label->text() == caption)
            QTest::mouseClick(label, Qt::LeftButton);
    }
}

bool TestCardDeviceControls::received(const QByteArray& bytes)
{
    // Drains whatever is readable now; once the master is empty the non-blocking read returns -1
    // and the loop ends.
    char buffer[256];
    for (ssize_t n; (n = ::read(m_master, buffer, sizeof buffer)) > 0;)
        m_received.append(buffer, n);
    return m_received.contains(bytes);
}

void TestCardDeviceControls::withoutDeviceNothingIsOffered()
{
    // With reader NONE, both device buttons and the card-issue popup entry stay disabled, no card
    // write is reported and no dialog appears.
    auto window = openWindow(QStringLiteral("NONE"), QStringLiteral("COM1"));
    QVERIFY(!button(*window, "btnRead")->isEnabled());
    QVERIFY(!button(*window, "btnInit")->isEnabled());
    QAction* issue = window->menuAction(QStringLiteral("PET 카드 발급"));
    // Emits aboutToShow as opening the menu would, and only then checks the issue entry.
    emit window->popupMenu()->aboutToShow();
    QVERIFY(!issue->isEnabled());
    QVERIFY(!WriteCardAfterOperation(QStringLiteral("NONE")));
    QVERIFY(m_dialogs->shown().isEmpty());
    // Closed as after a sign-in was cancelled: no automatic backup to answer.
    SignInState::current().SignedIn = false;
    window->close();
    window.reset();
    // With the window destroyed the call still returns false, even for a reader name that enables
    // the device buttons in another test.
    QVERIFY(!WriteCardAfterOperation(QStringLiteral("ZP2000")));
}

void TestCardDeviceControls::swipeLineSelectsTheCustomer()
{
    auto window = openWindow(QStringLiteral("MST1222"), QStringLiteral("COM1"));
    // MST1222 leaves btnRead disabled; the card arrives instead as a line written into the port.
    QVERIFY(!button(*window, "btnRead")->isEnabled());
    QWidget* focused = window->focusWidget();
    // Eight characters with the carriage return; the number is characters 3 to 7.
    QCOMPARE(::write(m_master, "9900002\r", 8), 8);
    // QTRY_COMPARE keeps the event loop running while it polls, giving the port time to deliver
    // the line.
    QTRY_COMPARE(window->registerPanel()->card()->shownText("Gono"), QStringLiteral("00002"));
    // Selecting the customer must not take focus away from the grid.
    QCOMPARE(window->focusWidget(), focused);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestCardDeviceControls::terminalTraceOnlyWhileShown()
{
    auto window = openWindow(QStringLiteral("ZP2000"), QStringLiteral("COM1"));
    QAction* read = button(*window, "btnRead");
    QAction* eject = button(*window, "btnInit");
    QVERIFY(read->isEnabled());
    QVERIFY(eject->isEnabled());
    // With ZP2000 the window sends STX C20 ETX on opening, before any click.
    QTRY_VERIFY(received("\x02"
                         "C20\x03"));
    QPlainTextEdit* trace = window->registerPanel()->traceMemo();
    QVERIFY(trace->isHidden());
    QVERIFY(trace->toPlainText().isEmpty());

    // Clicking this caption shows the trace memo, and clicking the name caption later hides it
    // again.
    clickLabel(*window, QStringLiteral("번   호"));
    QVERIFY(!trace->isHidden());
    eject->trigger();
    QTRY_VERIFY(received("\x02"
                         "C00\x03"));
    // Control bytes appear in the trace as names in angle brackets.
    QCOMPARE(trace->toPlainText(), QStringLiteral("<STX>C00<ETX><40>"));
    // A reply of ACK adds two trace lines, ACK and then ENQ, for three in all.
    QCOMPARE(::write(m_master, "\x06", 1), 1);
    QTRY_COMPARE(trace->toPlainText().split(QLatin1Char('\n')).size(), 3);
    QVERIFY(trace->toPlainText().endsWith(QStringLiteral("<ACK>\n<ENQ>")));

    clickLabel(*window, QStringLiteral("성   명"));
    QVERIFY(trace->isHidden());
    const QString before = trace->toPlainText();
    // Clearing first ensures the C20 matched next is the one sent for this read and not the one
    // sent on opening.
    m_received.clear();
    read->trigger();
    QTRY_VERIFY(received("\x02"
                         "C20\x03"));
    // While the memo is hidden, the exchange leaves its text unchanged.
    QCOMPARE(trace->toPlainText(), before);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestCardDeviceControls::readerWithoutPortIsReported()
{
    auto window = openWindow(QStringLiteral("MST1222"), QStringLiteral("NONE"));
    // A serial reader with port NONE raises exactly one dialog on opening and leaves btnInit
    // disabled.
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("사용포트를 선택하세요")});
    QVERIFY(!button(*window, "btnInit")->isEnabled());
}

QTEST_MAIN(TestCardDeviceControls)
#include "TestCardDeviceControls.moc"
