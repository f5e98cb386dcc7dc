#pragma once

#include <QComboBox>
#include <QString>

// Shows a text in a selector: its item when the list holds it, otherwise the text alone (an
// editable selector whose items are not filled yet, or a text typed by the user).
inline void ShowChoice(QComboBox &box, const QString &text)
{
    const int index = box.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box.setCurrentIndex(index);
    if (box.isEditable())
        box.setEditText(text);
    else if (index < 0)
        box.setCurrentIndex(-1);
}
