// The program-wide contra account list.
#include "links/ContraAccounts.h"

#include <string.h>

#include <string>

namespace {
std::string s_list;
bool s_bHave;
} // namespace

void AddContraAccount(const char* pszName)
{
    if (!pszName)
        return;
    std::string name = pszName;
    size_t a = name.find_first_not_of(' '), b = name.find_last_not_of(' ');
    if (a == std::string::npos)
        return;
    name = name.substr(a, b - a + 1);
    if (name.find('|') != std::string::npos)
        return;
    std::string item = name + "|";
    if (("|" + s_list).find("|" + item) != std::string::npos)
        return;
    s_list += item;
    s_bHave = true;
}

const char* GetContraAccountList() { return s_bHave ? s_list.c_str() : nullptr; }

void ClearContraAccounts()
{
    s_list.clear();
    s_bHave = false;
}
