/*
 * No match gives index -1, clearing the choice before editable lists show the text.
 */
#include "ListText.h"

#include <QComboBox>

void SelectListText(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    list->setCurrentIndex(index);
    if (index < 0 && list->isEditable())
        list->setEditText(text);
}
