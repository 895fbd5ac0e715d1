// The tag order message (message 2012), its key=value parser and the algorithm summary line.
#include "orders/TagOrderMsg.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/ConPort.h"
#include "links/Kdf.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoTypes.h"
#include "orders/OrderGuard.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"

namespace {

// Turns an algorithm order's key=value text into message fields, adds the binary order record
// beside them and sends both as one message; it also renders the algorithm as short display text.
// SendOrderTagMessage builds a CTagOrderMsg, whose constructor parses at once, and sends only when
// TextParsed is true. CheckTagOrderText runs the same parser without a record, so a text can be
// tested without sending. The two display functions do not use that parser: a null text makes them
// fall back on the strategy fields.
const int kTagOrderMsgType = 2012;
// The record's field: a key of the same name in the text would take its place, and the order
// would leave without its record, so the text may not use it.
const char kRecordField[] = "BigTradeRec";

} // namespace

// A constructor cannot return the parse result, so a caller must test TextParsed before using the
// message; ErrorText then gives the reason.
CTagOrderMsg::CTagOrderMsg(const char* pszText, const tdBigTradeRec* pRecord) : COrderMsg(ORDERMSG_ALGO)
{
    Build(pszText, pRecord);
}

CTagOrderMsg::CTagOrderMsg(int nKind, const char* pszText, const tdBigTradeRec* pRecord) : COrderMsg(nKind)
{
    Build(pszText, pRecord);
}

// The record is attached even after a failed parse, and pairs read before the failure stay in the
// root group, so the message can look complete when it is not. A null text counts as empty and
// parses successfully with no fields.
void CTagOrderMsg::Build(const char* pszText, const tdBigTradeRec* pRecord)
{
    m_bTextParsed = ParseKeyValues(*m_root, pszText ? pszText : "");
    if (pRecord)
        m_root->SetBlobField(kRecordField, pRecord, (int)sizeof(tdBigTradeRec), 1);
}

bool CTagOrderMsg::Fail(const char* pszMessage, size_t nOffset)
{
    m_errorText = pszMessage;
    m_errorText += std::to_string(nOffset);
    return false;
}

// Splits the text at bars and stores each pair as a text field of the group. A single bar at the
// end is accepted, but "A=1||B=2" fails at offset 4, where the empty pair starts. Offsets in the
// errors are zero-based and name the start of the pair, not the faulty character.
bool CTagOrderMsg::ParseKeyValues(COrderMsgGroup& group, const char* pszText)
{
    const char* p = pszText ? pszText : "";
    size_t nLength = strlen(p);
    size_t i = 0;
    while (i < nLength) {
        const size_t nStart = i;
        std::string key, value;
        bool bEquals = false, bQuoted = false, bJustAfterEquals = false;
        // One pair: up to the next bar outside quotes, or the end of the text.
        for (; i < nLength; ++i) {
            char c = p[i];
            // Inside quotes a bar or an equals sign is plain text, and the next quote ends the
            // quoting, even one after a backslash.
            if (bQuoted) {
                value += c;
                if (c == '"')
                    bQuoted = false;
                continue;
            }
            if (c == '|')
                break;
            // True for just the one character after the equals sign, so a quote opens quoting only
            // as the first character of a value; in K=a"b it is an ordinary character.
            bool bAfterEquals = bJustAfterEquals;
            bJustAfterEquals = false;
            if (c == '\\') {
                // The backslash and the character it makes ordinary stay in the text.
                std::string& part = bEquals ? value : key;
                part += c;
                // Taking the next character here keeps an escaped bar or equals sign from being
                // seen as a separator: K=a\|b stays one pair.
                if (i + 1 < nLength)
                    part += p[++i];
                continue;
            }
            if (c == '=') {
                if (bEquals)
                    return Fail("Value cannot contain '=' sign for key/val pair at offset ", nStart);
                bEquals = true;
                bJustAfterEquals = true;
                continue;
            }
            if (c == '"' && bAfterEquals)
                bQuoted = true;
            (bEquals ? value : key) += c;
        }
        if (bQuoted)
            return Fail("No ending '\"' found for key/val pair at offset ", nStart);
        if (key.empty() && value.empty())
            return Fail("No data found for key/val pair at offset ", nStart);
        if (!bEquals)
            return Fail("No equal sign (=) found for key/val pair at offset ", nStart);
        if (key.empty())
            return Fail("No key found for key/val pair at offset ", nStart);
        // Tested before the quotes are removed, so K= is refused while K="" passes and stores an
        // empty value.
        if (value.empty())
            return Fail("No value found for key/val pair at offset ", nStart);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        std::string bare;
        for (size_t k = 0; k < value.size(); ++k) {
            if (value[k] == '\\' && k + 1 < value.size())
                ++k;
            else if (value[k] == '\\')
                continue;
            bare += value[k];
        }
        // The reserved name is compared without regard to case, so no spelling of it gets through.
        if (strcasecmp(key.c_str(), kRecordField) == 0 || !group.SetTextField(key.c_str(), bare.c_str())) {
            std::string m = "Cannot setValue for key(" + key + ") and value(" + bare + ") at offset ";
            return Fail(m.c_str(), nStart);
        }
        if (i < nLength)
            ++i; // the bar
    }
    m_errorText.clear();
    return true;
}

// The error buffer is optional; after a good parse it receives an empty string, and a long message
// is cut to fit.
bool CheckTagOrderText(const char* pszText, char* pszError, int cchError)
{
    CTagOrderMsg m(pszText, nullptr);
    if (pszError && cchError > 0)
        snprintf(pszError, (size_t)cchError, "%s", m.ErrorText().c_str());
    return m.TextParsed();
}

// Returns 1 when the port took the message and -1 for every refusal, each of which happens before
// or at the single send call.
int SendOrderTagMessage(const tdBigTradeRec* pRecord, const char* pszText, const char* pszAccount)
{
    if (!pRecord || !pszText || !pszAccount) {
        LogEvent("SendOrderTagMessage: message %d not built: no %s", kTagOrderMsgType,
                 !pRecord ? "order record" : !pszText ? "algorithm text" : "account");
        return -1;
    }
    // The guard runs before anything is built, so a refused record never reaches the port.
    if (!OrderRecordSendAllowed("message 2012", &pRecord->Trade))
        return -1;
    CTagOrderMsg msg(pszText, pRecord);
    if (!msg.TextParsed()) {
        // A half-read text would send an order with some of its parameters missing.
        LogEvent("SendOrderTagMessage: message %d not sent: %s", kTagOrderMsgType, msg.ErrorText().c_str());
        return -1;
    }
    const int nLength = (int)msg.TextLength();
    const int nSlot = g_Kdf.FindAccountId(pszAccount);
    const int nAnswer = SendConPortMsg(kTagOrderMsgType, nLength, msg.TextChars(), nSlot);
    if (nAnswer != 1) {
        LogEvent("SendOrderTagMessage: message %d of %d bytes refused on slot %d", kTagOrderMsgType, nLength, nSlot);
        return -1;
    }
    return nAnswer;
}

namespace {

// Appends the piece when the whole still fits in cchOut - 1 characters.
bool AppendIfFits(std::string& out, const std::string& piece, int cchOut)
{
    // One character is reserved for the terminator: with cchOut 10, "A=1" plus " * B=2" makes 9
    // and just fits.
    if ((int)(out.size() + piece.size()) > cchOut - 1)
        return false;
    out += piece;
    return true;
}

// Rewrites the pairs as "key=value * key=value" for display. It stops at the first piece without
// an equals sign, which also ends a text that closes with a bar.
std::string SummaryOfText(const tdOrderExtRec& ext, const char* pszText, int cchOut)
{
    std::string out;
    const char* p = pszText;
    while (true) {
        const char* pEnd = strchr(p, '|');
        std::string pair = pEnd ? std::string(p, (size_t)(pEnd - p)) : std::string(p);
        size_t nEquals = pair.find('=');
        if (nEquals == std::string::npos)
            break;
        std::string key = pair.substr(0, nEquals), value = pair.substr(nEquals + 1);
        if (strcasecmp(key.c_str(), "Strategy") == 0) {
            char sz[16];
            // The strategy shown comes from the record's byte, not from the text: 65 prints as
            // "A", while 5 is not printable and prints as the number 5.
            if (ext.bStrategy >= 0x20 && ext.bStrategy < 0x7F)
                snprintf(sz, sizeof sz, "%c", ext.bStrategy);
            else
                snprintf(sz, sizeof sz, "%d", ext.bStrategy);
            value = sz;
        } else if (key == "Mode") {
            value = GetUrgencyName(atoi(value.c_str()));
        }
        std::string piece = (out.empty() ? "" : " * ") + key + "=" + value;
        // The result is ignored on purpose of the loop: a pair that is too long is left out whole,
        // and a shorter one after it may still be added.
        AppendIfFits(out, piece, cchOut);
        if (!pEnd)
            break;
        p = pEnd + 1;
    }
    return out;
}

} // namespace

void FormatAlgoSummary(const tdOrderExtRec* pExt, char* pszOut, int cchOut, const char* pszRoute)
{
    if (!pszOut || cchOut <= 0)
        return;
    // The zero fill also supplies the terminator for the memcpy below, which copies none;
    // AppendIfFits keeps that text to cchOut - 1 characters.
    memset(pszOut, 0, (size_t)cchOut);
    if (!pExt)
        return;
    if (pExt->pszAlgoText && *pExt->pszAlgoText) {
        std::string s = SummaryOfText(*pExt, pExt->pszAlgoText, cchOut);
        memcpy(pszOut, s.data(), s.size());
        return;
    }
    if (pExt->bStrategy == 0)
        return;
    const char* pszR = pszRoute ? pszRoute : "";
    char szName[48];
    snprintf(szName, sizeof szName, "%s", GetAlgoStrategyName(pExt->bStrategy));
    char szStart[32] = "", szEnd[32] = "", szMode[32] = "";
    if (pExt->nDurationCode != 0) {
        // Code 1 means the duration is held in nEndTime; any other nonzero code is itself the
        // duration printed.
        long nDuration = pExt->nDurationCode == 1 ? pExt->nEndTime : pExt->nDurationCode;
        snprintf(szEnd, sizeof szEnd, "Duration: %ld * ", nDuration);
    } else {
        // Times are hours times 100 plus minutes, so 1530 prints as 15:30 and 905 as 09:05.
        snprintf(szEnd, sizeof szEnd, "End: %02ld:%02ld * ", (long)(pExt->nEndTime / 100), (long)(pExt->nEndTime % 100));
    }
    if (pExt->nStartTime != 0)
        snprintf(szStart, sizeof szStart, "Start: %02ld:%02ld * ", (long)(pExt->nStartTime / 100), (long)(pExt->nStartTime % 100));
    // These two routes show a mode whatever its value; on others a zero mode is omitted.
    if (strcmp(pszR, "VASK") == 0 || strcmp(pszR, "TORV") == 0) {
        switch (pExt->bMode) {
        case ALGO_MODE_NORMAL: snprintf(szMode, sizeof szMode, "Neutral * "); break;
        case ALGO_MODE_PASSIVE: snprintf(szMode, sizeof szMode, "Passive * "); break;
        case ALGO_MODE_AGGRESSIVE: snprintf(szMode, sizeof szMode, "Aggressive * "); break;
        default: snprintf(szMode, sizeof szMode, "Mode: %d * ", pExt->bMode); break;
        }
    } else if (pExt->bMode != 0) {
        snprintf(szMode, sizeof szMode, "Mode: %d * ", pExt->bMode);
    }
    // Each optional part carries its own trailing " * ", so an omitted one leaves no stray
    // separator.
    snprintf(pszOut, (size_t)cchOut, "%s Side: %s * %s%s%s%ld%%", pszR, szName, szStart, szEnd, szMode, (long)pExt->nAlgoInt);
}

namespace {

const char kUnknownStrategy[] = "UNKNOWN";

// The layout's text for the strategy value, or "UNKNOWN".
void LookUpStrategy(const char* pszValue, char* pszOut, int cchOut)
{
    char szDisplay[64] = "";
    if (DlxValueDisplayText("STRATEGY", pszValue, szDisplay, sizeof szDisplay, nullptr, 0, false) == 1 && szDisplay[0])
        snprintf(pszOut, (size_t)cchOut, "%s", szDisplay);
    else
        snprintf(pszOut, (size_t)cchOut, "%s", kUnknownStrategy);
}

} // namespace

// Null and empty text differ: null names the strategy from the record, empty gives "UNKNOWN". The
// output stays empty when there is neither text nor record, or when the record's strategy is 0.
void GetAlgoStrategyText(const tdBigTradeRec* pRecord, char* pszOut, int cchOut, const char* pszAlgoText)
{
    if (!pszOut || cchOut <= 0)
        return;
    pszOut[0] = 0;
    if (pszAlgoText) {
        if (!*pszAlgoText) {
            snprintf(pszOut, (size_t)cchOut, "%s", kUnknownStrategy);
            return;
        }
        char szName[62] = "";
        if (GetTagValue(pszAlgoText, '|', "$STRATEGYNAME", szName, '=', (int)sizeof szName) > 0 && szName[0]) {
            snprintf(pszOut, (size_t)cchOut, "%s", szName);
            return;
        }
        char szType[64] = "";
        GetTagValue(pszAlgoText, '|', "_TYPE", szType, '=', (int)sizeof szType);
        // The type must be set before the STRATEGY lookup below; nothing here puts the previous
        // type back afterwards.
        if (!SetCurrentAlgoTypeText(szType)) {
            snprintf(pszOut, (size_t)cchOut, "%s", kUnknownStrategy);
            return;
        }
        char szStrategy[16] = "";
        if (GetTagValue(pszAlgoText, '|', "STRATEGY", szStrategy, '=', (int)sizeof szStrategy) <= 0) {
            snprintf(pszOut, (size_t)cchOut, "%s", kUnknownStrategy);
            return;
        }
        LookUpStrategy(szStrategy, pszOut, cchOut);
        return;
    }
    if (!pRecord)
        return;
    const int nCode = pRecord->bStrategy;
    char szCode[16];
    snprintf(szCode, sizeof szCode, "%i", nCode);
    // Codes go to the layout lookup unless the current type contains "VASK"; those, and code 0,
    // are settled by the switch.
    if (nCode != 0 && !strstr(CurrentAlgoTypeText(), "VASK")) {
        LookUpStrategy(szCode, pszOut, cchOut);
        return;
    }
    const unsigned f = pRecord->bAlgoTimeFlags;
    const char* pszName = nullptr;
    switch (nCode) {
    case 0: return;
    case 1: pszName = "VWAP"; break;
    // The mask 0xD0 covers bits 0x80, 0x40 and 0x10. Code 5 with flags 0x20 is therefore "TWAP",
    // with 0x10 "UNKNOWN"; code 4 ignores 0x40, and for code 2 that bit selects "TWAP".
    case 5: pszName = (f & 0xD0) ? kUnknownStrategy : "TWAP"; break;
    case 2: pszName = (f & 0x40) ? "TWAP" : GetAlgoStrategyName(nCode); break;
    case 4: pszName = (f & 0x90) ? kUnknownStrategy : GetAlgoStrategyName(nCode); break;
    case 6: pszName = (f & 0xD0) ? kUnknownStrategy : GetAlgoStrategyName(nCode); break;
    case 3: case 7: pszName = GetAlgoStrategyName(nCode); break;
    default: LookUpStrategy(szCode, pszOut, cchOut); return;
    }
    snprintf(pszOut, (size_t)cchOut, "%s", pszName);
}
