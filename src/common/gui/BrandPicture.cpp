/*
 * Paints the picture: a gradient from topColour at the top left to a fixed pink at gradientEnd
 * fills the whole pixmap, then each line is drawn in white, centred in its box, with its own pixel
 * size and weight.
 */
#include "BrandPicture.h"

#include <QLinearGradient>
#include <QPainter>

QPixmap BrandPicture::draw() const
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(QPointF(0, 0), gradientEnd);
    background.setColorAt(0, topColour);
    background.setColorAt(1, QColor(0xd9, 0x8c, 0xb3));
    painter.fillRect(picture.rect(), background);
    painter.setPen(Qt::white);
    for (const Line& line : lines) {
        QFont font = painter.font();
        font.setPixelSize(line.pixelSize);
        font.setBold(line.bold);
        painter.setFont(font);
        painter.drawText(line.box, Qt::AlignCenter, line.text);
    }
    return picture;
}
