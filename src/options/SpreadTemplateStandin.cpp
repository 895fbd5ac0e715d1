// Temporary: the spread templates' text readers and writer as the order pages need them,
// until the spread template services are built: the template line reader, the older spread
// ticket's order read from a template and written back.
#include "options/SpreadTicketOld.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"

namespace {

// Cuts the end first, then shifts the rest down. For "  ab \n" the length falls from 6 to 4, two
// leading blanks are counted, and three bytes move: the two letters and the zero. A text of blanks
// alone is already empty after the first loop.
void TrimTemplateText(char* psz)
{
    size_t n = strlen(psz);
    // Testing n first guards the index, and it means strchr is never asked for a zero, which it
    // would find at the end of its list.
    while (n > 0 && strchr(" \t\r\n", psz[n - 1]))
        psz[--n] = 0;
    size_t i = strspn(psz, " \t\r\n");
    if (i)
        memmove(psz, psz + i, n - i + 1);
}

} // namespace

// Keeps no state between calls. The section buffer changes only on a section line, so a caller
// passes the same buffer each time to know where it is; key and value are emptied on each call.
int ReadTemplateLine(char* pszSection, char* pszKey, char* pszValue, FILE* pFile)
{
    if (pszKey)
        pszKey[0] = 0;
    if (pszValue)
        pszValue[0] = 0;
    // Room for 287 characters, the line end and the zero, so a line of exactly that length is
    // still read whole.
    char sz[TEMPLATE_LINE_CHARS + 2];
    if (!pFile || !fgets(sz, sizeof sz, pFile))
        return 0;
    // A line longer than the reader takes goes on as the next line would: its rest is dropped.
    if (!strchr(sz, '\n') && !feof(pFile)) {
        int c;
        while ((c = fgetc(pFile)) != EOF && c != '\n') {
        }
    }
    TrimTemplateText(sz);
    if (!sz[0])
        return -1;
    if (sz[0] == '<') {
        char* pEnd = strchr(sz, '>');
        if (pEnd)
            *pEnd = 0;
        if (pszSection)
            snprintf(pszSection, TEMPLATE_SECTION_CHARS + 1, "%s", sz + 1);
        return -1;
    }
    // Only the first colon splits the line, so a value may hold colons itself. The key is not
    // trimmed again: "Root : X" gives "Root " with its blank, which matches no key name below.
    char* pColon = strchr(sz, ':');
    if (!pColon)
        return -1;
    *pColon = 0;
    if (pszKey)
        snprintf(pszKey, TEMPLATE_LINE_CHARS + 1, "%s", sz);
    // The value begins after the blank that follows the colon: fewer than two characters there
    // is no value.
    const char* pValue = pColon + 1;
    if (pszValue && strlen(pValue) >= 2) {
        snprintf(pszValue, TEMPLATE_LINE_CHARS + 1, "%s", pValue);
        TrimTemplateText(pszValue);
    }
    return 1;
}

// Fills the order without clearing it first, so a key that the file lacks leaves the caller's
// value in place. The result is 1 for any file that could be opened, whatever it held.
int ReadSpreadOrderTemplate(ZedadiDivirOrder* pOrder, const char* pszFile)
{
    if (!pOrder || !pszFile)
        return 0;
    FILE* pFile = fopen(pszFile, "r");
    if (!pFile)
        return 0;
    char szSection[TEMPLATE_SECTION_CHARS + 1] = "", szKey[TEMPLATE_LINE_CHARS + 1], szValue[TEMPLATE_LINE_CHARS + 1];
    int nLeg = -1, rc;
    while ((rc = ReadTemplateLine(szSection, szKey, szValue, pFile)) != 0) {
        if (rc != 1)
            continue;
        if (!strcmp(szSection, "Order Info")) {
            if (!strcmp(szKey, "Root"))
                snprintf(pOrder->form.szSymbol, sizeof pOrder->form.szSymbol, "%.19s", szValue);
            else if (!strcmp(szKey, "NumLegs")) {
                // atoi gives 0 for text without a number. The count is held to 0 through
                // ZD_MAX_LEGS because it bounds the leg index further down.
                int n = atoi(szValue);
                pOrder->nLegs = n < 0 ? 0 : n > ZD_MAX_LEGS ? ZD_MAX_LEGS : n;
            } else if (!strcmp(szKey, "Quantity"))
                pOrder->nQuantity = atoi(szValue);
            else if (!strcmp(szKey, "OrderType"))
                pOrder->nOrderType = !strcmp(szValue, "MKT") ? ZD_TYPE_MKT : !strcmp(szValue, "LMT-INV") ? ZD_TYPE_LMT_INV : ZD_TYPE_LMT;
            else if (!strcmp(szKey, "NetPrice"))
                pOrder->dPrice = atof(szValue);
            else if (!strcmp(szKey, "Route"))
                snprintf(pOrder->form.szRoute, sizeof pOrder->form.szRoute, "%.7s", szValue);
            else if (!strcmp(szKey, "Account"))
                snprintf(pOrder->form.szAccount, sizeof pOrder->form.szAccount, "%.15s", szValue);
            else if (!strcmp(szKey, "ComplexID"))
                snprintf(pOrder->szOrderId, sizeof pOrder->szOrderId, "%.23s", szValue);
        } else if (!strcmp(szSection, "Leg Data")) {
            if (!strcmp(szKey, "Leg")) {
                int n = atoi(szValue);
                // The limit is the count known so far, so NumLegs has to stand before the legs.
                // With three legs, "Leg: 3" selects index 2, while "Leg: 4" gives -1 and the lines
                // that follow it are skipped.
                nLeg = n >= 1 && n <= pOrder->nLegs ? n - 1 : -1;
                continue;
            }
            if (nLeg < 0)
                continue;
            ZedadiDivirLeg& l = pOrder->legs[nLeg];
            if (!strcmp(szKey, "Symbol"))
                snprintf(l.szSymbol, sizeof l.szSymbol, "%.31s", szValue);
            else if (!strcmp(szKey, "Action"))
                l.nAction = !strcmp(szValue, "Buy to Open") ? ZD_ACT_BUY_OPEN : !strcmp(szValue, "Buy to Close") ? ZD_ACT_BUY_CLOSE
                          : !strcmp(szValue, "Sell to Open") ? ZD_ACT_SELL_OPEN : ZD_ACT_SELL_CLOSE;
            else if (!strcmp(szKey, "Ratio"))
                l.nRatio = atoi(szValue);
            else if (!strcmp(szKey, "Expiration"))
                l.nExpiration = atoi(szValue);
            else if (!strcmp(szKey, "Strike"))
                l.fStrike = (float)atof(szValue);
            else if (!strcmp(szKey, "OptionType"))
                l.nOptionType = !strcmp(szValue, "CALL") ? ZD_LEG_CALL : !strcmp(szValue, "PUT") ? ZD_LEG_PUT : ZD_LEG_STOCK;
        }
    }
    fclose(pFile);
    return 1;
}

// Account is written from the argument and not from the order's form, although the reader puts it
// into the form. User and Domain are written too, but the reader above passes over them.
bool WriteSpreadOrderTemplate(const ZedadiDivirOrder* pOrder, const char* pszFile, const char* pszUser,
                              const char* pszAccount, const char* pszDomain)
{
    if (!pOrder || !pszFile || !IsBareFileName(pszFile))
        return false;
    // Both tables are indexed by the stored codes, so their order must agree with the ZD_ACT_ and
    // ZD_LEG_ values that the reader assigns. Actions count from 1, hence the empty first text.
    static const char* const kActions[] = {"", "Buy to Open", "Buy to Close", "Sell to Open", "Sell to Close"};
    static const char* const kTypes[] = {"CALL", "PUT", "CASH"};
    return WriteFileReplacing(pszFile, "w", [&](FILE* f) {
        fprintf(f, "<Order Info>\n");
        fprintf(f, "ComplexID: %s\n", pOrder->szOrderId);
        fprintf(f, "Root: %.19s\n", pOrder->form.szSymbol);
        fprintf(f, "NumLegs: %d\n", (int)pOrder->nLegs);
        fprintf(f, "Quantity: %d\n", (int)pOrder->nQuantity);
        // A type that is neither MKT nor LMT-INV is written as LMT, the same choice the reader
        // makes for unknown text.
        fprintf(f, "OrderType: %s\n", pOrder->nOrderType == ZD_TYPE_MKT ? "MKT" : pOrder->nOrderType == ZD_TYPE_LMT_INV ? "LMT-INV" : "LMT");
        fprintf(f, "NetPrice: %0.4f\n", pOrder->dPrice);
        fprintf(f, "Route: %.7s\n", pOrder->form.szRoute);
        // For a null text the line is "User: ", which the line reader trims to "User:" and returns
        // with an empty value.
        fprintf(f, "User: %.15s\n", pszUser ? pszUser : "");
        fprintf(f, "Account: %.15s\n", pszAccount ? pszAccount : "");
        fprintf(f, "Domain: %.15s\n", pszDomain ? pszDomain : "");
        for (int i = 0; i < pOrder->nLegs && i < ZD_MAX_LEGS; ++i) {
            const ZedadiDivirLeg& l = pOrder->legs[i];
            fprintf(f, "<Leg Data>\n");
            // Numbered from 1, where the reader subtracts 1 again. It stands first in its section
            // because the reader files the lines after it under the leg it selects.
            fprintf(f, "Leg: %d\n", i + 1);
            fprintf(f, "Symbol: %s\n", l.szSymbol);
            fprintf(f, "Action: %s\n", l.nAction >= 1 && l.nAction <= 4 ? kActions[l.nAction] : "");
            fprintf(f, "Ratio: %d\n", (int)l.nRatio);
            fprintf(f, "Expiration: %d\n", (int)l.nExpiration);
            fprintf(f, "Strike: %0.2f\n", (double)l.fStrike);
            fprintf(f, "OptionType: %s\n", l.nOptionType >= 0 && l.nOptionType <= 2 ? kTypes[l.nOptionType] : "");
        }
        return ferror(f) == 0;
    });
}
