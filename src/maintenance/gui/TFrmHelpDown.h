#pragma once

#include "DownloadWindow.h"

// "도움말 다운로드": fetches the help file into the program folder.
class TFrmHelpDown : public DownloadWindow
{
    Q_OBJECT

public:
    explicit TFrmHelpDown(QWidget* parent = nullptr);
};
