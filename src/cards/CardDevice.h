#pragma once

#include "CardContext.h"
#include "CardCustomer.h"
#include "CardPort.h"
#include "CardTerminalHost.h"

#include <QObject>
#include <QSqlDatabase>
#include <QTimer>
#include <memory>
#include <optional>

class CardProtocol;

// The one card device of the installation, chosen by the setting `Reader`:
// opened when the main window is created, closed when it closes. It owns the
// port's traffic: swipe readers' lines go to the register's lookup, the PET
// card terminals are driven by their protocol. What staff should see comes
// out as signals; nothing here shows a window.
class CardDevice : public QObject, private CardTerminalHost
{
    Q_OBJECT

public:
    enum class Model
    {
        None,
        KeyboardReader,
        SwipeReader,
        Qv7300,
        Kb101s,
        Tp3700
    };

    CardDevice(QSqlDatabase db, CardPort& port, CardContext& context, QObject* parent = nullptr);
    ~CardDevice() override;

    static Model modelOf(const QString& reader);
    // The line settings of a swipe reader; nullopt for another model.
    static std::optional<LineSettings> swipeReaderLine(const QString& reader);
    // "COM1" ... "COM<highest>" -> 1 ... highest; 0 for any other text.
    static int portNumber(const QString& port, int highest);
    static QString choosePortMessage();
    static QString printerPortMessage();

    // The settings file whose [TP3700] section holds the card printer's password.
    void setSettingsFile(const QString& path) { m_settingsFile = path; }

    // Opens the device `reader` names on `port`. A failure's text is for
    // staff; the program runs on without the device.
    Status OpenCardDevice(const QString& reader, const QString& port);
    void CloseCardDevice();

    Model model() const { return m_model; }
    QString reader() const { return m_reader; }
    // The buttons "읽기" and "배출" act on this device.
    bool hasCardButtons() const;
    // The popup entry "PET 카드 발급" may issue a card.
    bool canIssueBlankCard() const;

    // A terminal command waits for its answer.
    bool busy() const;

    void EjectCard();
    void ResumeCardIntake();
    // The hand-over after a counter operation on the customer with counter
    // `customerNo`, for the device that `reader` names now. False when no
    // write step ran.
    bool WriteCardAfterOperation(const QString& reader, qint64 customerNo);

    // The presence watch and reply timeout; the timer's interval is one second.
    void tick();

signals:
    void traced(const QString& line);
    void message(const QString& text);
    // A card of this customer was read: the register selects it.
    void cardCustomerRead(const QString& gono, qint64 customerNo);
    // A swipe reader delivered a line (without its carriage return).
    void numberSwiped(const QString& delivered);
    // A card came into the card printer: the window comes to the front.
    void attentionWanted();

private:
    void onBytesArrived();
    void onSwipeBytes(const QByteArray& bytes);

    // CardTerminalHost
    void send(const QByteArray& bytes) override;
    void trace(const QString& line) override;
    void showMessage(const QString& text) override;
    std::optional<int> customerRead(const QString& gono) override;
    Result<int> raiseIssueCount(qint64 customerNo) override;
    Status lowerIssueCount(qint64 customerNo, int raised) override;
    void startPause(int milliseconds) override;
    void clearPosted() override;
    void queue(std::function<void()> work) override;
    void raiseWindow() override;
    Status openPrinter(const QString& port);
    // Hands the write to the terminal's protocol.
    void writeTerminal(const CardWrite& write);

    QSqlDatabase m_db;
    CardPort& m_port;
    CardContext& m_context;
    Model m_model = Model::None;
    QString m_reader;
    std::unique_ptr<CardProtocol> m_protocol; // the terminal's, chosen when it opens
    QString m_settingsFile;
    QTimer m_watch;
};
