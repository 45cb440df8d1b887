#pragma once

#include "TFrmItemPicker.h"

// The picker of the 염색 menu.
class TFrmPaint : public TFrmItemPicker
{
    Q_OBJECT

public:
    TFrmPaint(QSqlDatabase db, qint64 customerNo, QWidget* parent = nullptr)
        : TFrmItemPicker(db, *TreatmentMenus::byCategory(2), customerNo, parent)
    {
    }
};
