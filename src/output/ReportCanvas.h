#pragma once

#include "common/Result.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QRectF>

class QPagedPaintDevice;

// The font of a report item. Sizes are in points; the sizes that report
// templates give in screen pixels convert with fromPixels().
struct ReportFont
{
    double points = 9;
    bool bold = false;
    bool underline = false;

    static ReportFont fromPixels(double pixels, bool bold = false);
    QFont font() const;
};

// Drawing on the pages of a paged device (a printer, a preview, a PDF) in
// millimetres from the top left corner of the printable area, that is
// inside the page margins. A4 portrait unless told otherwise.
class ReportCanvas
{
public:
    // The family every report text is drawn with (a Hangul font).
    static QString fontFamily();

    explicit ReportCanvas(QPagedPaintDevice& device);
    ~ReportCanvas();
    ReportCanvas(const ReportCanvas&) = delete;
    ReportCanvas& operator=(const ReportCanvas&) = delete;

    // Sets up the pages and starts painting; fails when the device refuses
    // (a printer that is not ready, a PDF that cannot be written).
    Status begin(const QMarginsF& marginsMm = QMarginsF(10, 10, 10, 10),
                 QPageSize::PageSizeId paper = QPageSize::A4,
                 QPageLayout::Orientation orientation = QPageLayout::Portrait);
    // Draws everything from now on `factor` times its size (below 1: smaller,
    // so that more fits on a page); width() and height() grow to match.
    void setScale(double factor);
    // The printable width of a paper in an orientation, before begin().
    static double printableWidth(const QMarginsF& marginsMm, QPageSize::PageSizeId paper,
                                 QPageLayout::Orientation orientation);
    // Ends painting; false when the device reports a failure.
    bool end();

    // The printable area in millimetres (of the scaled drawing).
    double width() const { return m_widthMm / m_scale; }
    double height() const { return m_heightMm / m_scale; }
    int pageNumber() const { return m_page; }
    // Starts the next page; false when the device refuses.
    bool newPage();

    void text(const QRectF& mm, const QString& text, const ReportFont& font,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // Text cut with "…" to the width of the rectangle.
    void elidedText(const QRectF& mm, const QString& text, const ReportFont& font,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    void line(const QPointF& fromMm, const QPointF& toMm, double widthMm = 0.2);
    void frame(const QRectF& mm, double widthMm = 0.2);
    void fill(const QRectF& mm, const QColor& color);

    double textWidth(const QString& text, const ReportFont& font) const;
    double lineHeight(const ReportFont& font) const;

private:
    QRectF toDevice(const QRectF& mm) const;
    QPointF toDevice(const QPointF& mm) const;
    void useFont(const ReportFont& font);

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    double m_pxPerMm = 1;
    double m_widthMm = 0;
    double m_heightMm = 0;
    double m_scale = 1;
    int m_page = 0;
};
