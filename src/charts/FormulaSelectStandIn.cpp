// Temporary: the Formula Select dialog's stand-in (see FormulaSelectStandIn.h).
#include "charts/FormulaSelectStandIn.h"

#include "charts/Formula.h"

bool OpenFormulaSelect(HWND, std::string* pChoice)
{
    const UserFormulaTable::Map& m = ProgramUserFormulas().Formulas();
    if (m.empty()) return false;
    if (pChoice) *pChoice = m.begin()->first;
    return true;
}
