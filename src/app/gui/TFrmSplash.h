#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

// The borderless start-up picture, 375 x 250, centred on the screen. Shows
// "pic/splash.jpg" from the program folder when it exists, else a picture
// drawn here.
class TFrmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmSplash(const QString& programFolder, QWidget* parent = nullptr);

    // Shows the window and, once it has been painted, calls `next` from the
    // message loop: start-up goes on with the picture on the screen.
    void showThen(std::function<void()> next);
    bool usesPictureFile() const { return m_fromFile; }

    // The drawn picture; `footer` is a line at its bottom (may be empty).
    static QPixmap builtInPicture(const QString& footer = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    bool m_fromFile = false;
    std::function<void()> m_next;
};
