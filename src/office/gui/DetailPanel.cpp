/*
 * Builds one read-only, unfocusable line edit per caption in a form layout and fills them by
 * position; QStringList::value gives an empty string past the end, clearing extra fields.
 */
#include "DetailPanel.h"

#include <QFormLayout>
#include <QLineEdit>

DetailPanel::DetailPanel(const QStringList& captions, QWidget* parent)
    : QWidget(parent)
{
    auto* form = new QFormLayout(this);
    for (const QString& caption : captions) {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        form->addRow(caption, edit);
        m_fields << edit;
    }
}

void DetailPanel::setTexts(const QStringList& texts)
{
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields.at(i)->setText(texts.value(i));
}
