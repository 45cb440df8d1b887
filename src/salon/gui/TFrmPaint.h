#pragma once

#include "TFrmItemPicker.h"

// The picker of the 염색 menu.
class TFrmPaint : public TFrmItemPicker
{
    Q_OBJECT

public:
    TFrmPaint(TDm& dm, qint64 customerNo, QWidget* parent = nullptr)
        : TFrmItemPicker(dm, *TreatmentMenus::byCategory(2), customerNo, parent)
    {
    }
};
