#include "TFrmSplash.h"

#include "common/gui/BrandPicture.h"

#include <QApplication>
#include <QDir>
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
    const BrandPicture picture{
        QSize(splashWidth, splashHeight),
        QPointF(0, splashHeight),
        QColor(0x6d, 0x3b, 0x8c),
        {{QStringLiteral("미용실 관리"), QRect(0, 70, splashWidth, 50), 34, true},
         {QStringLiteral("Hanvara 고객관리 프로그램"), QRect(0, 125, splashWidth, 24), 15},
         {footer, QRect(0, 200, splashWidth, 24), 15}}};
    return picture.draw();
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
