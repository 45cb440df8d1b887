/*
 * A dialog that takes a customer photo from the camera. connectCamera picks a camera, routes it
 * into a video sink, and polls the sink with a timer to refresh the live picture. Capture scales
 * the sink's current frame into m_shown. Mouse events on the captured picture drive m_frame, the
 * crop rectangle, and showFrame redraws it over a copy of m_shown. Save stores the part of m_shown
 * inside the frame for the customer and closes the dialog. Without a camera none of the media
 * objects are created, capture does nothing, and setCapturedImage still works.
 */
#include "TFrmCapture.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/Dialogs.h"
#include "customers/CustomerPhoto.h"
#include "data/TDm.h"
#include "settings/ProgramFolders.h"
#include "settings/Settings.h"

#include <QCamera>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

const QSize liveSize(320, 240);
const QSize capturedSize(318, 238);
// The live picture is redrawn ten times a second, whatever the camera delivers.
constexpr int previewInterval = 100;

// Scaled contents stretch any camera resolution to fill the fixed box.
QLabel* pictureLabel(QSize size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(size);
    label->setScaledContents(true);
    label->setStyleSheet(QStringLiteral("background: black;"));
    return label;
}

// Read-only display of the crop size, starting at 0.
QLineEdit* sizeEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFixedWidth(44);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

TFrmCapture::TFrmCapture(TDm& dm, qint64 customerNo, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_customerNo(customerNo)
{
    setWindowTitle(QStringLiteral("사진 넣기"));
    setFixedSize(653, 329);
    m_live = pictureLabel(liveSize, this);
    m_live->setObjectName(QStringLiteral("VideoCap"));
    m_captured = pictureLabel(capturedSize, this);
    m_captured->setObjectName(QStringLiteral("Image1"));
    // Mouse presses, moves and releases on the captured picture are handled in eventFilter.
    m_captured->installEventFilter(this);

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(m_live);
    pictures->addStretch();
    pictures->addWidget(m_captured);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildToolbar());
    layout->addWidget(new QLabel(QStringLiteral("저장할 영역을 마우스로 지정하고 저장하세요."), this));
    layout->addLayout(pictures);

    // Buttons exist only once buildToolbar has run above.
    connect(m_capture, &QPushButton::clicked, this, &TFrmCapture::capture);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &TFrmCapture::save);
    connectCamera();
}

QLayout* TFrmCapture::buildToolbar()
{
    m_capture = ButtonRow::plainButton(QStringLiteral("화면 캡쳐"), this);
    m_cancel = ButtonRow::plainButton(QStringLiteral("취소"), this);
    m_save = ButtonRow::plainButton(QStringLiteral("저장"), this);
    // Stays disabled until setCapturedImage has provided a picture.
    m_save->setEnabled(false);
    m_width = sizeEdit(QStringLiteral("Edit1"), this);
    m_height = sizeEdit(QStringLiteral("Edit2"), this);
    auto* toolbar = new QHBoxLayout;
    for (QWidget* widget :
         {static_cast<QWidget*>(m_capture), static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_save)})
        toolbar->addWidget(widget);
    toolbar->addStretch();
    toolbar->addWidget(new QLabel(QStringLiteral("사진 크기"), this));
    toolbar->addWidget(m_width);
    toolbar->addWidget(new QLabel(QStringLiteral("X"), this));
    toolbar->addWidget(m_height);
    toolbar->addWidget(new QLabel(QStringLiteral("픽셀"), this));
    return toolbar;
}

TFrmCapture::~TFrmCapture()
{
    // The driver index is written only for a camera that was created and is active, so a failed
    // start leaves the stored choice alone.
    if (m_camera && m_camera->isActive()) {
        Settings(ProgramFolders::programFolder()).writeNumber(SettingsKeys::CaptureDriver, m_driver);
        m_camera->stop();
    }
}

// Examples: stored 1 of 2 drivers gives 1; stored 3 of 2, or stored -1, gives 0; no drivers gives
// -1.
int TFrmCapture::driverToConnect(int storedIndex, int driverCount)
{
    if (driverCount <= 0)
        return -1;
    return storedIndex >= 0 && storedIndex < driverCount ? storedIndex : 0;
}

void TFrmCapture::connectCamera()
{
    const QList<QCameraDevice> drivers = QMediaDevices::videoInputs();
    const int stored = Settings(ProgramFolders::programFolder()).readNumber(SettingsKeys::CaptureDriver);
    m_driver = driverToConnect(stored, int(drivers.size()));
    // With no driver, session, sink, camera and timer stay null; capture checks m_sink, and
    // showLiveFrame is never called because the timer does not exist.
    if (m_driver < 0)
        return;
    m_session = new QMediaCaptureSession(this);
    m_sink = new QVideoSink(this);
    m_camera = new QCamera(drivers.at(m_driver), this);
    m_session->setCamera(m_camera);
    m_session->setVideoSink(m_sink);
    // A camera that fails to start leaves the live picture empty; saving a
    // grabbed frame does not depend on it.
    m_camera->start();
    m_preview = new QTimer(this);
    m_preview->setInterval(previewInterval);
    connect(m_preview, &QTimer::timeout, this, &TFrmCapture::showLiveFrame);
    m_preview->start();
}

void TFrmCapture::showLiveFrame()
{
    // A null image (no frame delivered yet) leaves the previous live picture in place.
    const QImage frame = m_sink->videoFrame().toImage();
    if (!frame.isNull())
        m_live->setPixmap(QPixmap::fromImage(frame));
}

void TFrmCapture::capture()
{
    const QImage frame = m_sink ? m_sink->videoFrame().toImage() : QImage();
    if (!frame.isNull())
        setCapturedImage(frame);
}

void TFrmCapture::setCapturedImage(const QImage& image)
{
    // Stretched to capturedSize, ignoring aspect, and converted to one 32-bit format whatever the
    // camera delivers.
    m_shown = image.scaled(capturedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    // A new CropFrame drops any frame drawn on the previous picture.
    m_frame = CropFrame(capturedSize);
    showCropSize();
    showFrame();
    m_save->setEnabled(true);
}

bool TFrmCapture::eventFilter(QObject* watched, QEvent* event)
{
    // Only the captured picture is watched, and only once it holds an image.
    if (watched != m_captured || m_shown.isNull())
        return QDialog::eventFilter(watched, event);
    // The cast is used only in the three mouse cases below.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_frame.press(mouse->position().toPoint());
            showFrame();
        }
        // Mouse events on the picture are consumed even when no frame action is taken, e.g. a
        // right-button press.
        return true;
    case QEvent::MouseMove:
        if (m_frame.isDragging()) {
            m_frame.move(mouse->position().toPoint());
            showFrame();
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            m_frame.release();
            // The size edits change on release and on a new capture, not while dragging.
            showCropSize();
        }
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TFrmCapture::showFrame()
{
    // Drawn on a copy so m_shown, and the part saved from it, never contains the frame lines.
    QImage canvas = m_shown;
    if (m_frame.exists()) {
        // A light line under a dark dotted one, so the frame shows on any picture.
        const QRect outline = m_frame.outline().adjusted(0, 0, -1, -1);
        QPainter painter(&canvas);
        painter.setPen(QPen(Qt::white, 0, Qt::SolidLine));
        painter.drawRect(outline);
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.drawRect(outline);
    }
    m_captured->setPixmap(QPixmap::fromImage(canvas));
}

void TFrmCapture::showCropSize()
{
    m_width->setText(QString::number(m_frame.width()));
    m_height->setText(QString::number(m_frame.height()));
}

void TFrmCapture::save()
{
    const QRect inside = m_frame.inside();
    // Saving is ignored mid-drag or with no area chosen.
    if (m_frame.isDragging() || inside.isEmpty())
        return;
    // m_shown is at the shown size, so the frame's coordinates address its pixels directly.
    const Status stored = CustomerPhoto(m_dm.database()).storeImage(m_customerNo, m_shown.copy(inside));
    // On failure the dialog stays open with the picture and frame, so saving can be tried again.
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return;
    }
    accept();
}
