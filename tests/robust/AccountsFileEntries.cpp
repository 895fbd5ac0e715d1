// The account table's file ("Accounts.dat", written at frame close and by whoever edits the
// installation): read into the table, written back and read again. Every entry read has a name
// of 1 to 15 characters within its field, no name is read twice, and the file written reads
// back into the same names and viewed marks.
#include <string.h>

#include <windows.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "monitor/AccountTable.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::vector<std::string> TableImage()
{
    std::vector<std::string> v;
    for (int i = 0; i < AccountTableCount(); ++i) {
        const AccountEntry* e = AccountAt(i);
        v.push_back(std::string(e->name) + ((e->flags & ACCF_VIEWED) ? " 1" : " 0"));
    }
    return v;
}

} // namespace

void AddAccountsFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.accounts";
    e.seeds = {"ACC1 1\nACC2 0\nBROKER.ACC3 1\n", "NOBLANK\nMY ACC 1\r\n\nB 0", std::string(130, 'Z') + " 1\nA 1\n"};
    e.run = [](const std::string& in) {
        FreeAccountTable();
        WriteWholeFile("Accounts.dat", in);
        LoadAccountsFile();
        std::string fault;
        std::set<std::string> seen;
        for (int i = 0; i < AccountTableCount() && fault.empty(); ++i) {
            const AccountEntry* a = AccountAt(i);
            size_t n = strnlen(a->name, sizeof a->name);
            if (n == 0 || n > 15)
                fault = "an entry's name is empty or without its end";
            else if (!seen.insert(std::string(a->name, n)).second)
                fault = "one name read into two entries";
        }
        std::vector<std::string> first = TableImage();
        if (fault.empty() && !SaveAccountsFile())
            fault = "the table could not be written back";
        if (fault.empty()) {
            FreeAccountTable();
            LoadAccountsFile();
            if (TableImage() != first)
                fault = "the rewritten file reads back otherwise";
        }
        FreeAccountTable();
        DeleteFileA("Accounts.dat");
        if (!fault.empty())
            throw std::runtime_error(fault);
        return true;
    };
    v.push_back(e);
}

} // namespace robust
