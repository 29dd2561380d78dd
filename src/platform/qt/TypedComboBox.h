#pragma once

class QComboBox;

namespace tarvik {

// Makes a combo box editable with what is typed as its text: Qt's inline
// completion from the list would turn "15" into "150"; typed text never joins
// the list either.
void MakeTypedComboBox(QComboBox* box);

}  // namespace tarvik
