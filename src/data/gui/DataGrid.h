#pragma once

#include <QTableView>

class CatalogueQueryModel;

// A read-only grid over a catalogue table: whole rows selected, columns that
// the user may move and resize, only the fields that have a caption shown.
// Tab leaves the grid; the arrow keys move inside it.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setCatalogueModel(CatalogueQueryModel* model);
    CatalogueQueryModel* catalogueModel() const { return m_model; }

    // Makes `row` current (keeping the current column, or the next shown
    // one when it is hidden) and scrolls it into
    // the middle of the view, also right after the model was read again.
    void goToRow(int row);

    // The current row's value of a field; invalid when there is no row.
    QVariant currentValue(const QString& fieldName) const;

    void doItemsLayout() override;

signals:
    // The current row changed (also to no row: -1).
    void currentRowChanged(int row);

private:
    void showCaptionedColumns();
    // The column itself when it is shown, else the first shown one.
    int shownColumn(int column) const;

    CatalogueQueryModel* m_model = nullptr;
    qint64 m_keyBeforeReset = -1;
    int m_columnBeforeReset = 0;
    // The rows changed since the last layout: the scroll range is old.
    bool m_layoutStale = true;
};
