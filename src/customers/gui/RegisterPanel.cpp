/*
 * Builds the customer register: customer and family lists on the upper left, the customer card and
 * category buttons on the upper right, and tabs of visits, sales and package moves below.
 * Everything follows the customer grid's current row. showCurrentCustomer copies that row's fields
 * into the card and the counters, then asks the data module to make the "GoMast" detail tables
 * follow its "Gono" value. The card's package lines are rebuilt by showPackages whenever the
 * "Package" model changes. Key presses in the four main grids are caught by eventFilter and passed
 * on as gridKeyPressed instead of being handled here.
 */
#include "RegisterPanel.h"

#include "CustomerCard.h"
#include "CustomerPhotoBox.h"
#include "LastFormulaBox.h"
#include "data/CatalogueQueryModel.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "salon/PackageText.h"
#include "salon/TreatmentCategories.h"
#include "shell/gui/FocusKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

RegisterPanel::RegisterPanel(TDm& dm, QWidget* parent)
    : QWidget(parent)
    , m_dm(dm)
{
    // Each grid takes its model from the data module by table name and sends its key presses
    // through this panel's eventFilter; the package-use grid made in addPackageParts does not go
    // through addGrid, so its keys are not filtered.
    m_gridCust = addGrid(QStringLiteral("DBGridCust"), QStringLiteral("GoMast"));
    m_gridFamily = addGrid(QStringLiteral("DBGridFamily"), QStringLiteral("Gomast2"));
    m_gridSisul = addGrid(QStringLiteral("DBGridSisul"), QStringLiteral("Inout"));
    m_gridSales = addGrid(QStringLiteral("DBGridSales"), QStringLiteral("Sales"));

    // Customer list above family list, splitting the height 3:1.
    auto* leftSplitter = new QSplitter(Qt::Vertical, this);
    leftSplitter->addWidget(m_gridCust);
    leftSplitter->addWidget(m_gridFamily);
    leftSplitter->setStretchFactor(0, 3);
    leftSplitter->setStretchFactor(1, 1);

    m_card = new CustomerCard(this);
    m_card->photoBox()->setDataModule(m_dm);
    m_card->formulaBox()->setDataModule(m_dm);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_card);
    rightLayout->addWidget(buildCategoryButtons());
    rightLayout->addStretch();

    // Lists beside card, splitting the width 3:2.
    auto* upper = new QSplitter(Qt::Horizontal, this);
    upper->addWidget(leftSplitter);
    upper->addWidget(right);
    upper->setStretchFactor(0, 3);
    upper->setStretchFactor(1, 2);

    // The memo starts hidden and is shown or hidden by the card's label clicks connected below;
    // while shown it takes a quarter of the visit row (stretch 3 to 1).
    m_traceMemo = new QPlainTextEdit(this);
    m_traceMemo->setObjectName(QStringLiteral("Memo"));
    m_traceMemo->setReadOnly(true);
    // Tab moves focus on out of the read-only memo instead of being ignored in it.
    m_traceMemo->setTabChangesFocus(true);
    m_traceMemo->setStyleSheet(QStringLiteral("background: black; color: #7fff7f;"));
    m_traceMemo->hide();
    auto* visits = new QWidget(this);
    auto* visitLayout = new QHBoxLayout(visits);
    visitLayout->setContentsMargins(0, 0, 0, 0);
    visitLayout->addWidget(m_gridSisul, 3);
    visitLayout->addWidget(m_traceMemo, 1);

    m_tabs = new QTabWidget(this);
    // Its lists have keys of their own; the tab bar stays out of the Tab walk.
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Visits are tab 0 and sales tab 1, the indices keyGrids gives its tooltips; the package tab
    // appended later becomes tab 2.
    m_tabs->addTab(visits, QStringLiteral("시술내역"));
    m_tabs->addTab(m_gridSales, QStringLiteral("판매 내역"));

    m_vertical = new QSplitter(Qt::Vertical, this);
    m_vertical->addWidget(upper);
    m_vertical->addWidget(m_tabs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_vertical);

    // Both need the grids and m_tabs built; addPackageParts runs second because it continues the
    // Tab chain from the sales grid that keyGrids ends on.
    keyGrids();
    addPackageParts();
    connect(m_gridCust, &DataGrid::currentRowChanged, this, &RegisterPanel::showCurrentCustomer);
    connect(m_card, &CustomerCard::numberLabelClicked, m_traceMemo, &QWidget::show);
    connect(m_card, &CustomerCard::nameLabelClicked, m_traceMemo, &QWidget::hide);
    // The grid keeps the rows it read, so a new photo link needs a new reading.
    connect(m_card->photoBox(), &CustomerPhotoBox::photoChanged, this,
            [this] { reloadCustomers(m_gridCust->catalogueModel()->orderIndex(), currentCustomerNo()); });
    // Fills the card for the row the grid starts on, or with empty values when no row is current.
    showCurrentCustomer();
}

DataGrid* RegisterPanel::addGrid(const QString& name, const QString& table)
{
    auto* grid = new DataGrid(this);
    grid->setObjectName(name);
    grid->setCatalogueModel(m_dm.model(table));
    grid->installEventFilter(this);
    return grid;
}

void RegisterPanel::keyGrids()
{
    // Alt+1 to Alt+4 go to the four lists from anywhere in the window; Tab
    // goes from one list to the next.
    const QList<DataGrid*> grids{m_gridCust, m_gridFamily, m_gridSisul, m_gridSales};
    for (int i = 0; i < grids.size(); ++i) {
        // Qt::Key_1 + i gives Alt+1 for i = 0 (customers) up to Alt+4 for i = 3 (sales); the Tab
        // chain runs customers, family, visits, sales.
        FocusKeys::bind(this, QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), grids.at(i));
        if (i > 0)
            setTabOrder(grids.at(i - 1), grids.at(i));
    }
    // Tooltips match the loop's bindings: the visits tab holds the third grid (Alt+3), the sales
    // tab the fourth (Alt+4).
    m_tabs->setTabToolTip(0, QStringLiteral("단축키 : ALT+3"));
    m_tabs->setTabToolTip(1, QStringLiteral("단축키 : ALT+4"));
}

void RegisterPanel::addPackageParts()
{
    // Every move of the customer's packages, a tab of its own (Alt+5).
    m_gridPackageUse = new DataGrid(this);
    m_gridPackageUse->setObjectName(QStringLiteral("DBGridPackageUse"));
    m_gridPackageUse->setCatalogueModel(m_dm.model(QStringLiteral("PkgUse")));
    m_tabs->addTab(m_gridPackageUse, QStringLiteral("정액권 내역"));
    // count() - 1 is the index of the tab just added.
    m_tabs->setTabToolTip(m_tabs->count() - 1, QStringLiteral("단축키 : ALT+5"));
    FocusKeys::bind(this, QKeySequence(Qt::ALT | Qt::Key_5), m_gridPackageUse);
    // Extends the Tab chain so Tab from the sales grid reaches the package-use grid.
    setTabOrder(m_gridSales, m_gridPackageUse);
    // The card's open packages follow the customer's package rows as they
    // are read again.
    CatalogueQueryModel* packages = m_dm.model(QStringLiteral("Package"));
    // showPackages rereads every row, so all five kinds of change (reset, reorder, edits, inserts,
    // removals) just rebuild the whole list.
    connect(packages, &QAbstractItemModel::modelReset, this, &RegisterPanel::showPackages);
    connect(packages, &QAbstractItemModel::layoutChanged, this, &RegisterPanel::showPackages);
    connect(packages, &QAbstractItemModel::dataChanged, this, &RegisterPanel::showPackages);
    connect(packages, &QAbstractItemModel::rowsInserted, this, &RegisterPanel::showPackages);
    connect(packages, &QAbstractItemModel::rowsRemoved, this, &RegisterPanel::showPackages);
}

// Keeps only rows whose State is open and whose Balance is above zero: an open package with
// balance 0 or a closed one with balance 5 gets no line.
void RegisterPanel::showPackages()
{
    const CatalogueQueryModel* packages = m_dm.model(QStringLiteral("Package"));
    QStringList lines;
    for (int row = 0; row < packages->rowCount(); ++row) {
        PrepaidPackage package;
        package.KindName = packages->rawValue(row, QStringLiteral("KindName")).toString();
        package.Unit = packages->rawValue(row, QStringLiteral("Unit")).toString();
        package.Balance = packages->rawValue(row, QStringLiteral("Balance")).toDouble();
        package.EndDate = packages->rawValue(row, QStringLiteral("EndDate")).toString();
        package.State = packages->rawValue(row, QStringLiteral("State")).toString();
        if (package.State == PackageStates::open && package.Balance > 0)
            lines << PackageText::line(package);
    }
    m_card->showPackages(lines);
}

// Buttons are laid out five to a row, each with its counter label underneath: the eighth category
// (column 7) has its button at grid row (7 / 5) * 2 = 2, its counter at row 3, both at column 7 %
// 5 = 2.
QWidget* RegisterPanel::buildCategoryButtons()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    int column = 0;
    for (int number : TreatmentCategories::registerOrder()) {
        const TreatmentCategory* category = TreatmentCategories::byNumber(number);
        auto* button = new QToolButton(box);
        button->setObjectName(category->buttonName);
        button->setText(category->caption);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(34);
        auto* counter = new QLabel(QStringLiteral("0"), box);
        // Each label is named cnt<number>, the same form as the customer field showCurrentCustomer
        // reads for that counter.
        counter->setObjectName(QStringLiteral("cnt%1").arg(number));
        counter->setAlignment(Qt::AlignCenter);
        counter->setFrameShape(QFrame::StyledPanel);
        grid->addWidget(button, (column / 5) * 2, column % 5);
        grid->addWidget(counter, (column / 5) * 2 + 1, column % 5);
        // Both maps are keyed by category number; showCurrentCustomer walks m_counterLabels by
        // that key.
        m_categoryButtons.insert(number, button);
        m_counterLabels.insert(number, counter);
        // The panel only reports the click with the category number; it acts on nothing itself.
        connect(button, &QToolButton::clicked, this, [this, number] { emit categoryClicked(number); });
        ++column;
    }
    return box;
}

qint64 RegisterPanel::currentCustomerNo() const
{
    const QModelIndex current = m_gridCust->currentIndex();
    // The key of the current row, or -1 when the grid has no current index.
    return current.isValid() ? m_gridCust->catalogueModel()->keyAt(current.row()) : -1;
}

bool RegisterPanel::hasCustomers() const
{
    return m_gridCust->catalogueModel()->rowCount() > 0;
}

void RegisterPanel::reloadCustomers(const QString& orderIndex, qint64 selectNo)
{
    CatalogueQueryModel* customers = m_gridCust->catalogueModel();
    // The order is set before refresh so the new reading already comes in that order.
    customers->setOrderIndex(orderIndex);
    customers->refresh();
    // A key that is not found, or -1, becomes row -1, which qMax turns into 0: selecting 120 after
    // it was deleted lands on the first row.
    const int row = selectNo >= 0 ? customers->rowOfKey(selectNo) : -1;
    m_gridCust->goToRow(qMax(row, 0));
    showCurrentCustomer();
}

void RegisterPanel::selectCustomer(const QString& orderIndex, qint64 customerNo)
{
    CatalogueQueryModel* customers = m_gridCust->catalogueModel();
    const int row = customers->rowOfKey(customerNo);
    // Orders are compared without case, so "IName" and "iname" count as the same; the list is read
    // again only for a different order or a customer not among the rows held.
    if (customers->orderIndex().compare(orderIndex, Qt::CaseInsensitive) != 0 || row < 0) {
        reloadCustomers(orderIndex, customerNo);
        return;
    }
    m_gridCust->goToRow(row);
}

// With no current row the map stays empty: the card gets no values, every counter shows 0 (toInt
// of a missing value) and followMaster gets a null QVariant.
void RegisterPanel::showCurrentCustomer()
{
    CatalogueQueryModel* customers = m_gridCust->catalogueModel();
    const int row = m_gridCust->currentIndex().isValid() ? m_gridCust->currentIndex().row() : -1;
    QVariantMap values;
    if (row >= 0) {
        for (const FieldDef& field : customers->table().fields)
            values.insert(field.name, customers->rawValue(row, field.name));
    }
    m_card->showCustomer(values);
    for (auto it = m_counterLabels.cbegin(); it != m_counterLabels.cend(); ++it)
        it.value()->setText(QString::number(values.value(QStringLiteral("cnt%1").arg(it.key())).toInt()));
    m_dm.followMaster(QStringLiteral("GoMast"), row >= 0 ? values.value(QStringLiteral("Gono")) : QVariant());
}

// Only key presses on a DataGrid are intercepted. Space, Insert, Delete, Return, Enter, F1 to F10
// and any single digit character are consumed and reported through gridKeyPressed; all other keys,
// such as arrows or F11, reach the grid as usual.
bool RegisterPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* grid = qobject_cast<DataGrid*>(watched);
        // The cast is reached only after the event type has been checked as KeyPress.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (grid) {
            const int code = key->key();
            const bool handled = code == Qt::Key_Space || code == Qt::Key_Insert || code == Qt::Key_Delete
                || code == Qt::Key_Return || code == Qt::Key_Enter
                || (code >= Qt::Key_F1 && code <= Qt::Key_F10)
                || (key->text().size() == 1 && key->text().at(0).isDigit());
            if (handled) {
                emit gridKeyPressed(grid, code, key->text());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
