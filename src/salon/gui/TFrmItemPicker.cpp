/*
 * Builds a frameless picker for one treatment menu and turns a pick into a visit entry. The
 * constructor loads the menu's items, places one button per item at the rectangle TreatmentMenus
 * gives for its place, adds 기타 after them and sizes the window from the item count. A click
 * re-reads the customer, hides the picker, prepares the visit row and runs TFrmSisul, ending the
 * picker with that dialog's result.
 */
#include "TFrmItemPicker.h"

#include "TFrmSisul.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "customers/CustomerRecords.h"
#include "data/TDm.h"

#include <QPushButton>

namespace {

// Caption of the last button, which is added even when the items fail to load.
const QString other = QStringLiteral("기타");

} // namespace

TFrmItemPicker* TFrmItemPicker::create(int category, TDm& dm, qint64 customerNo, QWidget* parent)
{
    const TreatmentMenu* menu = TreatmentMenus::byCategory(category);
    return menu ? new TFrmItemPicker(dm, *menu, customerNo, parent) : nullptr;
}

TFrmItemPicker::TFrmItemPicker(TDm& dm, const TreatmentMenu& menu, qint64 customerNo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_dm(dm)
    , m_menu(menu)
    , m_customerNo(customerNo)
{
    setObjectName(menu.pickerName);
    setWindowTitle(menu.pickerCaption);
    const Result<QList<MenuItem>> items = TreatmentMenus::items(dm.database(), menu);
    if (!items)
        Dialogs::instance().error(parent, items.error());
    // A failed load shows its error and still builds the picker, with 기타 as its only item.
    const QList<MenuItem> list = items ? *items : QList<MenuItem>();
    for (int i = 0; i < list.size(); ++i)
        addButton(i, list.at(i).name);
    // 기타 takes the place right after the items, e.g. place 6 when six items fill places 0 to 5.
    addButton(list.size(), other);
    setFixedSize(TreatmentMenus::pickerWidth(), TreatmentMenus::pickerHeight(list.size()));

    m_btnCancel = new QPushButton(menu.cancelCaption, this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setAutoDefault(false);
    m_btnCancel->resize(90, 30);
    m_btnCancel->move(width() - m_btnCancel->width() - 10, height() - m_btnCancel->height() - 10);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter on an item picks it, as Space does; the arrows go from item to item.
    DialogKeys::install(this);
    // The 기타 button is always present, so first() has a button to focus.
    m_itemButtons.first()->setFocus();
}

void TFrmItemPicker::addButton(int place, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(TreatmentMenus::pickerButtonRect(place));
    QFont font = button->font();
    font.setBold(true);
    font.setPointSize(10);
    button->setFont(font);
    button->setAutoDefault(false);
    m_itemButtons.append(button);
    connect(button, &QPushButton::clicked, this, [this, button] { itemClicked(button); });
}

void TFrmItemPicker::itemClicked(QPushButton* button)
{
    // The customer is read at click time, so a customer who can no longer be found closes the
    // picker as rejected.
    const Result<QVariantMap> customer = CustomerRecords(m_dm.database()).findCustomer(m_customerNo);
    if (!customer || customer->isEmpty()) {
        Dialogs::instance().error(this,
                                  QStringLiteral("고객 자료를 찾을 수 없습니다. 고객을 다시 선택하세요."));
        reject();
        return;
    }
    hide();
    // 기타 is told apart only by being the last button, and it prepares a visit with no item name.
    const bool isOther = button == m_itemButtons.last();
    const PreparedVisit visit = VisitRecording::PrepareVisitRow(
        *customer, m_menu.category, isOther ? std::nullopt : std::optional(button->text()), isOther);
    // The entry dialog is parented to the picker's parent because the picker is hidden; done()
    // passes that dialog's exec result on as the picker's own.
    TFrmSisul dialog(m_dm, visit, m_customerNo, parentWidget());
    done(dialog.exec());
}
