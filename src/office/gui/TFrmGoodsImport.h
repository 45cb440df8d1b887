#pragma once

#include "shell/gui/ListWindow.h"

class DetailPanel;
class TDm;

// "상품 매입 관리": the suppliers with their unpaid balances beside the
// current supplier's details, and below its ledger of purchases and
// payments, newest first. In both grids Enter records a purchase, F3 a
// payment, Insert adds a supplier, F2 edits it, Delete deletes in the grid
// that has the focus, Esc closes.
class TFrmGoodsImport : public ListWindow
{
    Q_OBJECT

public:
    TFrmGoodsImport(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);

    DataGrid* supplierGrid() const { return grid(); }
    DataGrid* ledgerGrid() const { return m_gridImport; }

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnImportClick();
    void btnPayClick();

private:
    void showCurrentSupplier();
    bool hasSuppliers() const;
    qint64 currentNum() const;
    QString currentCode() const;
    // A purchase or payment of the current supplier in its dialog.
    template <typename Dialog> void enterInLedger();
    void deleteSupplier();
    void deleteLedgerRow();
    // Reads the tables again and makes the supplier with this entry number current.
    void reload(qint64 supplierNum);

    TDm& m_dm;
    DataGrid* m_gridImport = nullptr;
    DetailPanel* m_details = nullptr;
};
