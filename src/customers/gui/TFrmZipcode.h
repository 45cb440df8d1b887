#pragma once

#include "customers/ZipcodeBook.h"
#include "shell/gui/ListWindow.h"

class CatalogueQueryModel;
class TDm;

// "우편번호 ": the postal code book in a grid, with adding (Insert), editing
// (Enter), deleting (Delete), searching by district (Space) and closing (Esc).
// The screen reads the table itself; it is not one the data module holds.
class TFrmZipcode : public ListWindow
{
    Q_OBJECT

public:
    explicit TFrmZipcode(TDm& dm, QWidget* parent = nullptr);

    void btnInputClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnFindClick();

private:
    bool hasCurrentRow() const;
    qint64 currentNum() const;
    // Reads the table again and makes the row with this counter current,
    // else the row at the given position (or the last one).
    void reload(qint64 num, int fallbackRow);
    void showError(const QString& text);

    ZipcodeBook m_book;
    CatalogueQueryModel* m_model = nullptr;
};
