/*
 * Shows one customer's stored photo at a fixed size and offers three focusless buttons: load the
 * photo from a file, capture it with the camera dialog, or delete it. showCustomer records the
 * customer counter, with -1 meaning no customer, and loads the image named by the row's Imgpath.
 * Each button handler returns at once without a customer, makes its change through CustomerPhoto,
 * then passes the outcome to afterChange. afterChange reads the stored path again and emits
 * photoChanged, or shows the error instead. setDataModule must be called before any button is
 * used, because the handlers dereference m_dm.
 */
#include "CustomerPhotoBox.h"

#include "TFrmCapture.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/Dialogs.h"
#include "customers/CustomerPhoto.h"
#include "data/TDm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The buttons take no focus, so that the register's keys still act on the
// list the user worked in; each has an Alt key instead.
QPushButton* smallButton(const QString& name, const QString& text, const QString& hint, Qt::Key key,
                         QWidget* parent)
{
    QPushButton* button = ButtonRow::plainButton(text, parent, name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(36);
    // For example, Key_I gives Alt+I. The tooltip appends the shortcut in the platform's own
    // notation, upper-cased.
    const QKeySequence shortcut(Qt::ALT | key);
    button->setShortcut(shortcut);
    button->setToolTip(hint + QStringLiteral("\n단축키 : ")
                       + shortcut.toString(QKeySequence::NativeText).toUpper());
    return button;
}

} // namespace

CustomerPhotoBox::CustomerPhotoBox(QWidget* parent)
    : QWidget(parent)
{
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setFixedSize(110, 130);
    // The photo is stretched to 110×130 whatever its proportions.
    m_picture->setScaledContents(true);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_photo = smallButton(QStringLiteral("btnPhoto"), QStringLiteral("사진"),
                          QStringLiteral("사진 파일에서 고객 사진을 넣습니다."), Qt::Key_I, this);
    m_camera = smallButton(QStringLiteral("btnCam"), QStringLiteral("캠"),
                           QStringLiteral("카메라로 고객 사진을 찍습니다."), Qt::Key_C, this);
    m_delete = smallButton(QStringLiteral("btnPhotoDel"), QStringLiteral("삭제"),
                           QStringLiteral("고객 사진을 삭제합니다."), Qt::Key_D, this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_picture, 0, 0, 1, 3);
    layout->addWidget(m_photo, 1, 0);
    layout->addWidget(m_camera, 1, 1);
    layout->addWidget(m_delete, 1, 2);

    connect(m_photo, &QPushButton::clicked, this, &CustomerPhotoBox::choosePhoto);
    connect(m_camera, &QPushButton::clicked, this, &CustomerPhotoBox::takePhoto);
    connect(m_delete, &QPushButton::clicked, this, &CustomerPhotoBox::deletePhoto);
}

void CustomerPhotoBox::showCustomer(const QVariantMap& row)
{
    // An empty row sets -1, which makes showStored clear the picture and all three handlers do
    // nothing.
    m_customerNo = row.isEmpty() ? -1 : row.value(QStringLiteral("No")).toLongLong();
    showStored(row.value(QStringLiteral("Imgpath")).toString());
}

bool CustomerPhotoBox::showsPhoto() const
{
    // A cleared label has a null pixmap, so this is false whenever no photo could be loaded.
    return !m_picture->pixmap().isNull();
}

void CustomerPhotoBox::showStored(const QString& imgpath)
{
    // Read through QImage: a pixmap loaded by name may come from the pixmap
    // cache, which would hide a photo just overwritten under the same name.
    const QImage image = m_customerNo >= 0 ? CustomerPhoto::load(imgpath) : QImage();
    // A missing or unreadable file clears the label, so the previous customer's photo never stays
    // on screen.
    if (image.isNull())
        m_picture->clear();
    else
        m_picture->setPixmap(QPixmap::fromImage(image));
}

void CustomerPhotoBox::afterChange(const Status& status)
{
    // On failure it returns before reading again, so the shown photo stays as it was and no signal
    // is sent.
    if (!status) {
        Dialogs::instance().error(this, status.error());
        return;
    }
    // The path is read from the database again rather than taken from the old row, because the
    // change may have stored a different Imgpath.
    showStored(CustomerPhoto(m_dm->database()).imgpathOf(m_customerNo));
    emit photoChanged();
}

void CustomerPhotoBox::choosePhoto()
{
    if (m_customerNo < 0)
        return;
    // The folder is checked before the file chooser opens, so a folder failure is reported before
    // the user picks anything.
    if (const Status folder = CustomerPhoto::ensureFolder(); !folder) {
        Dialogs::instance().error(this, folder.error());
        return;
    }
    const QString file
        = Dialogs::instance().chooseOpenFile(this, QStringLiteral("사진 열기"), QString(),
                                             QStringLiteral("사진 (*.jpg *.jpeg *.bmp);;모든 파일 (*)"));
    // An empty name means the chooser was cancelled, and nothing changes.
    if (file.isEmpty())
        return;
    afterChange(CustomerPhoto(m_dm->database()).storeFile(m_customerNo, file));
}

void CustomerPhotoBox::takePhoto()
{
    if (m_customerNo < 0)
        return;
    TFrmCapture dialog(*m_dm, m_customerNo, this);
    // Acceptance goes through afterChange as a success. A cancelled capture still rereads the
    // stored photo, but does not emit photoChanged.
    if (dialog.exec() == QDialog::Accepted)
        afterChange(Status::success());
    else
        showStored(CustomerPhoto(m_dm->database()).imgpathOf(m_customerNo));
}

void CustomerPhotoBox::deletePhoto()
{
    // Without a stored file there is nothing to delete, so the question is never asked.
    if (m_customerNo < 0 || !CustomerPhoto(m_dm->database()).hasFile(m_customerNo))
        return;
    if (!Dialogs::instance().askYesNo(this, QStringLiteral("고객의 사진를 삭제합니다.\n\n삭제 할까요?")))
        return;
    afterChange(CustomerPhoto(m_dm->database()).remove(m_customerNo));
}
