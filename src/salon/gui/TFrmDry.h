#pragma once

#include "TFrmItemPicker.h"

// The picker of the 드라이 menu.
class TFrmDry : public TFrmItemPicker
{
    Q_OBJECT

public:
    TFrmDry(QSqlDatabase db, qint64 customerNo, QWidget* parent = nullptr)
        : TFrmItemPicker(db, *TreatmentMenus::byCategory(5), customerNo, parent)
    {
    }
};
