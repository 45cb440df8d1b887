/*
 * Shows a greeting box without a frame that closes by itself. The constructor stacks four centred
 * labels and fixes the size at a width of at least 360 pixels. showEvent centres the box on the
 * primary screen and starts both the elapsed timer and a 100 ms ticker. Each tick works out the
 * whole seconds shown, updates the countdown and accepts once shownSeconds is reached. A click on
 * the countdown label, caught by the event filter, accepts at once.
 */
#include "TFrmCheckMessage.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QString countdownText(int seconds)
{
    return QStringLiteral("%1초후에 자동으로 사라집니다.").arg(seconds);
}

QLabel* line(const QString& text, int points, bool bold, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(points);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

TFrmCheckMessage::TFrmCheckMessage(const QString& name, const QString& moment, const QString& greeting,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("출퇴근 시간 체크"));
    setObjectName(QStringLiteral("FrmCheckMessage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(line(name + QStringLiteral(" 님"), 18, true, this, "lblName"));
    layout->addWidget(line(moment, 14, false, this, "lblTime"));
    layout->addWidget(line(greeting, 16, true, this, "lblGreeting"));
    m_lblCountdown = line(countdownText(shownSeconds), 10, false, this, "lblCountdown");
    m_lblCountdown->setCursor(Qt::PointingHandCursor);
    m_lblCountdown->installEventFilter(this);
    layout->addWidget(m_lblCountdown);
    setStyleSheet(QStringLiteral("TFrmCheckMessage { border: 2px solid #3060a0; background: white; }"));
    // expandedTo widens a short message to 360 pixels and keeps the hinted height; after this the
    // box cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    m_ticker.setInterval(100);
    connect(&m_ticker, &QTimer::timeout, this, &TFrmCheckMessage::tick);
}

void TFrmCheckMessage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // This runs after the base showEvent so rect() already has the fixed size; if there is no
    // primary screen, the position is left as it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The timers start on show, not in the constructor, so time spent before exec() is not
    // counted.
    m_shownFor.start();
    m_ticker.start();
}

void TFrmCheckMessage::tick()
{
    // Whole seconds, rounded down: at 1.9 s this is still 1. The label therefore reads 3, 2, 1,
    // and the box closes at 3 s.
    const int elapsed = int(m_shownFor.elapsed() / 1000);
    if (elapsed >= shownSeconds) {
        m_ticker.stop();
        accept();
        return;
    }
    m_lblCountdown->setText(countdownText(shownSeconds - elapsed));
}

bool TFrmCheckMessage::eventFilter(QObject* watched, QEvent* event)
{
    // The box closes on release rather than press, and the ticker stops first so no tick arrives
    // after accept().
    if (watched == m_lblCountdown && event->type() == QEvent::MouseButtonRelease) {
        m_ticker.stop();
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
