#pragma once

#include "state/ProgramState.h"

namespace tarvik::test {

// The spectrum frame's boxes as the operator typed them, after a first sweep
// (so that the width box counts).
inline void TypeSpectrumBoxes(ProgramState& st, const char* start, const char* step, const char* width)
{
    st.form1.cboSpectrumStart.caption = QString::fromLatin1(start);
    st.form1.cboSpectrumStep.caption = QString::fromLatin1(step);
    st.form1.cboSpectrumWidth.caption = QString::fromLatin1(width);
    st.scan.SpectrumWidth = 1;
}

}  // namespace tarvik::test
