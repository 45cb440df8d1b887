#pragma once

#include "TFrmItemPicker.h"

// The picker of the 퍼머 menu.
class TFrmPumma : public TFrmItemPicker
{
    Q_OBJECT

public:
    TFrmPumma(TDm& dm, qint64 customerNo, QWidget* parent = nullptr)
        : TFrmItemPicker(dm, *TreatmentMenus::byCategory(7), customerNo, parent)
    {
    }
};
