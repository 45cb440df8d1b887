#pragma once

#include "DownloadWindow.h"

class TDm;

// "우편번호 다운로드": fetches the postal code book into the data folder and
// replaces the rows of the book with it.
class TFrmZipcodeDownload : public DownloadWindow
{
    Q_OBJECT

public:
    explicit TFrmZipcodeDownload(TDm& dm, QWidget* parent = nullptr);
};
