#pragma once

#include "TFrmItemPicker.h"

// The picker of the 크리닉 menu.
class TFrmClinic : public TFrmItemPicker
{
    Q_OBJECT

public:
    TFrmClinic(TDm& dm, qint64 customerNo, QWidget* parent = nullptr)
        : TFrmItemPicker(dm, *TreatmentMenus::byCategory(3), customerNo, parent)
    {
    }
};
