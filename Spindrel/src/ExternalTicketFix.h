// The tag=value orders an outside program sends for an external spread ticket: one option order
// or a multi-leg order of up to five legs, read into a plain record with the answers and log
// lines the reading owes the sender. No window is needed here; the ticket side is SpreadTicket.cpp.
// Dependency rule: the C runtime and the standard library only.
#ifndef KD_SPINDREL_EXTERNALTICKETFIX_H
#define KD_SPINDREL_EXTERNALTICKETFIX_H

#include <string>
#include <vector>

enum { EXT_FIX_MAX_FIELDS = 201, EXT_FIX_MAX_LEGS = 5 };

struct ExtFixLeg {
    std::string posEffect;  // 564: 'O' or 'C' (3 characters)
    std::string symbol;     // 600 (31 characters)
    char cKind = 0;         // 608's second character: 'P', 'C' or 'S'
    bool bStock = false;    // 609 "CS" or 608 'S'
    bool bTypeSeen = false; // 608 or 609 read
    int nMonthYear = 0;     // 610: yyyymm
    int nDay = 0;           // 611
    float fStrike = 0;      // 612
    int nRatio = 0;         // 623
    int nSide = 0;          // 624: 1 buy, 2 sell
    bool bSideSeen = false, bRatioSeen = false, bMonthSeen = false, bDaySeen = false;
};

struct ExtFixOrder {
    bool bMulti = false;
    std::string account;     // 1 (15 characters)
    int nQty = 0;            // 38
    int nOrdType = 0;        // 40
    float fPrice = 0;        // 44
    std::string sender;      // 49 (31)
    int nSide = 0;           // 54
    std::string symbol;      // 55, or 600 of a multi-leg order (31)
    std::string target;      // 56
    std::string targetSub;   // 57 (31)
    int nTif = -1;           // 59
    std::string posEffect;   // 77 (3)
    std::string secType;     // 167 (31)
    std::string monthYear;   // 200 (7)
    int nPutOrCall = -1;     // 201: 0 put, else call
    float fStrike = 0;       // 202
    std::string strikeText;  // 202 (31)
    std::string day;         // 205 (3)
    int nNoLegs = 0;         // 555
    std::vector<ExtFixLeg> legs;
    bool abSeen[7] = {};     // 38, 49, 54, 55, 56, 167, 555 given
    bool bDateSeen[4] = {};  // 200, 201, 202, 205 given
    // Tags whose value is no quantity or price an order carries (letters, a quantity past 32
    // bits, a leg's ratio not above 0 or whose amount would not fit), in the order read.
    std::vector<int> badTags;

    std::string error;                  // "Missing required tag(s):\n..." when refused
    std::vector<std::string> answers;   // lines for the sender, in order
    std::vector<std::string> logs;      // lines for the event log, in order
};

// Reads the message into *p. Answers true when the order passed its checks (p->error empty);
// false when refused: p->error, p->answers and p->logs then say why (the caller shows the
// error text and answers the lines).
bool ReadExtTicketFix(const char* pszFix, bool bMulti, ExtFixOrder* p);

// The order's expiration yyyymmdd (single: tag 200's text then tag 205's day; a leg: 610 x 100
// + 611) and its month text ("JAN7" ...); false when the month is outside 1 to 12.
int ExtFixExpiration(const ExtFixOrder& o);
inline int ExtFixLegExpiration(const ExtFixLeg& l)
{
    const long long n = (long long)l.nMonthYear * 100 + l.nDay;
    return n < 0 || n > 99991231 ? -1 : (int)n;
}
bool ExtFixMonthText(int nExpiration, char* pszOut, int cch);

// The texts of the order's choices: 40 to the order type, 59 to the time in force.
const char* ExtFixOrderType(int nOrdType);
const char* ExtFixTimeInForce(int nTif);

// A side text normalised ("Buy" and "BO" give "Buy to Open" ...) and its side and open/close
// letters.
std::string ExtFixSideText(const std::string& side);
void ExtFixSideLetters(const std::string& side, char* pcSide, char* pcOpenClose);

#endif
