#pragma once

#include <QHash>
#include <QMainWindow>
#include <QMap>

class DataGrid;
class QAction;
class QLabel;
class QMenu;
class CardDeviceControls;
class CounterOperations;
class OutboxSending;
class ReminderStatus;
class RegisterController;
class RegisterPanel;
class TDm;

// The main window "고객관리": the register in the middle, the toolbar, the
// main menu, the customer list's popup menu and the status bar.
class TFrmCustomer : public QMainWindow
{
    Q_OBJECT

public:
    TFrmCustomer(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);

    RegisterPanel* registerPanel() const { return m_panel; }
    RegisterController* controller() const { return m_controller; }
    DataGrid* customerGrid() const;
    // A main-menu or popup entry by its caption; nullptr when none.
    QAction* menuAction(const QString& caption) const { return m_menuActions.value(caption); }
    QAction* toolbarAction(const QString& name) const;
    QString statusText(int panel) const;
    QMenu* popupMenu() const { return m_popup; }

    // Runs once, when the window is first shown: ends the program when nobody
    // signed in, else maximises, restores the grid layouts and applies rights.
    void FormActivate();
    void ApplyUserRights();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectCards();
    void connectFormulaHistory();
    void buildToolbar();
    void buildMenus();
    void buildStatusBar();
    void startOutbox();
    void buildPopup();
    QAction* addMenuEntry(QMenu* menu, const QString& caption, const QString& command,
                          void (TFrmCustomer::*own)() = nullptr);
    void runCommand(const QString& command);
    void saveGridLayouts();
    void restoreGridLayouts();

public:
    // The window's own menu entries.
    void changeUser();
    void exitProgram();
    void openSetup();
    void openUserList();
    void openStoreInfo();
    void orderByName();
    void openAbout();
    void openHelp();
    void runUpdateUtility();

private:
    TDm& m_dm;
    QString m_programFolder;
    RegisterPanel* m_panel = nullptr;
    RegisterController* m_controller = nullptr;
    CounterOperations* m_counter = nullptr;
    CardDeviceControls* m_cards = nullptr;
    OutboxSending* m_outbox = nullptr;
    ReminderStatus* m_reminders = nullptr;
    QMap<QString, QAction*> m_menuActions;
    QList<QAction*> m_builtActions; // enabled by ApplyUserRights
    QHash<QAction*, QString> m_commandOf;
    QList<QLabel*> m_panels;
    QMenu* m_popup = nullptr;
    bool m_activated = false;
};
