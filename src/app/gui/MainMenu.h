#pragma once

#include <QList>
#include <QString>

class TFrmCustomer;

// The main menu: each entry runs a command of the command table, or one of
// the window's own; an entry whose command nobody registered stays disabled.
// An entry without caption is a separator.
struct MenuEntry
{
    QString caption;
    QString command;
    void (TFrmCustomer::*own)() = nullptr;
};

struct MenuSection
{
    QString title;
    QList<MenuEntry> entries;
};

// The sections of the main window's menu bar, in order.
QList<MenuSection> mainMenu();
