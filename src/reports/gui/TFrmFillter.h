#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "조건지정": the two bounds of a range condition on one column. "적용"
// closes with OK, "취소" and Esc with Cancel; Enter moves on.
class TFrmFillter : public QDialog
{
    Q_OBJECT

public:
    // `columnCaption` goes into the title; `start` is the selected cell's text.
    TFrmFillter(const QString& columnCaption, const QString& start, QWidget* parent = nullptr);

    QString startText() const;
    QString endText() const;

    QLineEdit* edtStart() const { return m_edtStart; }
    QLineEdit* edtEnd() const { return m_edtEnd; }
    QPushButton* applyButton() const { return m_btnApply; }

private:
    QLineEdit* m_edtStart = nullptr;
    QLineEdit* m_edtEnd = nullptr;
    QPushButton* m_btnApply = nullptr;
};
