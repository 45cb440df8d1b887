#pragma once

#include <QKeySequence>
#include <QMap>
#include <QObject>
#include <QVariantMap>

class DataGrid;
class QAction;
class QWidget;
class RegisterPanel;
class TDm;

// What the register's buttons and keys do: new customers, editing, the
// typed-number lookup and the deletions. Each button is a QAction that the
// main window puts on its toolbar; a key acts only while its button is
// enabled.
class RegisterController : public QObject
{
    Q_OBJECT

public:
    RegisterController(TDm& dm, RegisterPanel& panel, QWidget* window);

    // "btnInsert", "btnEdit", "btnDelete", "btnFind", "btnSales", "btnFamily",
    // "btnYeyak", "btnPrint", "btnSaun"; nullptr for another name.
    QAction* action(const QString& name) const { return m_actions.value(name); }
    QList<QAction*> toolbarActions() const;

    void NewCustomerByName();
    void NewCustomerWithNextNumber(const QString& name);
    void RegisterCustomerFromCard(const QString& number);
    void EditCustomer();
    void AddFamilyMember();
    void EditFamilyMember();
    void LookupCardNumber(const QString& delivered);
    // The search dialog; the chosen customer becomes the selection.
    void FindCustomer();
    void DeleteSelection();
    void editSelection();
    void orderByName();

private:
    QAction* addAction(const QString& name, const QString& caption, const QString& hint,
                       const QKeySequence& key = {});
    void onGridKey(DataGrid* grid, int key, const QString& text);
    // Shows the customer dialog on a row (counter 0: a new row) and stores it
    // on OK; the register then shows it selected.
    // numberWidth > 0: the row is a new customer offered the next free
    // number, which is taken again when the row is stored.
    void RunCustomerDialog(qint64 customerNo, const QVariantMap& row, int numberWidth = 0);
    // The family dialog on a row (counter 0: a new member), stored on OK.
    void RunFamilyDialog(qint64 familyNo, const QVariantMap& row);
    bool confirm(const QString& question);
    void showFailure(const QString& text);

    TDm& m_dm;
    RegisterPanel& m_panel;
    QWidget* m_window;
    QMap<QString, QAction*> m_actions;
    QStringList m_actionOrder;
};
