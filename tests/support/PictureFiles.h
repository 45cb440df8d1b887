#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>

// A picture of one colour, and its bytes in a file format ("JPG", "BMP", "PNG").
inline QImage plainPicture(QSize size, QColor colour = QColor(200, 40, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline QByteArray encodedPicture(QSize size, const char* format, QColor colour = QColor(200, 40, 40))
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    plainPicture(size, colour).save(&buffer, format);
    return buffer.data();
}
