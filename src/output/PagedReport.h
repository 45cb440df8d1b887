#pragma once

#include "common/Result.h"

#include <QString>

class QPagedPaintDevice;

// Anything the report layer prints: it draws itself on the pages of a paged
// device (a printer, the preview, a PDF) and has a title for the preview and
// the PDF file.
class PagedReport
{
public:
    virtual ~PagedReport() = default;

    virtual QString title() const = 0;
    // Draws every page; the result is the number of pages.
    virtual Result<int> render(QPagedPaintDevice& device) const = 0;

    // Writes the report as a PDF file, under a temporary name first; the
    // failure text is Korean and names the file.
    Status writePdf(const QString& fileName) const;
};
