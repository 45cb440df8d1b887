#pragma once

#include "TFrmItemPicker.h"

// The picker of the 컷트 menu.
class TFrmCut : public TFrmItemPicker
{
    Q_OBJECT

public:
    TFrmCut(TDm& dm, qint64 customerNo, QWidget* parent = nullptr)
        : TFrmItemPicker(dm, *TreatmentMenus::byCategory(1), customerNo, parent)
    {
    }
};
