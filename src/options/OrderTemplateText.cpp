// The order template file of both spread tickets: its text from the fields, and its fields from
// the file (see SpreadOrderTemplate.h for what differs between the tickets).
#include "options/SpreadOrderTemplate.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "options/SpreadTemplates.h"

// Turns the fields of a spread order into template text and reads such a file back into the
// fields. Both directions take the same OrderTemplateForm, which sets the price sign, the number
// of chamber codes and the leg limit, so a file has to be read with the form it was written with.
// The writer puts out the order section and then one section per leg; the reader goes line by line
// and uses the section name and the last Leg number to find the field to fill.
std::string OrderTemplateText(const OrderTemplateFields& f, const OrderTemplateForm& form)
{
    std::string s;
    char sz[TEMPLATE_LINE_CHARS + 64];
    auto line = [&](const char* pszKey, const std::string& value) {
        // The key and its colon are padded to 12 columns, then one blank: "Root:" is followed by
        // eight blanks, "ExecPrntQty:" by one.
        snprintf(sz, sizeof sz, "\t%-12s %s\n", (std::string(pszKey) + ":").c_str(), value.c_str());
        s += sz;
    };
    // A text line that the form leaves out when it has no text.
    auto optional = [&](const char* pszKey, const std::string& value) {
        if (!form.bOmitEmpty || !value.empty())
            line(pszKey, value);
    };
    auto number = [&](double d) {
        // Shares sz with the line lambda, which works because the result is copied into a string
        // before line writes to the buffer. 1.25 becomes "1.250000".
        snprintf(sz, sizeof sz, "%f", d);
        return std::string(sz);
    };
    s += "<Order Info>\n";
    line("ParentID", f.parentId);
    line("ComplexID", f.complexId);
    line("Root", f.root);
    line("NumLegs", std::to_string(f.nNumLegs));
    line("Quantity", std::to_string(f.nQuantity));
    optional("OrderType", f.orderType);
    // With a sign of -1 a price of 1.25 is written as -1.250000, and the reader negates it back.
    line("NetPrice", number(form.nPriceSign < 0 ? -f.dNetPrice : f.dNetPrice));
    line("Route", f.route);
    line("Expiration", f.expiration);
    line("ExecPrntQty", std::to_string(f.nExecPrntQty));
    // The line always carries the form's count of codes, with 0 for those not given: one code 7
    // under a count of 4 gives "7 0 0 0".
    std::string codes;
    for (int i = 0; i < form.nChamCodes; ++i)
        codes += (i ? " " : "") + std::to_string(i < (int)f.chamCodes.size() ? f.chamCodes[i] : 0L);
    line("ChamCodes", codes);
    line("User", f.user);
    line("Account", f.account);
    line("Domain", f.domain);
    for (size_t i = 0; i < f.legs.size(); ++i) {
        const OrderTemplateLeg& l = f.legs[i];
        s += "<Leg Data>\n";
        line("Leg", std::to_string(i + 1));
        line("Symbol", l.symbol);
        optional("Action", l.action);
        line("Ratio", std::to_string(l.nRatio));
        line("Expiration", l.expiration);
        line("Strike", number(l.dStrike));
        optional("OptionType", l.optionType);
    }
    s += '\n';
    return s;
}

namespace {

// Up to nMax numbers, each after a blank or a tab; the list ends at the first other character.
std::vector<long> ReadCodes(const char* pszValue, int nMax)
{
    std::vector<long> codes;
    const char* p = pszValue;
    while ((int)codes.size() < nMax && p && *p) {
        char* pEnd = nullptr;
        const long n = strtol(p, &pEnd, 10);
        // No digits were found, as at the end of "7 0 x", which yields 7 and 0.
        if (pEnd == p)
            break;
        codes.push_back(n);
        // Steps over one separator; strtol skips further blanks itself. Any other character ends
        // the list, so "7,8" yields only 7.
        p = *pEnd == ' ' || *pEnd == '\t' ? pEnd + 1 : nullptr;
    }
    return codes;
}

} // namespace

bool ReadOrderTemplateFields(const char* pszFile, OrderTemplateFields* pFields, const OrderTemplateForm& form)
{
    if (!pFields)
        return false;
    *pFields = OrderTemplateFields();
    // The fields are already cleared here, so a file that cannot be opened leaves them empty.
    FILE* pFile = pszFile ? fopen(pszFile, "r") : nullptr;
    if (!pFile)
        return false;
    OrderTemplateFields& f = *pFields;
    // Callers can index the first five legs even when the file has fewer; bRead tells which were
    // filled.
    f.legs.resize(SPREAD_MAX_LEGS);
    char szSection[TEMPLATE_SECTION_CHARS + 1] = "", szKey[TEMPLATE_LINE_CHARS + 1], szValue[TEMPLATE_LINE_CHARS + 1];
    // No leg is chosen until a Leg line is met, so leg keys before it are dropped.
    int nLeg = -1, rc;
    while ((rc = ReadTemplateLine(szSection, szKey, szValue, pFile)) != 0) {
        // Only a result of 1 is handled as a key and value; 0 ends the loop and other results are
        // passed over.
        if (rc != 1)
            continue;
        const std::string k = szKey, v = szValue;
        if (!strcmp(szSection, "Order Info")) {
            if (k == "ParentID") f.parentId = v;
            else if (k == "ComplexID") f.complexId = v;
            else if (k == "Root") f.root = v, f.bHasRoot = true;
            else if (k == "NumLegs") f.nNumLegs = atoi(szValue), f.bHasNumLegs = true;
            else if (k == "Quantity") f.nQuantity = atoi(szValue);
            else if (k == "OrderType") f.orderType = v;
            else if (k == "NetPrice") f.dNetPrice = form.nPriceSign < 0 ? -atof(szValue) : atof(szValue);
            else if (k == "Route") f.route = v;
            else if (k == "Expiration") f.expiration = v;
            else if (k == "ExecPrntQty") f.nExecPrntQty = atol(szValue);
            else if (k == "ChamCodes") f.chamCodes = ReadCodes(szValue, form.nChamCodes);
            else if (k == "User") f.user = v;
            else if (k == "Account") f.account = v;
            else if (k == "Domain") f.domain = v;
        } else if (!strcmp(szSection, "Leg Data")) {
            if (k == "Leg") {
                // A leg outside the ticket's legs is ignored: its keys fill nothing.
                const int n = atoi(szValue);
                // Leg 3 selects entry 2. With a limit of 5, Leg 0, Leg 6 or a value that is no
                // number gives -1.
                nLeg = n >= 1 && n <= form.nMaxLegs ? n - 1 : -1;
                // Leg 8 under the larger limit grows the list to eight entries; numbers skipped on
                // the way stay with bRead false.
                if (nLeg >= (int)f.legs.size())
                    f.legs.resize((size_t)nLeg + 1);
                continue;
            }
            if (nLeg < 0)
                continue;
            OrderTemplateLeg& l = f.legs[nLeg];
            // Set by a line after the Leg line, so a Leg line alone does not count as a leg read.
            l.bRead = true;
            if (k == "Symbol") l.symbol = v, l.bHasSymbol = true;
            else if (k == "Action") l.action = v, l.bHasAction = true;
            else if (k == "Ratio") l.nRatio = atoi(szValue);
            else if (k == "Expiration") l.expiration = v;
            else if (k == "Strike") l.dStrike = atof(szValue);
            else if (k == "OptionType") l.optionType = v, l.bHasOptionType = true;
        }
    }
    fclose(pFile);
    return true;
}
