#pragma once

#include "shell/gui/ListWindow.h"

#include <QVariantMap>

class FormulaHistoryModel;
class QListWidget;
class TDm;

// "염색 처방 기록": one customer's visits, newest first, each with its colour
// formula, and the customer's photos (the main photo first, then the dated
// before and after photos). Enter opens the selected visit's formula and
// stores it for that visit; Insert adds a photo of the selected visit;
// Delete in the photo list removes a dated photo; "저장" writes the visits
// with their formulas through the export layer.
class TFrmFormulaHistory : public ListWindow
{
    Q_OBJECT

public:
    TFrmFormulaHistory(TDm& dm, qint64 customerNo, const QString& programFolder, QWidget* parent = nullptr);

    FormulaHistoryModel* visits() const { return m_visits; }
    QListWidget* photoList() const { return m_photos; }

private:
    void reload(qint64 visitNo);
    void showPhotos();
    void editFormula();
    void addPhoto();
    // Delete in the photo list: the selected dated photo, its row and file.
    void removePhoto();
    void save();
    // The visit of the grid's current row; 0 when none.
    qint64 currentVisitNo() const;

    TDm& m_dm;
    QVariantMap m_customer;
    FormulaHistoryModel* m_visits = nullptr;
    QListWidget* m_photos = nullptr;
};
