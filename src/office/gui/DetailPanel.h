#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLineEdit;

// The read-only details of a list's current row, one captioned field under
// the other; the fields take no focus.
class DetailPanel : public QWidget
{
public:
    DetailPanel(const QStringList& captions, QWidget* parent);

    // The texts in the order of the captions; missing ones are cleared.
    void setTexts(const QStringList& texts);
    QLineEdit* field(int index) const { return m_fields.at(index); }

private:
    QList<QLineEdit*> m_fields;
};
