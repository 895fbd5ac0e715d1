// The OMS windows' settings files ("OActive.oms", "OStage.oms"), read and written by one reader
// and one writer that each window drives with its own table of keys.
//
// The file: a title line "<Name> Configuration File v1.0", then one line a setting,
// "Key = value", the keys padded to one column (an optional group, such as the staging window's
// alert lines, to a column of its own). Keys are found by content, in any order; the first key of
// the table that a line's key part contains takes the value. The older form's title has no
// "v1.0": a line that is skipped, then bare values in a fixed order that each window reads itself.
// Dependency rule: the C and C++ libraries only; no window or table header.
#ifndef KD_OMS_OMSSETTINGSFILE_H
#define KD_OMS_OMSSETTINGSFILE_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

// What both OMS windows keep in their files beside their own splits and switches.
struct OmsWindowSettings {
    std::string face = "Arial";
    int nFontHeight = 15;
    int x = 0, y = 0, cx = 0, cy = 0;
    bool bShowMenu = false;
    int nLinkGroup = 0;          // the letter's code, 0 none
    bool bMultiWarn = false;
};

// The text without its leading and trailing white space.
std::string TrimOmsText(const std::string& s);

// One key of a settings file and the field it fills.
template <class T> struct OmsSettingKey {
    enum Kind { kText, kNumber, kFlag, kFlagIfOne };
    const char* pszKey = "";
    Kind kind = kNumber;
    std::string T::*pText = nullptr;
    size_t nMaxText = 0;         // a text read is cut to this length
    int T::*pNumber = nullptr;
    bool T::*pFlag = nullptr;    // kFlag: any number but 0; kFlagIfOne: a value starting "1"
    bool T::*pGroup = nullptr;   // an optional group's switch: its keys are written only when it is
                                 // set, and reading one of them sets it

    static OmsSettingKey Text(const char* psz, std::string T::*p, size_t nMax)
    {
        OmsSettingKey k;
        k.pszKey = psz;
        k.kind = kText;
        k.pText = p;
        k.nMaxText = nMax;
        return k;
    }
    static OmsSettingKey Number(const char* psz, int T::*p)
    {
        OmsSettingKey k;
        k.pszKey = psz;
        k.kind = kNumber;
        k.pNumber = p;
        return k;
    }
    static OmsSettingKey Flag(const char* psz, bool T::*p, Kind kind = kFlag)
    {
        OmsSettingKey k;
        k.pszKey = psz;
        k.kind = kind;
        k.pFlag = p;
        return k;
    }
    OmsSettingKey InGroup(bool T::*p) const
    {
        OmsSettingKey k = *this;
        k.pGroup = p;
        return k;
    }
};

// The keys both windows' files open with (the font and the placement) and the three they write
// after their own (the menu, the link group and the multi-selection warning).
template <class T> std::vector<OmsSettingKey<T>> OmsPlacementKeys()
{
    using K = OmsSettingKey<T>;
    return {K::Text("Font Family", &T::face, 31), K::Number("Font Height", &T::nFontHeight),
            K::Number("Window X Position", &T::x), K::Number("Window Y Position", &T::y),
            K::Number("Window Width", &T::cx),    K::Number("Window Height", &T::cy)};
}
template <class T> std::vector<OmsSettingKey<T>> OmsSwitchKeys()
{
    using K = OmsSettingKey<T>;
    return {K::Flag("Show Menu", &T::bShowMenu), K::Number("Link Group", &T::nLinkGroup),
            K::Flag("Enable Multi-Select", &T::bMultiWarn)};
}

// A window's whole list: the font and placement, the window's own keys, the three switches,
// then the keys it writes after them.
template <class T>
std::vector<OmsSettingKey<T>> OmsWindowKeys(const std::vector<OmsSettingKey<T>>& own,
                                            const std::vector<OmsSettingKey<T>>& after = {})
{
    std::vector<OmsSettingKey<T>> keys = OmsPlacementKeys<T>();
    keys.insert(keys.end(), own.begin(), own.end());
    const std::vector<OmsSettingKey<T>> switches = OmsSwitchKeys<T>();
    keys.insert(keys.end(), switches.begin(), switches.end());
    keys.insert(keys.end(), after.begin(), after.end());
    return keys;
}

// The file's text: the title, then each key whose group is on, padded to its group's column
// (the group's longest key and one space).
template <class T>
std::string FormatOmsSettings(const char* pszName, const std::vector<OmsSettingKey<T>>& keys, const T& s)
{
    std::string out = std::string(pszName) + " Configuration File v1.0\n";
    for (const OmsSettingKey<T>& k : keys) {
        if (k.pGroup && !(s.*k.pGroup)) continue;
        size_t nColumn = 0;
        for (const OmsSettingKey<T>& o : keys)
            if (o.pGroup == k.pGroup && strlen(o.pszKey) + 1 > nColumn) nColumn = strlen(o.pszKey) + 1;
        std::string line = k.pszKey;
        line.resize(nColumn, ' ');
        line += "= ";
        if (k.kind == OmsSettingKey<T>::kText) line += s.*k.pText;
        else if (k.kind == OmsSettingKey<T>::kNumber) line += std::to_string(s.*k.pNumber);
        else line += (s.*k.pFlag) ? "1" : "0";
        out += line + "\n";
    }
    return out;
}

// A settings file opened for reading, its title read: Form() 2 the key form, 1 the older
// bare-value form, 0 neither (or no file).
class OmsSettingsReader {
public:
    explicit OmsSettingsReader(const char* pszPath, const char* pszName);
    ~OmsSettingsReader();
    OmsSettingsReader(const OmsSettingsReader&) = delete;
    OmsSettingsReader& operator=(const OmsSettingsReader&) = delete;
    int Form() const { return m_nForm; }
    // The older form: the line after the title skipped, then up to nMax lines, each without its
    // trailing white space (and its leading white space too when bTrimLeft).
    std::vector<std::string> BareValues(int nMax, bool bTrimLeft);
    // The key form's next "key = value" line (a line without '=' is passed over; the rest of a
    // line longer than the reader's line is not a line of its own). False at the end.
    bool NextKeyLine(std::string* pKey, std::string* pValue);
    // Every key line into s; a line with an empty value is passed over when bSkipEmpty.
    template <class T> void ReadKeys(const std::vector<OmsSettingKey<T>>& keys, bool bSkipEmpty, T* s)
    {
        std::string key, value;
        while (NextKeyLine(&key, &value)) {
            if (bSkipEmpty && value.empty()) continue;
            for (const OmsSettingKey<T>& k : keys) {
                if (key.find(k.pszKey) == std::string::npos) continue;
                if (k.kind == OmsSettingKey<T>::kText) s->*k.pText = value.substr(0, k.nMaxText);
                else if (k.kind == OmsSettingKey<T>::kNumber) s->*k.pNumber = atoi(value.c_str());
                else if (k.kind == OmsSettingKey<T>::kFlag) s->*k.pFlag = atoi(value.c_str()) != 0;
                else s->*k.pFlag = !value.empty() && value[0] == '1';
                if (k.pGroup) s->*k.pGroup = true;
                break;
            }
        }
    }

private:
    FILE* m_fp = nullptr;
    int m_nForm = 0;
};

#endif
