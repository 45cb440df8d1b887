#pragma once

#include "TFrmItemPicker.h"

// The picker of the 코팅 menu.
class TFrmCoting : public TFrmItemPicker
{
    Q_OBJECT

public:
    TFrmCoting(TDm& dm, qint64 customerNo, QWidget* parent = nullptr)
        : TFrmItemPicker(dm, *TreatmentMenus::byCategory(4), customerNo, parent)
    {
    }
};
