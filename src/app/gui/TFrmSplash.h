#pragma once

#include <QPixmap>
#include <QWidget>

// The borderless start-up picture, 375 x 250, centred on the screen. Shows
// "pic/splash.jpg" from the program folder when it exists, else a picture
// drawn here.
class TFrmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmSplash(const QString& programFolder, QWidget* parent = nullptr);

    // Shows the window and paints it at once, before start-up goes on.
    void showNow();
    bool usesPictureFile() const { return m_fromFile; }

    // The drawn picture; `footer` is a line at its bottom (may be empty).
    static QPixmap builtInPicture(const QString& footer = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    bool m_fromFile = false;
};
