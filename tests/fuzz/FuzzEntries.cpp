// The entry points of the native fuzz build: the harness's adders whose readers need no window.
// Those whose records hold pointers only in the 32-bit build (KD_FUZZ_POINTER_RECORDS).
#include "FuzzEntries.h"

namespace robust {

void AddNativeEntries(std::vector<Entry>& v)
{
#ifdef KD_FUZZ_POINTER_RECORDS
    AddWireCoreEntries(v);
    AddCoreFileEntries(v);
    AddLinkFileEntries(v);
    AddFileEntries(v);
    AddOtMenuFileEntries(v);
    AddRouteListFileEntries(v);
    AddFillAlertFileEntries(v);
    AddStoreEntries(v);
    AddChartDefFileEntries(v);
    AddChartHotKeyFileEntries(v);
    AddSpreadTicketFileEntries(v);
    AddBatchDayFileEntries(v);
    AddRfqFileEntries(v);
#endif
    AddFormulaEntries(v);
    AddSymbolDefaultsFileEntries(v);
    AddSpindrelLayoutEntries(v);
    AddOptionPageFileEntries(v);
    AddKdOptionTextEntries(v);
    AddBookDepthEntries(v);
    AddExternalTicketFixEntries(v);
    AddOrderGuardEntries(v);
}

} // namespace robust
