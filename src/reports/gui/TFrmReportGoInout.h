#pragma once

#include <QtGlobal>

class QWidget;
class TDm;

// The register's "출력": the customer sheet "고객정보 및 시술내역" of one
// customer in the print preview. It has no window of its own.
class TFrmReportGoInout
{
public:
    static void preview(QWidget* parent, TDm& dm, qint64 customerNo);
};
