/*
 * Reads PDFs back through the pdftotext tool: either as laid-out text, or as words with their
 * boxes in millimetres and their page number. Lookups then work on the word list. Any failure of
 * the tool gives an empty result, not an error.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

QString PdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 30 s. A timeout or a nonzero exit gives an empty string.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString WithoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

QList<PdfWord> PdfWords(const QString& path)
{
    // pdftotext reports boxes in points (1/72 inch). 72 points give 25.4 mm, so one point is about
    // 0.353 mm.
    constexpr double mmPerPoint = 25.4 / 72.0;
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    // Each match is either a page tag or one whole word element, so the page count and the words
    // come in document order.
    static const QRegularExpression pattern(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    // Starts at -1 so that the first page tag makes it 0.
    int page = -1;
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble() * mmPerPoint, m.captured(2).toDouble() * mmPerPoint);
        const QPointF bottomRight(m.captured(3).toDouble() * mmPerPoint,
                                  m.captured(4).toDouble() * mmPerPoint);
        words.append({page, QRectF(topLeft, bottomRight), m.captured(5)});
    }
    return words;
}

// The pointer points into `words` and stays valid only while that list is alive and unchanged.
const PdfWord* FindPdfWord(const QList<PdfWord>& words, const QString& text)
{
    for (const PdfWord& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}
