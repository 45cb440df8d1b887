/*
 * Creates the register's toolbar actions, connects most of them to handlers, and maps key presses
 * from the panel's grids onto those actions. Adding and editing customers or family members runs a
 * modal dialog, writes through CustomerRecords on OK, and then reloads or refreshes the panel.
 * Digits typed in a grid collect in CardNumberBuffer until Enter, when they are looked up as a
 * customer number. Edits and deletions act on whichever grid holds the window's focus.
 */
#include "RegisterController.h"

#include "CustomerCard.h"
#include "RegisterPanel.h"
#include "TFrmFamilly.h"
#include "TFrmGoFind.h"
#include "TFrmGoInput.h"
#include "common/Clock.h"
#include "common/gui/Dialogs.h"
#include "customers/CardNumberBuffer.h"
#include "customers/CustomerLookup.h"
#include "customers/CustomerNumbering.h"
#include "customers/CustomerRecords.h"
#include "customers/LunarSetting.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "salon/TreatmentCategories.h"
#include "settings/StoreSettings.h"

#include <QAction>
#include <QToolButton>

// The window is the parent QObject, so the controller and its actions live as long as the window.
RegisterController::RegisterController(TDm& dm, RegisterPanel& panel, QWidget* window)
    : QObject(window)
    , m_dm(dm)
    , m_panel(panel)
    , m_window(window)
{
    connect(addAction(QStringLiteral("btnInsert"), QStringLiteral("신규"),
                      QStringLiteral("고객을 신규로 등록합니다.\r\n단축키 : INSERT")),
            &QAction::triggered, this, &RegisterController::NewCustomerByName);
    connect(addAction(QStringLiteral("btnEdit"), QStringLiteral("수정"),
                      QStringLiteral("선택한 고객 또는 가족의 정보를 수정합니다.")),
            &QAction::triggered, this, &RegisterController::editSelection);
    connect(
        addAction(QStringLiteral("btnDelete"), QStringLiteral("삭제"),
                  QStringLiteral("선택된 고객, 가족, 시술내역, 판매내역을  삭제합니다.\r\n단축키 : DELETE ")),
        &QAction::triggered, this, &RegisterController::DeleteSelection);
    connect(addAction(QStringLiteral("btnFind"), QStringLiteral("찾기"),
                      QStringLiteral("고객을 찾습니다.\r\n단축키 : SPACE BAR")),
            &QAction::triggered, this, &RegisterController::FindCustomer);
    addAction(QStringLiteral("btnSales"), QStringLiteral("판매"),
              QStringLiteral("선택한 고객에게 상품을 판매합니다."), QKeySequence(Qt::ALT | Qt::Key_S));
    connect(addAction(QStringLiteral("btnFamily"), QStringLiteral("가족"),
                      QStringLiteral("선택한 고객의 가족를 등록합니다."), QKeySequence(Qt::ALT | Qt::Key_F)),
            &QAction::triggered, this, &RegisterController::AddFamilyMember);
    addAction(QStringLiteral("btnYeyak"), QStringLiteral("예약"), QStringLiteral("예약 관리를 합니다."),
              QKeySequence(Qt::ALT | Qt::Key_Y));
    addAction(QStringLiteral("btnPrint"), QStringLiteral("출력"),
              QStringLiteral("고객정보 및 미용시술 내역을 인쇄합니다. "), QKeySequence(Qt::ALT | Qt::Key_P));
    addAction(QStringLiteral("btnSaun"), QStringLiteral("사은"),
              QStringLiteral("선택된 고객에게 사은품 을 지급합니다."), QKeySequence(Qt::ALT | Qt::Key_G));
    connect(&m_panel, &RegisterPanel::gridKeyPressed, this, &RegisterController::onGridKey);
}

QAction* RegisterController::addAction(const QString& name, const QString& caption, const QString& hint,
                                       const QKeySequence& key)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    // The buttons without a key of their own are reached with Alt and a letter.
    action->setShortcut(key);
    QString tip = hint;
    // The copy is needed because replace() changes the string in place. Tooltips then get plain
    // line breaks instead of "\r\n".
    action->setToolTip(tip.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    m_actions.insert(name, action);
    // QMap sorts by name, so this list keeps the order of creation, which is the toolbar order.
    m_actionOrder << name;
    return action;
}

QList<QAction*> RegisterController::toolbarActions() const
{
    QList<QAction*> actions;
    for (const QString& name : m_actionOrder)
        actions << m_actions.value(name);
    return actions;
}

bool RegisterController::confirm(const QString& question)
{
    return Dialogs::instance().askYesNo(m_window, question);
}

void RegisterController::showFailure(const QString& text)
{
    Dialogs::instance().error(m_window, text);
}

void RegisterController::onGridKey(DataGrid*, int key, const QString& text)
{
    // Keys go through the actions, so a disabled button also disables its key. The name must be
    // one created in the constructor.
    auto trigger = [this](const char* name) {
        QAction* action = m_actions.value(QLatin1String(name));
        if (action->isEnabled())
            action->trigger();
    };
    if (key == Qt::Key_Space)
        trigger("btnFind");
    else if (key == Qt::Key_Insert)
        trigger("btnInsert");
    else if (key == Qt::Key_Delete)
        trigger("btnDelete");
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F10) {
        // F1 to F10 map to categories 1 to 10; for example, F3 gives category 3. The result is
        // dereferenced, so every such key must have a category.
        const TreatmentCategory* category = TreatmentCategories::byFunctionKey(key - Qt::Key_F1 + 1);
        QAbstractButton* button = m_panel.categoryButton(category->number);
        if (button->isEnabled())
            button->click();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter with no typed digits edits the selection; otherwise it consumes the typed number.
        if (CardNumberBuffer::text().isEmpty()) {
            trigger("btnEdit");
        } else {
            const QString typed = CardNumberBuffer::text();
            // The buffer is cleared before the lookup, so digits typed during its dialogs start a
            // fresh number.
            CardNumberBuffer::clear();
            LookupCardNumber(typed);
            m_panel.customerGrid()->setFocus();
        }
    } else if (!text.isEmpty() && text.at(0).isDigit()) {
        // Digits accumulate: typing "1", "2", "3" and then Enter looks up "123".
        CardNumberBuffer::text() += text;
    }
}

void RegisterController::FindCustomer()
{
    // ReadEnd from the store settings is passed to the search dialog.
    TFrmGoFind dialog(m_dm, StoreSettings::current(m_dm.database()).ReadEnd, m_window);
    if (dialog.exec() == QDialog::Accepted)
        m_panel.selectCustomer(QStringLiteral("igono"), dialog.chosenCustomerNo());
    // Focus returns to the customer grid whether the search was accepted or cancelled.
    m_panel.customerGrid()->setFocus();
}

void RegisterController::orderByName()
{
    // The list is reordered by name while the current customer stays selected.
    m_panel.reloadCustomers(QStringLiteral("IName"), m_panel.currentCustomerNo());
}

void RegisterController::LookupCardNumber(const QString& delivered)
{
    const SetupRow setup = StoreSettings::current(m_dm.database());
    // The typed text is turned into a lookup key using the settings' ReadStart and ReadEnd.
    const QString key = CustomerNumbering::lookupKey(delivered, setup.ReadStart, setup.ReadEnd);
    const Result<qint64> found = CustomerLookup(m_dm.database()).counterOf(key);
    if (!found) {
        // Unreadable is not "not registered": no second customer of this number.
        showFailure(found.error());
        return;
    }
    // A non-negative counter is the registered customer; a negative one means the number is not
    // registered.
    if (*found >= 0) {
        m_panel.selectCustomer(QStringLiteral("igono"), *found);
        return;
    }
    m_panel.selectCustomer(QStringLiteral("igono"), m_panel.currentCustomerNo());
    // A new customer is offered only if the user agrees and insertion is enabled, and the entry
    // then starts with the looked-up key as its number.
    if (confirm(QStringLiteral("등록되어 있지  않은 고객입니다.\r\r신규로 등록할 까요?.."))
        && action("btnInsert")->isEnabled())
        RegisterCustomerFromCard(key);
}

void RegisterController::NewCustomerByName()
{
    const std::optional<QString> name = Dialogs::instance().inputText(
        m_window, QStringLiteral("신규고객등록"), QStringLiteral("성명을 입력하세요."));
    // No value means the name prompt was cancelled.
    if (!name)
        return;
    const Result<qint64> namesake = CustomerRecords(m_dm.database()).customerNamed(*name);
    if (!namesake) {
        showFailure(namesake.error());
        return;
    }
    // A negative result means no customer has this name, so entry begins directly.
    if (*namesake < 0) {
        NewCustomerWithNextNumber(*name);
        return;
    }
    // The namesake is selected in name order before the question, so the user can see the existing
    // customer.
    m_panel.reloadCustomers(QStringLiteral("IName"), *namesake);
    if (confirm(QStringLiteral("같은 이름이 이미 있습니다.\r\r 등록하시겠습니까?")))
        NewCustomerWithNextNumber(*name);
}

void RegisterController::NewCustomerWithNextNumber(const QString& name)
{
    // ReadEnd gives the number width; passing it on makes the number be taken again when the row
    // is stored.
    const int digits = StoreSettings::current(m_dm.database()).ReadEnd;
    const Result<QString> number = CustomerNumbering::nextNumber(m_dm.database(), digits);
    if (!number) {
        showFailure(number.error());
        return;
    }
    RunCustomerDialog(0, CustomerNumbering::newCustomerDefaults(*number, name, Clock::today()), digits);
}

void RegisterController::RegisterCustomerFromCard(const QString& number)
{
    // With the default width 0 the row is stored by insertCustomer, keeping the card number as
    // given.
    RunCustomerDialog(0, CustomerNumbering::newCustomerDefaults(number, QString(), Clock::today()));
}

void RegisterController::EditCustomer()
{
    const qint64 customerNo = m_panel.currentCustomerNo();
    if (customerNo < 0)
        return;
    // Never an entry dialog with empty fields for a customer that could not be read.
    const Result<QVariantMap> customer = CustomerRecords(m_dm.database()).findCustomer(customerNo);
    if (!customer) {
        Dialogs::instance().error(m_window, customer.error());
        return;
    }
    RunCustomerDialog(customerNo, *customer);
}

void RegisterController::editSelection()
{
    // The window's focus widget, as for deletions: the toolbar button takes
    // no focus, so the grid the user worked in is still the window's.
    const QWidget* focus = m_window->focusWidget();
    // An empty family grid, or focus on any other widget, does nothing.
    if (focus == m_panel.customerGrid() && m_panel.hasCustomers())
        EditCustomer();
    else if (focus == m_panel.familyGrid() && m_panel.familyGrid()->catalogueModel()->rowCount() > 0)
        EditFamilyMember();
}

void RegisterController::AddFamilyMember()
{
    if (!m_panel.hasCustomers())
        return;
    // The new family member is tied to the current customer's Gono.
    const QString gono = m_panel.customerGrid()->currentValue(QStringLiteral("Gono")).toString();
    RunFamilyDialog(0, {{QStringLiteral("Gono"), gono}});
}

void RegisterController::EditFamilyMember()
{
    DataGrid* family = m_panel.familyGrid();
    if (!family->currentIndex().isValid())
        return;
    // The current row's key is the family member's counter.
    const qint64 familyNo = family->catalogueModel()->keyAt(family->currentIndex().row());
    RunFamilyDialog(familyNo, CustomerRecords(m_dm.database()).familyMember(familyNo));
}

void RegisterController::RunFamilyDialog(qint64 familyNo, const QVariantMap& row)
{
    TFrmFamilly dialog(row, StoreLunarMethod(m_dm.database()), m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    CustomerRecords records(m_dm.database());
    // A positive counter updates the member; otherwise a new member is inserted, and only the
    // insert's status is kept.
    const Status stored = familyNo > 0 ? records.updateFamilyMember(familyNo, dialog.values())
                                       : records.insertFamilyMember(dialog.values()).status();
    if (!stored)
        showFailure(stored.error());
    // The current customer is redisplayed whether or not the store succeeded.
    m_panel.showCurrentCustomer();
}

void RegisterController::RunCustomerDialog(qint64 customerNo, const QVariantMap& row, int numberWidth)
{
    CustomerRecords records(m_dm.database());
    TFrmGoInput dialog(m_dm, records, customerNo, row, m_window);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The dialog's counter is read even on Cancel, so it can still decide the selection below.
    qint64 selected = dialog.customerNo();
    if (accepted) {
        if (selected > 0) {
            // Only what the user changed: totals and counters belong to the
            // operations that post them, which may have run meanwhile.
            if (Status s = records.updateCustomer(selected, dialog.changedValues()); !s)
                showFailure(s.error());
        } else if (const QVariantMap values = dialog.values(); numberWidth > 0) {
            // If another counter took the offered number meanwhile, insertNumberedCustomer stores
            // the row under a different number. When the stored number differs from the dialog's,
            // the user is told; for example, "0105" stored as "0106".
            const QString offered = row.value(QStringLiteral("Gono")).toString();
            const auto stored = records.insertNumberedCustomer(values, offered, numberWidth);
            if (!stored) {
                showFailure(stored.error());
            } else {
                selected = stored->customerNo;
                if (stored->gono != values.value(QStringLiteral("Gono")).toString())
                    Dialogs::instance().inform(m_window,
                                               CustomerRecords::numberTakenMessage(offered, stored->gono));
            }
        } else if (const Result<qint64> id = records.insertCustomer(values); id) {
            selected = *id;
        } else {
            showFailure(id.error());
        }
    }
    // With no stored counter, such as a cancelled new entry, the previously current customer stays
    // selected.
    m_panel.reloadCustomers(QStringLiteral("igono"), selected > 0 ? selected : m_panel.currentCustomerNo());
    m_panel.customerGrid()->setFocus();
}

void RegisterController::DeleteSelection()
{
    CustomerRecords records(m_dm.database());
    QWidget* focus = m_window->focusWidget();
    Status status = Status::success();
    // No current row gives -1, so the checks below skip that grid.
    auto selectedKey = [](DataGrid* grid) {
        return grid->currentIndex().isValid() ? grid->catalogueModel()->keyAt(grid->currentIndex().row())
                                              : -1;
    };
    // The focused grid decides what is deleted; focus anywhere else returns without a question or
    // message.
    if (focus == m_panel.customerGrid() && m_panel.hasCustomers()) {
        if (!confirm(QStringLiteral("선택된 고객의 모든 자료가 됩니다.\r\r삭제하시겠습니까?")))
            return;
        status = records.deleteCustomer(m_panel.currentCustomerNo());
    } else if (focus == m_panel.visitGrid() && selectedKey(m_panel.visitGrid()) >= 0) {
        if (!confirm(QStringLiteral("선택된 시술내역을 삭제합니다. \r\r삭제하시겠습니까?")))
            return;
        status = records.deleteVisit(selectedKey(m_panel.visitGrid()));
    } else if (focus == m_panel.familyGrid() && selectedKey(m_panel.familyGrid()) >= 0) {
        if (!confirm(QStringLiteral("선택된 가족을 삭제합니다.\r\r삭제하시겠습니까?")))
            return;
        status = records.deleteFamilyMember(selectedKey(m_panel.familyGrid()));
    } else if (focus == m_panel.salesGrid() && selectedKey(m_panel.salesGrid()) >= 0) {
        if (!confirm(QStringLiteral("선택된 판매내역을 삭제합니다.\r\r삭제하시겠습니까?")))
            return;
        status = records.deleteSale(selectedKey(m_panel.salesGrid()));
    } else {
        return;
    }
    // The commit's announcement has read the lists again, each keeping its row.
    if (!status)
        showFailure(status.error());
    // Focus goes back to the grid it came from; focus is not null here, because it matched one of
    // the grids.
    focus->setFocus();
}
