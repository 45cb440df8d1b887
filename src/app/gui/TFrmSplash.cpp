#include "TFrmSplash.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int splashWidth = 375;
constexpr int splashHeight = 250;
} // namespace

TFrmSplash::TFrmSplash(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(splashWidth, splashHeight);
    const QPixmap file(QDir(programFolder).filePath(QStringLiteral("pic/splash.jpg")));
    m_fromFile = !file.isNull();
    m_picture = m_fromFile ? file : builtInPicture(QStringLiteral("데이터를 준비하고 있습니다..."));
}

QPixmap TFrmSplash::builtInPicture(const QString& footer)
{
    QPixmap picture(splashWidth, splashHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, splashHeight);
    background.setColorAt(0, QColor(0x6d, 0x3b, 0x8c));
    background.setColorAt(1, QColor(0xd9, 0x8c, 0xb3));
    painter.fillRect(picture.rect(), background);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 70, splashWidth, 50), Qt::AlignCenter, QStringLiteral("미용실 관리"));
    QFont subtitle = title;
    subtitle.setPixelSize(15);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.drawText(QRect(0, 125, splashWidth, 24), Qt::AlignCenter,
                     QStringLiteral("Hanvara 고객관리 프로그램"));
    painter.drawText(QRect(0, 200, splashWidth, 24), Qt::AlignCenter, footer);
    return picture;
}

void TFrmSplash::showNow()
{
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
    QApplication::processEvents();
}

void TFrmSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
}
