#pragma once

#include <QObject>
#include <QString>

class CardDevice;
class CardPort;
class QAction;
class QMenu;
class QWidget;
class RegisterController;
class RegisterPanel;
class TDm;

// The card device as the main window shows it: the buttons "읽기" and "배출",
// the popup entry "PET 카드 발급", the trace beside the visit list, messages,
// the customer a card or a swipe reader names, and the hand-over after each
// counter operation.
class CardDeviceControls : public QObject
{
    Q_OBJECT

public:
    CardDeviceControls(TDm& dm, const QString& programFolder, RegisterPanel& panel,
                       RegisterController& controller, QWidget* window);
    ~CardDeviceControls() override;

    // "읽기" (btnRead) and "배출" (btnInit), for the toolbar.
    QList<QAction*> actions() const;
    // The popup's "PET 카드 발급": enabled as the popup opens when a card may be issued.
    void attachPopupEntry(QMenu* popup, QAction* issueEntry);

    // Opens the device the settings name; called once the window is built.
    void OpenCardDevice();
    void CloseCardDevice();
    CardDevice& device() const { return *m_device; }

private:
    bool WriteCardAfterOperation(const QString& reader);
    void IssueBlankCard();
    void showLater(const QString& text);
    void addTrace(const QString& line);

    TDm& m_dm;
    RegisterPanel& m_panel;
    RegisterController& m_controller;
    QWidget* m_window;
    CardPort* m_port = nullptr;
    CardDevice* m_device = nullptr;
    QAction* m_btnRead = nullptr;
    QAction* m_btnInit = nullptr;
};
