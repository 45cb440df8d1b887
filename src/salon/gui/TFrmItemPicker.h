#pragma once

#include "salon/TreatmentMenus.h"

#include <QDialog>

class QPushButton;
class TDm;

// The item picker of a treatment menu: one large button per item in two
// columns, then "기타". A click prepares the visit and opens the entry
// dialog; the picker closes when that dialog does, accepted only when the
// visit was stored. Esc or the cancel button closes it with nothing prepared.
class TFrmItemPicker : public QDialog
{
    Q_OBJECT

public:
    // The picker of the menu of treatment category `category` (its window
    // named after the menu's picker); nullptr for a category without a menu.
    static TFrmItemPicker* create(int category, TDm& dm, qint64 customerNo, QWidget* parent = nullptr);

    const TreatmentMenu& menu() const { return m_menu; }
    QList<QPushButton*> itemButtons() const { return m_itemButtons; } // "기타" last
    QPushButton* cancelButton() const { return m_btnCancel; }

private:
    TFrmItemPicker(TDm& dm, const TreatmentMenu& menu, qint64 customerNo, QWidget* parent);

    void addButton(int place, const QString& caption);
    void itemClicked(QPushButton* button);

    TDm& m_dm;
    TreatmentMenu m_menu;
    qint64 m_customerNo;
    QList<QPushButton*> m_itemButtons;
    QPushButton* m_btnCancel = nullptr;
};
