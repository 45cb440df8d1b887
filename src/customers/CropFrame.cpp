/*
 * Tracks a rectangle dragged out by a press, any number of moves and a release. Press pins both
 * corners to the held point and starts a drag. Move shifts only the second corner and marks the
 * frame as existing. Release sorts the corners. The size and rectangle queries read the two
 * corners directly, so they also work during a drag.
 */
#include "CropFrame.h"

#include <algorithm>
#include <cstdlib>

namespace {

QPoint upperLeftOf(QPoint a, QPoint b)
{
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y())};
}

QPoint lowerRightOf(QPoint a, QPoint b)
{
    return {std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

} // namespace

CropFrame::CropFrame(QSize area)
    : m_area(area)
{
}

QPoint CropFrame::held(QPoint point) const
{
    if (m_area.isEmpty())
        return point;
    // Example: in a 100×50 area, (120, -3) is held at (100, 0).
    return {std::clamp(point.x(), 0, m_area.width()), std::clamp(point.y(), 0, m_area.height())};
}

void CropFrame::press(QPoint point)
{
    m_first = m_second = held(point);
    m_exists = false;
    m_dragging = true;
}

void CropFrame::move(QPoint point)
{
    if (!m_dragging)
        return;
    m_second = held(point);
    m_exists = true;
}

void CropFrame::release()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    if (!m_exists)
        return;
    const QPoint upperLeft = upperLeftOf(m_first, m_second);
    m_second = lowerRightOf(m_first, m_second);
    m_first = upperLeft;
}

int CropFrame::width() const
{
    return m_exists ? std::abs(m_second.x() - m_first.x()) : 0;
}

int CropFrame::height() const
{
    return m_exists ? std::abs(m_second.y() - m_first.y()) : 0;
}

QRect CropFrame::outline() const
{
    if (!m_exists)
        return {};
    return {upperLeftOf(m_first, m_second), QSize(width(), height())};
}

QRect CropFrame::inside() const
{
    const QRect frame = outline();
    // An outline 2 pixels wide has no pixel between its lines. Example: a 10×6 outline at (0, 0)
    // gives an 8×4 inside at (1, 1).
    if (frame.width() <= 2 || frame.height() <= 2)
        return {};
    return frame.adjusted(1, 1, -1, -1);
}
