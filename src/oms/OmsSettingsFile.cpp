// The OMS windows' settings files: the title and the lines, as OmsSettingsFile.h describes them.
#include "oms/OmsSettingsFile.h"

#include <ctype.h>

std::string TrimOmsText(const std::string& s)
{
    // The casts matter: isspace is undefined for a negative char, which accented letters can be.
    size_t a = 0, b = s.size();
    while (a < b && isspace((unsigned char)s[a])) ++a;
    while (b > a && isspace((unsigned char)s[b - 1])) --b;
    return s.substr(a, b - a);
}

OmsSettingsReader::OmsSettingsReader(const char* pszPath, const char* pszName)
{
    m_fp = fopen(pszPath, "rt");
    if (!m_fp) return;
    char sz[1024];
    if (!fgets(sz, sizeof sz, m_fp)) return;
    // The older title must match whole, newline included, while the key form needs only "v1.0"
    // somewhere in the line. The title is consumed here, so later reads start at the second line.
    const std::string older = std::string(pszName) + " Configuration File\n";
    if (older == sz) m_nForm = 1;
    else if (strstr(sz, "v1.0")) m_nForm = 2;
}

OmsSettingsReader::~OmsSettingsReader()
{
    if (m_fp) fclose(m_fp);
}

std::vector<std::string> OmsSettingsReader::BareValues(int nMax, bool bTrimLeft)
{
    std::vector<std::string> v;
    char sz[1024];
    // This read drops the line after the title; a file that ends there gives an empty list.
    if (!m_fp || !fgets(sz, sizeof sz, m_fp)) return v;
    while ((int)v.size() < nMax && fgets(sz, sizeof sz, m_fp)) {
        std::string s = sz;
        while (!s.empty() && isspace((unsigned char)s.back())) s.pop_back();
        v.push_back(bTrimLeft ? TrimOmsText(s) : s);
    }
    return v;
}

bool OmsSettingsReader::NextKeyLine(std::string* pKey, std::string* pValue)
{
    char line[256];
    while (m_fp && fgets(line, sizeof line, m_fp)) {
        // No newline and not at the end means the line was longer than 255 characters. The rest is
        // drained so that it cannot pass for another setting.
        if (!strchr(line, '\n') && !feof(m_fp)) {
            int c;
            while ((c = fgetc(m_fp)) != EOF && c != '\n') {}
        }
        const char* pEq = strchr(line, '=');
        if (!pEq) continue;
        const size_t n = (size_t)(pEq - line);
        // Cut at the first '=', so a value may contain more of them. The key keeps its padding,
        // which is harmless as ReadKeys searches within it.
        pKey->assign(line, n < 127 ? n : 127);
        *pValue = TrimOmsText(pEq + 1);
        return true;
    }
    return false;
}
