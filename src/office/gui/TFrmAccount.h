#pragma once

#include "shell/gui/ListWindow.h"

#include <QPointer>

class BackgroundJob;

class AccountListModel;
class QLabel;
class QProgressBar;
class TDm;

// "금전출납부": the account rows of a period (the current week at first)
// with the period's totals, adding (Insert), editing (Enter), deleting a
// row (Delete) or a whole period, the account titles, rebuilding the
// balances, the printouts and the export.
class TFrmAccount : public ListWindow
{
    Q_OBJECT

public:
    TFrmAccount(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);

    AccountListModel* list() const { return m_list; }
    QLabel* incomeLabel() const { return m_lblIncome; }
    QLabel* expenseLabel() const { return m_lblExpense; }
    QLabel* differenceLabel() const { return m_lblDifference; }

    void btnSearchClick();
    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnGaejungClick();
    // Rebuilds the balances off the window's thread, then searches again.
    void btnRebuildClick();
    bool isRebuilding() const;
    void btnPrintClick();
    void btnPeriodDeleteClick();
    void btnSaveClick();

private:
    void buildTotalsBar();
    // Reads the period again and makes the row with this entry number
    // current, else the row at `fallbackRow`.
    void search(qint64 num, int fallbackRow);
    qint64 currentNum() const;
    int currentRow() const;
    QString day(bool end) const;
    void showBusy(bool busy);

    TDm& m_dm;
    QString m_programFolder;
    AccountListModel* m_list;
    QLabel* m_lblIncome = nullptr;
    QLabel* m_lblExpense = nullptr;
    QLabel* m_lblDifference = nullptr;
    QLabel* m_pnlBusy = nullptr;
    QProgressBar* m_progress = nullptr;
    QPointer<BackgroundJob> m_rebuilding;
};
