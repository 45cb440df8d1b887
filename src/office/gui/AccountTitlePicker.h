#pragma once

#include "office/AccountTitle.h"

#include <QObject>
#include <optional>

class CatalogueQueryModel;
class DataGrid;
class QLineEdit;
class TDm;

// The titles grid beside a code edit: typing a code moves the grid to the
// nearest title at or after it; Enter or a double-click on a title picks
// it. `notANumberToFirst` decides what an empty or non-numeric code does:
// move to the first title (true) or leave the grid where it is.
class AccountTitlePicker : public QObject
{
    Q_OBJECT

public:
    AccountTitlePicker(TDm& dm, QLineEdit* codeEdit, bool notANumberToFirst, QWidget* parent);

    DataGrid* grid() const { return m_grid; }
    // The title of the grid's current row.
    std::optional<AccountTitle> current() const;
    // The first title with this code.
    std::optional<AccountTitle> withCode(const QString& code) const;
    // Moves the grid as typing this code does.
    void moveTo(const QString& typed);

signals:
    void picked(const AccountTitle& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AccountTitle titleAt(int row) const;

    CatalogueQueryModel* m_model;
    DataGrid* m_grid;
    bool m_notANumberToFirst;
};
