#pragma once

#include <QString>

// The text of a PDF as pdftotext (poppler-utils) extracts it, layout kept;
// empty when it could not be read.
QString PdfText(const QString& path);

// The text without any blanks: the spacing pdftotext reads between glyphs
// varies, the words themselves must be there.
QString WithoutBlanks(QString text);
