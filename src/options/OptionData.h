// The option record the option windows hand to the drag-and-drop manager when an option is
// dragged: it begins with the symbol text, holds the strike and ends with the option type.
// Dependency rule: plain data, no includes beyond <stdint.h>.
#ifndef KD_OPTIONS_OPTIONDATA_H
#define KD_OPTIONS_OPTIONDATA_H

#include <stddef.h>
#include <stdint.h>

enum { OPTION_TYPE_CALL = 1, OPTION_TYPE_PUT = 2 };

struct tdOptionDataRec {
    char szSymbol[32];
    float fStrike;
    int32_t nType; // OPTION_TYPE_CALL or OPTION_TYPE_PUT
};
static_assert(offsetof(tdOptionDataRec, fStrike) == 32, "tdOptionDataRec.fStrike");
static_assert(offsetof(tdOptionDataRec, nType) == 36, "tdOptionDataRec.nType");
static_assert(sizeof(tdOptionDataRec) == 40, "tdOptionDataRec");

#endif
