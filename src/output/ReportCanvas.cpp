/*
 * Draws report pages in millimetres on a paged device. begin sets the page layout and reads back
 * the printable size; each drawing call converts millimetres to device pixels using the device's
 * logical DPI. setScale puts a uniform transform on the painter that newPage applies again, and
 * width() and height() divide by that scale so callers lay out in scaled millimetres.
 */
#include "ReportCanvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>

namespace {

constexpr double mmPerInch = 25.4;

} // namespace

ReportFont ReportFont::fromPixels(double pixels, bool bold)
{
    // 96 screen pixels and 72 points per inch: 12 px becomes 9 points; never underlined.
    return {pixels * 72.0 / 96.0, bold, false};
}

QFont ReportFont::font() const
{
    QFont f(ReportCanvas::fontFamily());
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

QString ReportCanvas::fontFamily()
{
    // NanumGothic is not first: Qt's PDF writer loses its blanks (pdftotext
    // reads "예약자명단" for "예약자 명단"), NanumBarunGothic keeps them.
    static const QString family = [] {
        // Looked up once and cached: the first installed family in the order listed wins, else the
        // system's general font.
        const QStringList families = QFontDatabase::families();
        for (const char* wanted :
             {"NanumBarunGothic", "NanumGothic", "Noto Sans CJK KR", "Malgun Gothic", "Gulim"})
            if (families.contains(QLatin1String(wanted)))
                return QString::fromLatin1(wanted);
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

// At 600 dpi this is about 23.6 pixels per millimetre.
ReportCanvas::ReportCanvas(QPagedPaintDevice& device)
    : m_device(device)
    , m_pxPerMm(device.logicalDpiX() / mmPerInch)
{
}

ReportCanvas::~ReportCanvas()
{
    if (m_painter.isActive())
        m_painter.end();
}

// The same paint rectangle begin would use, computed without a device so a layout can pick its
// orientation first: A4 portrait less two 10 mm margins is 190 mm wide.
double ReportCanvas::printableWidth(const QMarginsF& marginsMm, QPageSize::PageSizeId paper,
                                    QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(paper), orientation, marginsMm, QPageLayout::Millimeter)
        .paintRect(QPageLayout::Millimeter)
        .width();
}

Status ReportCanvas::begin(const QMarginsF& marginsMm, QPageSize::PageSizeId paper,
                           QPageLayout::Orientation orientation)
{
    m_device.setPageLayout(QPageLayout(QPageSize(paper), orientation, marginsMm, QPageLayout::Millimeter));
    if (!m_painter.begin(&m_device))
        return Status::failure(QStringLiteral("인쇄를 시작하지 못했습니다."));
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    // The printable size is read back from the device's layout, not from the one requested.
    const QRectF printable = m_device.pageLayout().paintRect(QPageLayout::Millimeter);
    m_widthMm = printable.width();
    m_heightMm = printable.height();
    // Page numbers restart at 1 on each begin.
    m_page = 1;
    return Status::success();
}

bool ReportCanvas::end()
{
    return m_painter.end();
}

void ReportCanvas::setScale(double factor)
{
    m_scale = factor;
    // Replaces any earlier transform; m_scale is kept so newPage can set it again.
    m_painter.setTransform(QTransform::fromScale(factor, factor));
}

bool ReportCanvas::newPage()
{
    // Counted even when the device refuses the new page.
    ++m_page;
    if (!m_device.newPage())
        return false;
    m_painter.setTransform(QTransform::fromScale(m_scale, m_scale));
    return true;
}

QRectF ReportCanvas::toDevice(const QRectF& mm) const
{
    // No scale here; the painter's transform applies it.
    return {mm.x() * m_pxPerMm, mm.y() * m_pxPerMm, mm.width() * m_pxPerMm, mm.height() * m_pxPerMm};
}

QPointF ReportCanvas::toDevice(const QPointF& mm) const
{
    return mm * m_pxPerMm;
}

void ReportCanvas::useFont(const ReportFont& font)
{
    // The font is resolved against the device, so a point size keeps its physical size on a 600
    // dpi PDF and on a preview; the pen goes back to plain black because line() and frame() leave
    // a wider one set.
    m_painter.setFont(QFont(font.font(), &m_device));
    m_painter.setPen(Qt::black);
}

void ReportCanvas::text(const QRectF& mm, const QString& text, const ReportFont& font,
                        Qt::Alignment alignment)
{
    useFont(font);
    m_painter.drawText(toDevice(mm), int(alignment), text);
}

void ReportCanvas::elidedText(const QRectF& mm, const QString& text, const ReportFont& font,
                              Qt::Alignment alignment)
{
    useFont(font);
    const QRectF area = toDevice(mm);
    // Line breaks become spaces so the text stays on one line before it is cut to the rectangle's
    // width in device pixels.
    const QString shown = m_painter.fontMetrics().elidedText(
        QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), Qt::ElideRight, int(area.width()));
    m_painter.drawText(area, int(alignment), shown);
}

void ReportCanvas::line(const QPointF& fromMm, const QPointF& toMm, double widthMm)
{
    // The width is in millimetres, and under setScale it shrinks with everything else.
    m_painter.setPen(QPen(Qt::black, widthMm * m_pxPerMm));
    m_painter.drawLine(toDevice(fromMm), toDevice(toMm));
}

void ReportCanvas::frame(const QRectF& mm, double widthMm)
{
    m_painter.setPen(QPen(Qt::black, widthMm * m_pxPerMm));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toDevice(mm));
}

void ReportCanvas::fill(const QRectF& mm, const QColor& color)
{
    m_painter.fillRect(toDevice(mm), color);
}

double ReportCanvas::textWidth(const QString& text, const ReportFont& font) const
{
    // Divided by pixels per millimetre, giving the same unscaled millimetres the drawing calls
    // take.
    return QFontMetricsF(QFont(font.font(), &m_device), &m_device).horizontalAdvance(text) / m_pxPerMm;
}

double ReportCanvas::lineHeight(const ReportFont& font) const
{
    return QFontMetricsF(QFont(font.font(), &m_device), &m_device).height() / m_pxPerMm;
}
