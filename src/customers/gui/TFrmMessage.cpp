/*
 * Shows a frameless greeting window. It paints a fixed picture of balloons and a cake with
 * QPainter and shows the greeting's two lines in bold green beneath it. The window closes on its
 * button or on a click on the picture. greetIfDue is the entry point: it asks CheckEventGreeting
 * for today's greeting for a customer number and opens the window modally only when one is due.
 */
#include "TFrmMessage.h"

#include "common/Clock.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// All drawing coordinates below are absolute positions inside this fixed 420 by 280 picture.
constexpr int pictureWidth = 420;
constexpr int pictureHeight = 280;

// The string runs from 30 below the centre, the bottom of the 30-high balloon, down to 110. The
// balloon and a translucent highlight, offset up and left, are then painted over it.
void drawBalloon(QPainter& p, QPointF centre, const QColor& colour)
{
    p.setPen(QPen(QColor(120, 120, 120), 1));
    QPainterPath string;
    string.moveTo(centre + QPointF(0, 30));
    string.cubicTo(centre + QPointF(-10, 60), centre + QPointF(10, 80), centre + QPointF(0, 110));
    p.drawPath(string);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, 24, 30);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(centre + QPointF(-9, -12), 6, 9);
}

void drawCake(QPainter& p, const QRectF& base)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 226, 190));
    p.drawRoundedRect(base, 8, 8);
    // The top tier is 20 pixels narrower on each side and sits on the base. For a base at (140,
    // 190) that is 140 wide, the top is at (160, 140) and 100 wide.
    const QRectF top(base.left() + 20, base.top() - 50, base.width() - 40, 50);
    p.setBrush(QColor(255, 240, 245));
    p.drawRoundedRect(top, 8, 8);
    p.setBrush(QColor(236, 120, 150));
    p.drawRect(QRectF(base.left(), base.top() + 14, base.width(), 10));
    p.drawRect(QRectF(top.left(), top.top() + 12, top.width(), 8));
    for (int i = 0; i < 5; ++i) {
        // Five candles are spread over the top's width less 40. For width 100 the step is
        // (100-40)/4 = 15, so candles stand at x = 180 through 240.
        const qreal x = top.left() + 20 + i * (top.width() - 40) / 4;
        p.setBrush(QColor(120, 170, 230));
        p.drawRect(QRectF(x - 3, top.top() - 26, 6, 26));
        p.setBrush(QColor(255, 190, 40));
        p.drawEllipse(QPointF(x, top.top() - 33), 4, 7);
    }
}

QPixmap greetingPicture()
{
    QPixmap picture(pictureWidth, pictureHeight);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, pictureHeight);
    sky.setColorAt(0, QColor(255, 236, 210));
    sky.setColorAt(1, QColor(255, 250, 240));
    // The gradient fills the whole pixmap, which has no content until it is painted.
    p.fillRect(picture.rect(), sky);
    drawBalloon(p, QPointF(60, 70), QColor(240, 90, 110));
    drawBalloon(p, QPointF(110, 55), QColor(90, 160, 230));
    drawBalloon(p, QPointF(350, 65), QColor(250, 200, 60));
    drawBalloon(p, QPointF(300, 80), QColor(120, 200, 120));
    drawCake(p, QRectF(140, 190, 140, 70));
    return picture;
}

QLabel* greetingLine(const QString& text, const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    label->setPalette(palette);
    return label;
}

} // namespace

TFrmMessage::TFrmMessage(const EventGreeting& greeting, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmMessage"));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgPicture"));
    m_picture->setPixmap(greetingPicture());
    m_picture->installEventFilter(this);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlBottom"));
    panel->setAutoFillBackground(true);
    m_line1 = greetingLine(greeting.line1, "lblLine1", panel);
    m_line2 = greetingLine(greeting.line2, "lblLine2", panel);
    m_btnClose = new QPushButton(QStringLiteral("닫기"), panel);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* lines = new QVBoxLayout;
    lines->addWidget(m_line1);
    lines->addWidget(m_line2);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addLayout(lines, 1);
    panelLayout->addWidget(m_btnClose, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_picture);
    layout->addWidget(panel);
    m_btnClose->setFocus();
}

bool TFrmMessage::eventFilter(QObject* watched, QEvent* event)
{
    // Releasing a mouse button on the picture closes the window as accepted; the event is
    // consumed.
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmMessage::greetIfDue(QWidget* parent, TDm& dm, const QString& gono)
{
    const Result<std::optional<EventGreeting>> greeting
        = CheckEventGreeting(dm.database(), gono, Clock::today());
    // A failed check shows the error over the parent and shows no greeting.
    if (!greeting) {
        Dialogs::instance().error(parent, greeting.error());
        return;
    }
    // Nothing is shown when no greeting is due today.
    if (!greeting->has_value())
        return;
    TFrmMessage window(**greeting, parent);
    window.exec();
}
