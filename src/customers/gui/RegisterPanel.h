#pragma once

#include <QMap>
#include <QWidget>

class CustomerCard;
class DataGrid;
class QAction;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QToolButton;
class TDm;

// The customer register: the customer list, the selected customer's card,
// family, visits and sales, and the ten category buttons with their
// counters. The selection is the current row of the customer list; the other
// lists follow it. Alt+1 to Alt+4 focus the four lists, Tab walks them.
class RegisterPanel : public QWidget
{
    Q_OBJECT

public:
    explicit RegisterPanel(TDm& dm, QWidget* parent = nullptr);

    DataGrid* customerGrid() const { return m_gridCust; }
    DataGrid* familyGrid() const { return m_gridFamily; }
    DataGrid* visitGrid() const { return m_gridSisul; }
    DataGrid* salesGrid() const { return m_gridSales; }
    DataGrid* packageUseGrid() const { return m_gridPackageUse; }
    CustomerCard* card() const { return m_card; }
    QPlainTextEdit* traceMemo() const { return m_traceMemo; }
    QSplitter* verticalSplitter() const { return m_vertical; }
    QTabWidget* lowerTabs() const { return m_tabs; }
    QToolButton* categoryButton(int category) const { return m_categoryButtons.value(category); }

    // The current customer's counter value (`No`); -1 when the list is empty.
    qint64 currentCustomerNo() const;
    bool hasCustomers() const;
    // Reads the customer list again in `orderIndex` ("igono" or "IName") and
    // selects the customer with this counter value (the first when -1 or gone).
    void reloadCustomers(const QString& orderIndex, qint64 selectNo = -1);
    // Selects a customer in the given order, reading the list again only when
    // the order changes or the customer is not in it yet.
    void selectCustomer(const QString& orderIndex, qint64 customerNo);
    // Shows the current customer's card, counters and history.
    void showCurrentCustomer();

signals:
    // A key the register acts on, pressed in one of its four grids.
    void gridKeyPressed(DataGrid* grid, int key, const QString& text);
    void categoryClicked(int category);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCategoryButtons();
    void keyGrids();
    DataGrid* addGrid(const QString& name, const QString& table);
    // The customer's prepaid packages: their moves' tab and the card's line.
    void addPackageParts();
    void showPackages();

    TDm& m_dm;
    DataGrid* m_gridCust = nullptr;
    DataGrid* m_gridFamily = nullptr;
    DataGrid* m_gridSisul = nullptr;
    DataGrid* m_gridSales = nullptr;
    DataGrid* m_gridPackageUse = nullptr;
    CustomerCard* m_card = nullptr;
    QPlainTextEdit* m_traceMemo = nullptr;
    QSplitter* m_vertical = nullptr;
    QTabWidget* m_tabs = nullptr;
    QMap<int, QToolButton*> m_categoryButtons;
    QMap<int, QLabel*> m_counterLabels;
};
