/*
 * A frameless, always-on-top splash window. The constructor loads "pic/splash.jpg" or, if that
 * file is missing, draws the built-in picture. showThen stores a callback, centres the window and
 * shows it. The paint that follows hands the callback once to a zero-delay timer.
 */
#include "TFrmSplash.h"

#include "common/FilePath.h"
#include "common/gui/BrandPicture.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int splashWidth = 375;
constexpr int splashHeight = 250;
} // namespace

TFrmSplash::TFrmSplash(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(splashWidth, splashHeight);
    const QPixmap file(FilePath::join(programFolder, QStringLiteral("pic/splash.jpg")));
    // A missing or unreadable file gives a null pixmap, which selects the drawn picture.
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

void TFrmSplash::showThen(std::function<void()> next)
{
    m_next = std::move(next);
    // With no primary screen the window stays where it is.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Queues a paint even when the window was already visible, so the stored callback still runs.
    update();
}

void TFrmSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is scaled to the fixed 375 × 250 rectangle whatever the file's size.
    painter.drawPixmap(rect(), m_picture);
    // Start-up's next step holds up the message loop: it waits until the
    // picture has reached the screen.
    if (m_next)
        QTimer::singleShot(0, this, std::exchange(m_next, {}));
}
