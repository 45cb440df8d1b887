#pragma once

#include "common/Result.h"

#include <QList>
#include <QRect>
#include <QSqlDatabase>
#include <QString>

// One of the six treatment menus: a table of item names, its picker and its
// tab in the menu editor.
struct TreatmentMenu
{
    QString table; // also the name of the item field
    int category; // treatment category number
    QString pickerCaption;
    QString cancelCaption; // the picker's cancel button
    QString tabCaption;
    QString columnTitle;
    QString addCaption;
    QString editCaption;
    QString deleteQuestion; // follows the item name directly
    QString pickerName; // the object name of its picker window
};

struct MenuItem
{
    qint64 num = 0;
    QString name;
};

// The menus and their items; the layout of the item pickers.
class TreatmentMenus
{
public:
    // In the order of the editor's tabs.
    static const QList<TreatmentMenu>& all();
    static const TreatmentMenu* byCategory(int category);

    // The items in order of entry.
    static Result<QList<MenuItem>> items(QSqlDatabase db, const TreatmentMenu& menu);
    static Result<qint64> addItem(QSqlDatabase db, const TreatmentMenu& menu, const QString& name);
    static Status renameItem(QSqlDatabase db, const TreatmentMenu& menu, qint64 num, const QString& name);
    static Status removeItem(QSqlDatabase db, const TreatmentMenu& menu, qint64 num);

    // A picker of n items: two columns of 200 x 40 buttons, the extra "기타"
    // button at place n.
    static int pickerHeight(int itemCount);
    static QRect pickerButtonRect(int place);
    static int pickerWidth() { return 2 * buttonWidth + 2 * margin; }

private:
    static constexpr int buttonWidth = 200;
    static constexpr int buttonHeight = 40;
    static constexpr int margin = 30;
};
