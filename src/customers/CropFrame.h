#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The frame the user drags over a picture to choose the part to keep.
// While dragging the corners are where the mouse went; on release they are
// put in order, upper left first. The frame's own lines are not part of the
// picture it chooses.
class CropFrame
{
public:
    // Points are held inside an area of this size (edges included); an empty
    // size holds them nowhere.
    explicit CropFrame(QSize area = {});

    void press(QPoint point);
    void move(QPoint point);
    void release();

    bool isDragging() const { return m_dragging; }
    bool exists() const { return m_exists; }
    QPoint first() const { return m_first; }
    QPoint second() const { return m_second; }
    // Distances between the corners; 0 without a frame.
    int width() const;
    int height() const;
    // The frame's outline as drawn, its last line one pixel before the second corner.
    QRect outline() const;
    // The pixels between the frame's lines; an empty rectangle when the frame
    // is too small to have any.
    QRect inside() const;

private:
    QPoint held(QPoint point) const;

    QSize m_area;
    QPoint m_first;
    QPoint m_second;
    bool m_dragging = false;
    bool m_exists = false;
};
