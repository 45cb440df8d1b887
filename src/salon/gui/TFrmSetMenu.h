#pragma once

#include "salon/TreatmentMenus.h"

#include <QDialog>

class QStandardItemModel;
class QTabWidget;
class QTableView;
class TDm;

// The menu editor ("시술 품목 구성"): one tab per treatment menu with its
// items and the buttons to add, rename and delete them. The item name is
// asked for in TFrmSetMenuInput, opened through `askName` so that tests can
// answer it.
class TFrmSetMenu : public QDialog
{
    Q_OBJECT

public:
    using NameAsker
        = std::function<std::optional<QString>(QWidget* parent, const QString& caption, const QString& name)>;

    explicit TFrmSetMenu(TDm& dm, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    QTableView* grid(int tab) const { return m_pages.at(tab).grid; }
    void setNameAsker(NameAsker asker) { m_askName = std::move(asker); }

    // The buttons of the current tab.
    void addClick();
    void editClick();
    void deleteClick();

private:
    struct Page
    {
        TreatmentMenu menu;
        QTableView* grid = nullptr;
        QStandardItemModel* model = nullptr;
    };
    QWidget* buildPage(const TreatmentMenu& menu);
    void reload(Page& page, qint64 currentNum = -1);
    Page& current();
    qint64 currentNum(const Page& page) const;
    QString currentName(const Page& page) const;
    void changed(Page& page, bool ok, const QString& error, qint64 currentNum);

    TDm& m_dm;
    QTabWidget* m_tabs = nullptr;
    QList<Page> m_pages;
    NameAsker m_askName;
};
