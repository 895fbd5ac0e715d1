// Files the link layer rewrites, with the write cut short: the temporary name the writer uses
// is taken (a disk that takes nothing more), or a process that ended mid-write left a partial
// temporary file behind. Either way the previous file is still whole and reads back, and the
// next write goes through.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "links/LoginRecord.h"
#include "links/Routes.h"
#include "robust/Robust.h"

using namespace robust;

namespace {

struct Rewritten {
    const char* pszName;     // the file
    const char* pszTemp;     // the writer's temporary name
    std::function<bool(const std::string& dir, int nVersion)> write;  // writes version n
    std::function<int(const std::string& dir)> read;                 // the version read back
};

std::vector<Rewritten> Files()
{
    return {
        {"loginrt.tab", "loginrt.tab.tmp",
         [](const std::string& d, int n) {
             tdLoginRec r = {};
             snprintf(r.UserName, sizeof(r.UserName), "USER%d", n);
             return SaveLoginRecord((d + "\\loginrt.tab").c_str(), &r);
         },
         [](const std::string& d) {
             tdLoginRec r = {};
             LoadLoginRecord((d + "\\loginrt.tab").c_str(), &r);
             return strncmp(r.UserName, "USER", 4) == 0 ? atoi(r.UserName + 4) : -1;
         }},
        {"routes.txt", "routes.new.tmp",
         [](const std::string& d, int n) {
             std::string src = d + "\\incoming.txt";
             WriteWholeFile(src, "3,x,ROUTE" + std::to_string(n) + "\n");
             return BackupRoutesFile((d + "\\routes.txt").c_str(), src.c_str());
         },
         [](const std::string& d) {
             std::string s = ReadWholeFile(d + "\\routes.txt");
             return s.rfind("3,x,ROUTE", 0) == 0 && s.back() == '\n' ? atoi(s.c_str() + 9) : -1;
         }},
    };
}

// A folder of its own per case, named after the file: the dot in the folder's name must not be
// taken for the file's extension (the routes backup once cut the path there).
std::string CaseDir(const std::string& name)
{
    std::string d = TempDir() + "\\cut-" + name;
    CreateDirectoryA(d.c_str(), nullptr);
    return d;
}

TEST(CutShortWrites, APreviousFileStaysWholeWhenTheNextWriteCannotFinish)
{
    for (const Rewritten& f : Files()) {
        SCOPED_TRACE(f.pszName);
        std::string d = CaseDir(f.pszName);
        ASSERT_TRUE(f.write(d, 1));
        ASSERT_EQ(1, f.read(d));
        // The temporary name cannot be written: the write fails and says so.
        std::string tmp = d + "\\" + f.pszTemp;
        ASSERT_TRUE(CreateDirectoryA(tmp.c_str(), nullptr));
        EXPECT_FALSE(f.write(d, 2));
        EXPECT_EQ(1, f.read(d));
        RemoveDirectoryA(tmp.c_str());
        // A process ended mid-write: a partial temporary file is left and the file is as before.
        WriteWholeFile(tmp, "3,x,RO");
        EXPECT_EQ(1, f.read(d));
        // The next write replaces both.
        EXPECT_TRUE(f.write(d, 3));
        EXPECT_EQ(3, f.read(d));
    }
}

} // namespace
