#pragma once

#include <QString>

// The text of a PDF as pdftotext (poppler-utils) extracts it, layout kept;
// empty when it cannot be read.
QString PdfText(const QString& path);

// Blanks between words depend on how pdftotext reads the spacing of the
// glyphs; the words themselves must be there.
QString WithoutBlanks(QString text);
