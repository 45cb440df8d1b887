#pragma once

#include "ExportKind.h"
#include "common/Result.h"

class ExportSource;

// Writes a grid to a file of one of the export kinds. The file is written
// under a temporary name beside the target and renamed only when complete,
// so a failure (a folder that cannot be written, a full disk) leaves no
// half-written file under the chosen name and an older file intact.
class GridExport
{
public:
    // `fileName` is used as given (apply ExportKinds::fileNameFor first).
    // The failure text is Korean and names the file.
    static Status write(const ExportSource& source, const QString& fileName, ExportKind kind);
};
