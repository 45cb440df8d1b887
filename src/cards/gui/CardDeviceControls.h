#pragma once

#include <QObject>
#include <QString>
#include <functional>

class CardDevice;
class CardPort;
class QAction;
class QMenu;
class QPlainTextEdit;
class QWidget;
class TDm;

// What the controls need of the customer register beside them; the main
// window, which holds both, fills it in.
struct CardRegisterView
{
    std::function<qint64()> currentCustomerNo;
    std::function<bool()> hasCustomers;
    QPlainTextEdit* traceMemo = nullptr;
};

// The card device as the main window shows it: the buttons "읽기" and "배출",
// the popup entry "PET 카드 발급", the trace beside the visit list, messages,
// the customer a card or a swipe reader names, and the hand-over after each
// counter operation. What the card names goes to the register through the
// signals, which the main window connects.
class CardDeviceControls : public QObject
{
    Q_OBJECT

public:
    CardDeviceControls(TDm& dm, const QString& programFolder, CardRegisterView view, QWidget* window);
    ~CardDeviceControls() override;

    // "읽기" (btnRead) and "배출" (btnInit), for the toolbar.
    QList<QAction*> actions() const;
    // The popup's "PET 카드 발급": enabled as the popup opens when a card may be issued.
    void attachPopupEntry(QMenu* popup, QAction* issueEntry);

    // Opens the device the settings name; called once the window is built.
    void OpenCardDevice();
    void CloseCardDevice();
    CardDevice& device() const { return *m_device; }

signals:
    // A card named this customer: the register selects it.
    void customerRead(qint64 customerNo);
    // A swipe reader delivered this card number: the register looks it up.
    void numberSwiped(const QString& delivered);
    // The card was written after a counter operation: the customer list takes the focus back.
    void cardWritten();

private:
    bool WriteCardAfterOperation(const QString& reader);
    void IssueBlankCard();
    void showLater(const QString& text);
    void addTrace(const QString& line);

    TDm& m_dm;
    CardRegisterView m_register;
    QWidget* m_window;
    CardPort* m_port = nullptr;
    CardDevice* m_device = nullptr;
    QAction* m_btnRead = nullptr;
    QAction* m_btnInit = nullptr;
};
