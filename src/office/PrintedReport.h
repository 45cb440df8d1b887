#pragma once

#include "output/ReportDocument.h"

#include <QDateTime>

namespace PrintedReport {

// A report of the back office: its title, and under it the moment it was
// printed ("출력일시 : yyyy-MM-dd hh:mm:ss").
ReportDocument titled(const QString& title, const QDateTime& printedAt);

} // namespace PrintedReport
