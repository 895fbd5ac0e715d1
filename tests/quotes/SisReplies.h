// The feed's master-list and section-data replies (message 117) as the field grid and
// Fundamental Quote tests build them, handed to the feed in-process.
#ifndef KD_TESTS_QUOTES_SISREPLIES_H
#define KD_TESTS_QUOTES_SISREPLIES_H

#include <string>
#include <vector>

#include "feed/Sis.h"

namespace sistest {

inline std::string U16(int v) { return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)}; }
inline std::string U32(uint32_t v) { return U16((int)(v & 0xFFFF)) + U16((int)(v >> 16)); }
inline std::string Counted16(const std::string& t) { return U16((int)t.size()) + t; }

// A master entry: kind 1 a section header (first is its name), else a field (first is its label).
struct Field {
    int id, kind, section;
    std::string first, name, desc;
};

// One list part (kind 1); a field's description is its own, or its name and " described".
inline std::string ListPart(const std::vector<Field>& fields, int nStatus = SIS_ST_LAST)
{
    std::string s(20, '\0');
    s[8] = 1;
    s[10] = (char)nStatus;
    s[12] = (char)fields.size();
    for (const Field& f : fields) {
        s += U16(f.id) + U16(0) + U16(0) + U16(f.kind) + U16(f.section) + Counted16(f.first);
        if (f.kind != 1) s += Counted16(f.name) + Counted16(f.desc.empty() ? f.name + " described" : f.desc);
    }
    return s;
}

// One symbol's values of a section (kind 3, last part).
inline std::string DataReply(int nSection, const std::string& symbol, const std::vector<std::string>& values)
{
    std::string s(32, '\0');
    s[8] = 3;
    s[10] = SIS_ST_LAST;
    s[12] = 1;
    s[20] = (char)nSection;
    s[24] = (char)values.size();
    s[28] = 1;
    s += U16((int)symbol.size() + 1) + std::string(1, '\1') + symbol;
    for (const std::string& v : values) s += Counted16(v);
    return s;
}

// The body framed as message 117 and handled by the feed; its result.
inline int Reply(const std::string& body)
{
    std::string m = U16(MSG_SIS_REPLY) + U16((int)body.size()) + body;
    return HandleSisReply(m.data());
}

} // namespace sistest

#endif
