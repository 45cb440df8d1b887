#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>

// The program's own picture where no picture file is installed (start-up,
// sign-in): a purple-to-pink gradient with white lines of text.
struct BrandPicture
{
    struct Line
    {
        QString text;
        QRect box; // the line is centred in it
        int pixelSize = 14;
        bool bold = false;
    };

    QSize size;
    QPointF gradientEnd; // from the top left corner
    QColor topColour;
    QVector<Line> lines;

    QPixmap draw() const;
};
