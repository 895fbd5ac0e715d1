// A basket file NAME.bsk in either form, loaded into the basket list.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "charts/Basket.h"
#include "robust/RobustEntries.h"

namespace robust {

// Builds two seed files, one tagged and one untagged with fixed offsets, and a run that writes its
// input to disk, loads it into the shared basket list and checks that the texts end inside their
// fields.
void AddBasketFileEntries(std::vector<Entry>& v)
{
    Entry b;
    b.shape = SHAPE_BINARY;
    b.name = "file.basket";
    // The length 4 keeps the NUL after V01; from the literal alone the string would stop at 3
    // bytes and the header would start one byte early.
    std::string seed("V01\0", 4);
    BasketHeader h = {};
    strcpy(h.szName, "TWO");
    strcpy(h.szDescription, "Two of them");
    h.nStartDay = BASKET_NEW_START_DAY;
    seed.append((const char*)&h, sizeof h);
    BasketEntry en = {};
    en.cInUse = 1;
    en.fQuantity = 100;
    strcpy(en.szSymbol, "IBM");
    seed.append((const char*)&en, sizeof en);
    // 76 bytes of header and one 36-byte entry, 112 in all; the symbol lands at 84 and the zero
    // fill ends both texts.
    std::string old(76 + 36, '\0');
    memcpy(&old[21], "Old form", 8);
    old[76] = 1;
    memcpy(&old[76 + 8], "MSFT", 4);
    b.seeds = {seed, old};
    b.run = [](const std::string& in) {
        const char kFile[] = "RBASKET.bsk";
        WriteWholeFile(kFile, in);
        InitBaskets();
        int r = LoadBasket("RBASKET");
        DeleteFileA(kFile);
        std::string fault;
        int i = BasketIndex("RBASKET");
        BasketHeader* p = BasketAt(i);
        if (r != 1 || !p) {
            fault = "a readable file was not loaded";
        } else if (strnlen(p->szDescription, sizeof p->szDescription) >= sizeof p->szDescription) {
            fault = "the description ends outside its field";
        } else {
            for (int k = 0; fault.empty() && BasketEntryAt(i, k) && BasketEntryAt(i, k)->cInUse; k++)
                if (strnlen(BasketEntryAt(i, k)->szSymbol, 32) >= 32) fault = "a symbol ends outside its field";
        }
        // Faults are thrown only after this, so a failed check leaves neither the file nor the
        // list behind for the next run.
        FreeBaskets();
        if (!fault.empty()) throw std::runtime_error(fault);
        return true;
    };
    v.push_back(b);
}

} // namespace robust
