// TEMPORARY, test-only: the panel's ExchangeCheck until the panel's own lands; goes then.
#include "toolkit/DrawButtons.h"

void CDrawPanel::ExchangeCheck(int nId, int* pValue, bool bSave) {
    int i = IndexOf(nId);
    if (i < 0 || m_pEntries[i].nKind != DCK_CHECKBOX || !pValue) return;
    CDrawCheckBox* pBox = static_cast<CDrawCheckBox*>(m_pEntries[i].pItem);
    if (bSave) {
        *pValue = pBox->m_nValue;
        return;
    }
    if (*pValue < 0 || *pValue > 2) *pValue = 0;
    pBox->SetValue(*pValue);
}
