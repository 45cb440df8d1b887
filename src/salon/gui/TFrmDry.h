#pragma once

#include "TFrmItemPicker.h"

// The picker of the 드라이 menu.
class TFrmDry : public TFrmItemPicker
{
    Q_OBJECT

public:
    TFrmDry(TDm& dm, qint64 customerNo, QWidget* parent = nullptr)
        : TFrmItemPicker(dm, *TreatmentMenus::byCategory(5), customerNo, parent)
    {
    }
};
