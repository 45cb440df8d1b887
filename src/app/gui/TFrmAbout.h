#pragma once

#include <QDialog>

class QLabel;

// "프로그램 정보": the seller of this copy and facts about the computer.
// A click on the picture closes it.
class TFrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmAbout(const QString& programFolder, QWidget* parent = nullptr);

    QString shownText() const; // every label's text, for checks

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_picture = nullptr;
    QList<QLabel*> m_labels;
};
