#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;
class QPushButton;
class Status;
class TDm;

// The customer's photo on the customer card, with the buttons that take it
// from a file ("사진") or the camera ("캠") and delete it ("삭제").
class CustomerPhotoBox : public QWidget
{
    Q_OBJECT

public:
    explicit CustomerPhotoBox(QWidget* parent = nullptr);

    void setDataModule(TDm& dm) { m_dm = &dm; }
    // Shows the photo a GoMast row links to; an empty row means no customer.
    void showCustomer(const QVariantMap& row);
    bool showsPhoto() const;

    QLabel* picture() const { return m_picture; }
    QPushButton* photoButton() const { return m_photo; }
    QPushButton* cameraButton() const { return m_camera; }
    QPushButton* deleteButton() const { return m_delete; }

signals:
    // The customer's `Imgpath` may have changed.
    void photoChanged();

private:
    void choosePhoto();
    void takePhoto();
    void deletePhoto();
    void showStored(const QString& imgpath);
    // Shows the photo as stored now and tells the register; a failure is
    // shown instead and leaves everything as it was.
    void afterChange(const Status& status);

    TDm* m_dm = nullptr;
    qint64 m_customerNo = -1;
    QLabel* m_picture = nullptr;
    QPushButton* m_photo = nullptr;
    QPushButton* m_camera = nullptr;
    QPushButton* m_delete = nullptr;
};
