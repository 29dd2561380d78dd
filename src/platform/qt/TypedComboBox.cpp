#include "platform/qt/TypedComboBox.h"

#include <QComboBox>

namespace tarvik {

void MakeTypedComboBox(QComboBox* box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Making a box editable gives it a completer; none completes here.
    box->setCompleter(nullptr);
}

}  // namespace tarvik
