#pragma once

class QComboBox;
class QString;

// Makes `text` the list's choice: the item that matches it, so that Up and
// Down move on from there, or, in an editable list without such an item,
// the text itself with no item chosen.
void SelectListText(QComboBox* list, const QString& text);
