#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// The text of a PDF as pdftotext (poppler-utils) extracts it, layout kept;
// empty when it cannot be read.
QString PdfText(const QString& path);

// Blanks between words depend on how pdftotext reads the spacing of the
// glyphs; the words themselves must be there.
QString WithoutBlanks(QString text);

// A word of a PDF where it stands on its page.
struct PdfWord
{
    int page; // from 0
    QRectF box; // millimetres from the page's top left corner
    QString text;
};

// The words of a PDF with their boxes, as pdftotext -bbox reads them.
QList<PdfWord> PdfWords(const QString& path);
// The first word with this text; nullptr when there is none.
const PdfWord* FindPdfWord(const QList<PdfWord>& words, const QString& text);
