#pragma once

#include <QString>

class QComboBox;
class DayEdit;
class QLineEdit;
class QWidget;

// Small pieces the counter dialogs share.
class CounterWidgets
{
public:
    // The date field of a counter dialog, named "edtGdate".
    static DayEdit* dateEdit(QWidget* parent);
    // A list that also accepts typed text, without completion.
    static QComboBox* list(QWidget* parent, const QString& objectName);
    // An amount as the grids show it: thousands separators, no decimals.
    static QString moneyText(double value);
    // Shows the amount without separators, for editing.
    static void stripSeparators(QLineEdit* edit);
    // Shows the amount with separators again when it is a number.
    static void formatMoney(QLineEdit* edit);
};
