#pragma once

#include "DownloadWindow.h"

// "유틸리티 다운로드": fetches the update utility into the program folder.
// It is stored, and made executable, only when it arrived whole over an
// encrypted connection; it is never started from here.
class TFrmDownload : public DownloadWindow
{
    Q_OBJECT

public:
    explicit TFrmDownload(QWidget* parent = nullptr);
};
