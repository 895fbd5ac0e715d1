// The Formula Select dialog's entry.
// Temporary: a stand-in until the formula dialogs are built; it shows no dialog and answers the
// first user formula.
// Dependency rule: includes <windows.h> and the C++ library only.
#ifndef KD_CHARTS_FORMULASELECTSTANDIN_H
#define KD_CHARTS_FORMULASELECTSTANDIN_H

#include <windows.h>

#include <string>

// The chosen formula's name; false when none was chosen.
bool OpenFormulaSelect(HWND hOwner, std::string* pChoice);

#endif
