// The entry points of the native fuzz build: the harness's adders whose readers need no window.
#include "FuzzEntries.h"

namespace robust {

void AddNativeEntries(std::vector<Entry>& v)
{
    AddWireCoreEntries(v);
    AddCoreFileEntries(v);
    AddFormulaEntries(v);
    AddStoreEntries(v);
    AddChartDefFileEntries(v);
    AddChartHotKeyFileEntries(v);
    AddSymbolDefaultsFileEntries(v);
}

} // namespace robust
