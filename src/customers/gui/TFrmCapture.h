#pragma once

#include "customers/CropFrame.h"

#include <QDialog>
#include <QImage>

class QCamera;
class QLabel;
class QLineEdit;
class QMediaCaptureSession;
class QPushButton;
class QTimer;
class QVideoSink;
class TDm;

// "사진 넣기": takes a customer's photo from the camera. The user grabs a
// frame, drags a frame over the part to keep, and saves that part as the
// customer's photo. The camera runs only while the dialog exists; the
// driver it ran with is remembered for next time.
class TFrmCapture : public QDialog
{
    Q_OBJECT

public:
    TFrmCapture(TDm& dm, qint64 customerNo, QWidget* parent = nullptr);
    ~TFrmCapture() override;

    // The driver to connect among `driverCount`: the remembered one while it
    // is there, else the first; -1 when there is none.
    static int driverToConnect(int storedIndex, int driverCount);

    // Shows a grabbed frame for cropping ("화면 캡쳐" passes the camera's
    // current frame; tests pass their own picture).
    void setCapturedImage(const QImage& image);

    QLabel* livePicture() const { return m_live; }
    QLabel* capturedPicture() const { return m_captured; }
    QPushButton* captureButton() const { return m_capture; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }
    QLineEdit* widthEdit() const { return m_width; }
    QLineEdit* heightEdit() const { return m_height; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* buildToolbar();
    void connectCamera();
    void showLiveFrame();
    void capture();
    void save();
    void showFrame();
    void showCropSize();

    TDm& m_dm;
    qint64 m_customerNo;
    QLabel* m_live = nullptr;
    QLabel* m_captured = nullptr;
    QPushButton* m_capture = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QMediaCaptureSession* m_session = nullptr;
    QVideoSink* m_sink = nullptr;
    QCamera* m_camera = nullptr;
    QTimer* m_preview = nullptr;
    int m_driver = -1;
    // The grabbed frame at the size it is shown, so that the frame's
    // corners are its pixels.
    QImage m_shown;
    CropFrame m_frame;
};
