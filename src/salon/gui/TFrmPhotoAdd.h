#pragma once

#include "customers/CustomerPhotos.h"

#include <QDialog>

class DayEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDm;

// "사진 추가": a photo of the customer from a picture file, dated and
// marked before or after the treatment. The file is typed or chosen ("찾기",
// F4) and copied into the photo folder under a name the program makes.
class TFrmPhotoAdd : public QDialog
{
    Q_OBJECT

public:
    // `photo` gives the customer, the visit and the day to start with.
    TFrmPhotoAdd(TDm& dm, const NewPhoto& photo, QWidget* parent = nullptr);

    qint64 storedPhotoNo() const { return m_storedNo; }

    DayEdit* dayEdit() const { return m_day; }
    QComboBox* kindList() const { return m_kind; }
    QLineEdit* fileEdit() const { return m_file; }
    QPushButton* findButton() const { return m_find; }
    QPushButton* okButton() const { return m_ok; }

private:
    void chooseFile();
    void btnOkClick();

    TDm& m_dm;
    NewPhoto m_photo;
    qint64 m_storedNo = 0;
    DayEdit* m_day = nullptr;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_file = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_ok = nullptr;
};
