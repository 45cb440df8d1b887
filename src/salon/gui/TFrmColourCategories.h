#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QPushButton;
class TDm;

// "염색 처방 구분": which treatment categories carry a colour formula in
// "시술". 염색 always does; the others are marked here (Space marks, Enter
// moves on, F9 or "확인" stores).
class TFrmColourCategories : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmColourCategories(TDm& dm, QWidget* parent = nullptr);

    // By category number, 1 to 10.
    QCheckBox* box(int category) const { return m_boxes.value(category - 1); }
    QPushButton* okButton() const { return m_btnOk; }

private:
    void btnOkClick();

    TDm& m_dm;
    QList<QCheckBox*> m_boxes;
    QPushButton* m_btnOk = nullptr;
};
