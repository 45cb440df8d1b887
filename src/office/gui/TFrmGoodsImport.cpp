/*
 * Builds the supplier purchase window. The Company model fills the main grid beside a DetailPanel,
 * and the Import ledger fills a second grid below. Whenever the supplier grid's current row
 * changes, showCurrentSupplier fills the panel and passes that supplier's Code to
 * TDm::followMaster, or an empty value when no row is current. Adding and editing go through
 * TFrmCompanyInput, and purchases and payments go through TFrmImport and TFrmPay via
 * enterInLedger. Each accepted dialog or deletion ends in reload, which selects the supplier by
 * Num and refills the panel. Delete acts on whichever grid has the focus.
 */
#include "TFrmGoodsImport.h"

#include "DetailPanel.h"
#include "TFrmCompanyInput.h"
#include "TFrmImport.h"
#include "TFrmPay.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "office/SupplierLedger.h"
#include "office/Suppliers.h"
#include "settings/IniFile.h"
#include "settings/ProgramFiles.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>
#include <map>

namespace {

const QString supplierQuestion
    = QStringLiteral("매입처를 삭제하시겠습니까?\r\r지금까지 거래한 모든 내역이 삭제됩니다.");
const QString purchaseQuestion = QStringLiteral("매입내용을 삭제하시겠습니까?");
const QString paymentQuestion = QStringLiteral("결재내용을 삭제하시겠습니까?");

constexpr int upperHeight = 310;
// This is the index into the DetailPanel captions below: the ninth caption, 미결제금액.
constexpr int payDetail = 8; // 미결제금액, shown as in the grid

// Function keys of a grid that GridKeys leaves alone: F2 edits, F3 pays.
class FunctionKeys : public QObject
{
public:
    // The map goes from a Qt key code to the command run for that key.
    FunctionKeys(std::map<int, std::function<void()>> commands, QObject* parent)
        : QObject(parent)
        , m_commands(std::move(commands))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto it = m_commands.find(key->key());
            // Only unmodified presses count, so Shift+F2 passes on unchanged. A handled key is
            // consumed and never reaches the grid.
            if (key->modifiers() == Qt::NoModifier && it != m_commands.end()) {
                it->second();
                return true;
            }
        }
        // Keys not in the map, and all other events, go on to the default handling.
        return QObject::eventFilter(watched, event);
    }

private:
    std::map<int, std::function<void()>> m_commands;
};

// Every field of the model's table, in table order, becomes a grid column.
QStringList fieldNamesOf(const CatalogueQueryModel& model)
{
    QStringList names;
    for (const FieldDef& field : model.table().fields)
        names << field.name;
    return names;
}

} // namespace

TFrmGoodsImport::TFrmGoodsImport(TDm& dm, const QString& programFolder, QWidget* parent)
    : ListWindow(QStringLiteral("상품 매입 관리"), programFolder, parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FrmGoodsImport"));
    addTools({
        {QStringLiteral("추가"), QStringLiteral("매입처를 추가합니다.\r\n단축키 : INSERT"),
         QStringLiteral("btnAdd"), [this] { btnAddClick(); }},
        {QStringLiteral("수정"), QStringLiteral("매입처 정보를 수정합니다.\r\n단축키 : F2"),
         QStringLiteral("btnEdit"), [this] { btnEditClick(); }},
        {QStringLiteral("삭제"), QStringLiteral("선택한 내용을 삭제합니다.\r\n단축키 : DELETE"),
         QStringLiteral("btnDelete"), [this] { btnDeleteClick(); }},
        {QStringLiteral("매입"), QStringLiteral("상품 매입을 입력합니다.\r\n단축키 : ENTER"),
         QStringLiteral("btnImport"), [this] { btnImportClick(); }},
        {QStringLiteral("결제"), QStringLiteral("결제 내용을 입력합니다.\r\n단축키 : F3"),
         QStringLiteral("btnPay"), [this] { btnPayClick(); }},
        {QStringLiteral("닫기"),
         QStringLiteral("화면을 닫습니다.\r\n단축키 : ESC"),
         QStringLiteral("btnClose"),
         {}},
    });

    // Both grids share these commands, so Enter records a purchase and Insert adds a supplier in
    // either one.
    const GridCommands keys{[this] { btnAddClick(); },
                            [this] { btnImportClick(); },
                            [this] { btnDeleteClick(); },
                            {},
                            [this] { reject(); }};
    // Another counter PC may have changed them since they were read.
    m_dm.announceChange({QStringLiteral("Company"), QStringLiteral("Import")});
    CatalogueQueryModel* companies = m_dm.model(QStringLiteral("Company"));
    const QString layoutSection = QStringLiteral("GoodsImportGrid");
    // When the settings file already has a GoodsImportGrid section, the saved column widths are
    // kept and the fitting below is skipped.
    const bool laidOut
        = IniFile(ProgramFiles::settingsFile(programFolder)).hasSection(layoutSection);
    setGridModel(companies, fieldNamesOf(*companies), layoutSection, keys);
    // Unless the user laid them out, the columns are as wide as their captions
    // and values, so that all of them, 미결제금액 last, fit beside the details;
    // they widen for longer values read later, never narrow.
    if (!laidOut) {
        grid()->resizeColumnsToContents();
        const auto widen = [this] {
            for (int column = 0; column < grid()->model()->columnCount(); ++column) {
                // For example, an 80-pixel column whose content now needs 60 pixels stays at 80,
                // and one whose content needs 120 becomes 120.
                const int before = grid()->columnWidth(column);
                grid()->resizeColumnToContents(column);
                grid()->setColumnWidth(column, qMax(before, grid()->columnWidth(column)));
            }
        };
        // Both a full reset and changed cells trigger the widening.
        connect(companies, &QAbstractItemModel::modelReset, this, widen);
        connect(companies, &QAbstractItemModel::dataChanged, this, widen);
    }

    // The supplier grid goes beside its detail panel, the ledger below both.
    body()->removeWidget(grid());
    auto* upper = new QWidget(this);
    // The toolbar and this row together come to upperHeight. With a 40-pixel toolbar the row is
    // 310 - 40 = 270 pixels high.
    upper->setFixedHeight(upperHeight - toolBar()->sizeHint().height());
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    // With stretch 3 against the panel's 2, the grid gets three fifths of the width.
    upperLayout->addWidget(grid(), 3);
    m_details = new DetailPanel({QStringLiteral("코드"), QStringLiteral("상호"), QStringLiteral("전화번호"),
                                 QStringLiteral("휴대폰"), QStringLiteral("팩스번호"),
                                 QStringLiteral("담당자"), QStringLiteral("은행/예금주"),
                                 QStringLiteral("계좌번호"), QStringLiteral("미결제금액")},
                                this);
    // The amount is right-aligned, as a number would be in the grid.
    m_details->field(payDetail)->setAlignment(Qt::AlignRight);
    upperLayout->addWidget(m_details, 2);
    // Stretch 0 here and 1 for the ledger gives all the remaining height to the ledger.
    body()->addWidget(upper, 0);

    m_gridImport = new DataGrid(this);
    m_gridImport->setObjectName(QStringLiteral("gridImport"));
    m_gridImport->horizontalHeader()->setStretchLastSection(true);
    GridKeys::install(m_gridImport, keys);
    for (DataGrid* keyed : {grid(), m_gridImport}) {
        keyed->setTabKeyNavigation(false); // Tab goes from one grid to the other
        // The filter is a child of its grid, so it is deleted with the grid.
        keyed->installEventFilter(new FunctionKeys(
            {{Qt::Key_F2, [this] { btnEditClick(); }}, {Qt::Key_F3, [this] { btnPayClick(); }}}, keyed));
    }
    body()->addWidget(m_gridImport, 1);

    // This is connected before the first showCurrentSupplier call, so later row changes keep the
    // panel and the followed master in step.
    connect(grid(), &DataGrid::currentRowChanged, this, &TFrmGoodsImport::showCurrentSupplier);
    m_gridImport->setCatalogueModel(m_dm.model(QStringLiteral("Import")));
    // This first call fills the panel even if no row change is reported on opening.
    showCurrentSupplier();
    setTabOrder(grid(), m_gridImport);
    grid()->setFocus();
    maximise();
}

void TFrmGoodsImport::showCurrentSupplier()
{
    // With no current index, the row is -1 and every detail text is empty.
    const int row = grid()->currentIndex().isValid() ? grid()->currentIndex().row() : -1;
    const CatalogueQueryModel* model = grid()->catalogueModel();
    const int payColumn = model->columnOf(QStringLiteral("Pay"));
    const QStringList fields{QStringLiteral("Code"), QStringLiteral("Sangho"), QStringLiteral("Tel"),
                             QStringLiteral("Hp"),   QStringLiteral("Fax"),    QStringLiteral("Damdang"),
                             QStringLiteral("Bank"), QStringLiteral("BankNo")};
    QStringList texts;
    for (const QString& field : fields)
        texts << (row >= 0 ? model->rawValue(row, field).toString() : QString());
    // The balance comes from the model's display data, so it reads as in the grid. The other
    // fields come from raw values.
    texts << (row >= 0 ? model->index(row, payColumn).data().toString() : QString());
    m_details->setTexts(texts);
    m_dm.followMaster(QStringLiteral("Company"), row >= 0 ? QVariant(currentCode()) : QVariant());
}

bool TFrmGoodsImport::hasSuppliers() const
{
    return grid()->catalogueModel()->rowCount() > 0;
}

qint64 TFrmGoodsImport::currentNum() const
{
    return grid()->currentValue(QStringLiteral("Num")).toLongLong();
}

QString TFrmGoodsImport::currentCode() const
{
    return grid()->currentValue(QStringLiteral("Code")).toString();
}

void TFrmGoodsImport::reload(qint64 supplierNum)
{
    // If the Num is not found, for example -1 after a deletion, the grid stays at the current row
    // position.
    const int row = grid()->catalogueModel()->rowOfKey(supplierNum);
    selectRow(row, grid()->currentIndex().row());
    // Calling this here refills the panel even when the current row number does not change.
    showCurrentSupplier();
}

void TFrmGoodsImport::btnAddClick()
{
    const Result<Supplier> fresh = Suppliers(m_dm.database()).newSupplier();
    if (!fresh) {
        Dialogs::instance().error(this, fresh.error());
        return;
    }
    TFrmCompanyInput input(m_dm, *fresh, this);
    if (input.exec() == QDialog::Accepted)
        reload(input.supplier().Num);
}

void TFrmGoodsImport::btnEditClick()
{
    if (!hasSuppliers())
        return;
    const Result<Supplier> supplier = Suppliers(m_dm.database()).find(currentNum());
    if (!supplier) {
        Dialogs::instance().error(this, supplier.error());
        return;
    }
    TFrmCompanyInput input(m_dm, *supplier, this);
    if (input.exec() == QDialog::Accepted)
        reload(input.supplier().Num);
}

// Both dialog types take (TDm&, supplier code, parent). The supplier's Num is taken before the
// dialog opens so that reload returns to the same supplier.
template <typename Dialog> void TFrmGoodsImport::enterInLedger()
{
    if (!hasSuppliers())
        return;
    const qint64 num = currentNum();
    Dialog input(m_dm, currentCode(), this);
    if (input.exec() == QDialog::Accepted)
        reload(num);
}

void TFrmGoodsImport::btnImportClick()
{
    enterInLedger<TFrmImport>();
}

void TFrmGoodsImport::btnPayClick()
{
    enterInLedger<TFrmPay>();
}

void TFrmGoodsImport::btnDeleteClick()
{
    // The ledger grid having the focus means a ledger row is deleted. Any other focus, including
    // the supplier grid, deletes the supplier.
    if (focusWidget() == m_gridImport)
        deleteLedgerRow();
    else
        deleteSupplier();
}

void TFrmGoodsImport::deleteSupplier()
{
    // The question is asked only when there is a supplier to delete.
    if (!hasSuppliers() || !Dialogs::instance().askYesNo(this, supplierQuestion))
        return;
    const Status removed = Suppliers(m_dm.database()).remove(currentNum());
    if (!removed)
        Dialogs::instance().error(this, removed.error());
    reload(-1);
}

void TFrmGoodsImport::deleteLedgerRow()
{
    // Nothing is asked unless the ledger has a model, has rows and has a current row.
    if (!m_gridImport->catalogueModel() || m_gridImport->catalogueModel()->rowCount() == 0
        || !m_gridImport->currentIndex().isValid())
        return;
    // The trimmed Gubun matching the purchase kind picks the purchase question. Any other value is
    // treated as a payment.
    const bool purchase = m_gridImport->currentValue(QStringLiteral("Gubun")).toString().trimmed()
        == SupplierLedger::purchaseKind();
    if (!Dialogs::instance().askYesNo(this, purchase ? purchaseQuestion : paymentQuestion))
        return;
    // The supplier Num and the ledger row are taken before removal, because reload selects by key
    // and the ledger row has to be found again afterwards.
    const qint64 num = currentNum();
    const int ledgerRow = m_gridImport->currentIndex().row();
    const Status removed = SupplierLedger(m_dm.database())
                               .remove(m_gridImport->currentValue(QStringLiteral("Num")).toLongLong());
    if (!removed)
        Dialogs::instance().error(this, removed.error());
    reload(num);
    const int rows = m_gridImport->model()->rowCount();
    // The ledger goes back to the same position, clamped to the rows that remain. If row 4 of 5 is
    // deleted, 4 rows remain and row 3 becomes current.
    if (rows > 0)
        m_gridImport->goToRow(qMin(ledgerRow, rows - 1));
}
