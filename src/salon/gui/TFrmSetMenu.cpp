/*
 * Builds one tab per TreatmentMenus::all() entry, each a read-only grid of number and name read
 * through TreatmentMenus::items. The buttons and the grid's keys call addClick, editClick and
 * deleteClick, which act on the page of the current tab: they ask for a name through m_askName,
 * write through TreatmentMenus, then reload the page through changed, selecting the touched item.
 * Pages are appended in the order their tabs are added, so a tab index is also the index into
 * m_pages.
 */
#include "TFrmSetMenu.h"

#include "TFrmSetMenuInput.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/GridKeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TFrmSetMenu::TFrmSetMenu(TDm& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FrmSetMenu"));
    setWindowTitle(QStringLiteral("시술 품목 구성"));
    // The default asker opens TFrmSetMenuInput and gives no name when it is cancelled;
    // setNameAsker replaces it.
    m_askName = [](QWidget* owner, const QString& caption, const QString& name) -> std::optional<QString> {
        TFrmSetMenuInput input(caption, name, owner);
        if (input.exec() != QDialog::Accepted)
            return std::nullopt;
        return input.name();
    };
    m_tabs = new QTabWidget(this);
    for (const TreatmentMenu& menu : TreatmentMenus::all())
        m_tabs->addTab(buildPage(menu), menu.tabCaption);
    m_tabs->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    resize(520, 460);
}

QWidget* TFrmSetMenu::buildPage(const TreatmentMenu& menu)
{
    auto* page = new QWidget(m_tabs);
    // The number is shown in column 0 and also kept as item data, which currentNum reads.
    Page p{menu, new QTableView(page), new QStandardItemModel(0, 2, page)};
    p.model->setHorizontalHeaderLabels({QStringLiteral("Num"), menu.columnTitle});
    p.grid->setModel(p.model);
    // Items change only through the dialogs, never by editing a cell.
    p.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    p.grid->verticalHeader()->hide();
    p.grid->horizontalHeader()->setStretchLastSection(true);
    p.grid->setColumnWidth(0, 60);
    // Insert, edit and delete keys do what the three buttons do; find and close have no action.
    GridKeys::install(p.grid,
                      {.insert = [this] { addClick(); },
                       .edit = [this] { editClick(); },
                       .remove = [this] { deleteClick(); },
                       .find = {},
                       .close = {}});

    auto* buttons = new QHBoxLayout;
    const QList<std::pair<QString, void (TFrmSetMenu::*)()>> actions{
        {QStringLiteral("추가"), &TFrmSetMenu::addClick},
        {QStringLiteral("수정"), &TFrmSetMenu::editClick},
        {QStringLiteral("삭제"), &TFrmSetMenu::deleteClick},
    };
    for (const auto& [caption, slot] : actions) {
        auto* button = new QPushButton(caption, page);
        // Not auto-default, so Enter in the grid does not press a button that last had focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    }
    auto* close = new QPushButton(QStringLiteral("닫기"), page);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(p.grid);
    // The page is in m_pages before it is filled, so reload works on the stored copy.
    m_pages.append(p);
    reload(m_pages.last());
    return page;
}

void TFrmSetMenu::reload(Page& page, qint64 currentNum)
{
    // On a read error the message is shown and the grid keeps its old rows.
    const Result<QList<MenuItem>> items = TreatmentMenus::items(m_dm.database(), page.menu);
    if (!items) {
        Dialogs::instance().error(this, items.error());
        return;
    }
    page.model->removeRows(0, page.model->rowCount());
    // Row 0 unless the wanted number is found: with numbers 3, 7, 9 and currentNum 7 the second
    // row (index 1) is selected; with -1 or a number no longer present the first is.
    int currentRow = 0;
    for (const MenuItem& item : *items) {
        if (item.num == currentNum)
            currentRow = page.model->rowCount();
        auto* num = new QStandardItem(QString::number(item.num));
        num->setData(item.num, Qt::UserRole);
        page.model->appendRow({num, new QStandardItem(item.name)});
    }
    if (page.model->rowCount() > 0)
        page.grid->setCurrentIndex(page.model->index(currentRow, 1));
}

TFrmSetMenu::Page& TFrmSetMenu::current()
{
    return m_pages[m_tabs->currentIndex()];
}

qint64 TFrmSetMenu::currentNum(const Page& page) const
{
    const int row = page.grid->currentIndex().row();
    // -1 means no row is current; edit and delete then do nothing.
    return row < 0 ? -1 : page.model->item(row, 0)->data(Qt::UserRole).toLongLong();
}

QString TFrmSetMenu::currentName(const Page& page) const
{
    const int row = page.grid->currentIndex().row();
    return row < 0 ? QString() : page.model->item(row, 1)->text();
}

void TFrmSetMenu::changed(Page& page, bool ok, const QString& error, qint64 num)
{
    // The page is reloaded even after an error, so the grid shows what the database now holds.
    if (!ok)
        Dialogs::instance().error(this, error);
    reload(page, num);
}

void TFrmSetMenu::addClick()
{
    Page& page = current();
    // A cancelled name leaves the menu untouched.
    const std::optional<QString> name = m_askName(this, page.menu.addCaption, QString());
    if (!name)
        return;
    const Result<qint64> added = TreatmentMenus::addItem(m_dm.database(), page.menu, *name);
    // A failed add passes -1, so the first row is selected.
    changed(page, added.ok(), added.error(), added.ok() ? *added : -1);
}

void TFrmSetMenu::editClick()
{
    Page& page = current();
    const qint64 num = currentNum(page);
    if (num < 0)
        return;
    const std::optional<QString> name = m_askName(this, page.menu.editCaption, currentName(page));
    if (!name)
        return;
    const Status renamed = TreatmentMenus::renameItem(m_dm.database(), page.menu, num, *name);
    // After a rename, successful or not, the same item stays selected.
    changed(page, renamed.ok(), renamed.error(), num);
}

void TFrmSetMenu::deleteClick()
{
    Page& page = current();
    const qint64 num = currentNum(page);
    if (num < 0)
        return;
    // The question is the item's name followed by the menu's own delete wording.
    if (!Dialogs::instance().askYesNo(this, currentName(page) + page.menu.deleteQuestion))
        return;
    const Status removed = TreatmentMenus::removeItem(m_dm.database(), page.menu, num);
    // Nothing to keep after a delete, so the first row is selected.
    changed(page, removed.ok(), removed.error(), -1);
}
