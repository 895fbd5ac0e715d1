// The throw-away installation directory.
#include "WinTest.h"

#include <stdio.h>

// The program's event log keeps the day's file open; a test program that writes it closes it
// before its folder goes (absent from programs that never log).
void CloseEventLogFile() __attribute__((weak));

namespace kdtest {

namespace {

// Empties the folder depth first, since RemoveDirectoryA removes only an empty directory. Failures
// are not reported: a file that cannot be deleted leaves its parent folders standing.
void RemoveTree(const std::string &dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = fd.cFileName;
      // Following "." would recurse into the same folder without end. The continue still evaluates
      // the loop condition, so the search moves on.
      if (name == "." || name == "..") continue;
      std::string full = dir + "\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(full);
      else {
        // DeleteFileA refuses a read-only file, so its attributes are reset first.
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(h, &fd));
    // The search handle must go before the folder it has open can be removed.
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}

}  // namespace

InstallDir::InstallDir() {
  char tmp[MAX_PATH], cwd[MAX_PATH];
  GetTempPathA(sizeof tmp, tmp);
  GetCurrentDirectoryA(sizeof cwd, cwd);
  previous_ = cwd;
  // Tick count and process id make the starting number, so that programs running at once seldom
  // try the same name. A taken name moves on to the next number, such as kdtest-0000001f to
  // kdtest-00000020; another error ends the loop with path_ unset.
  for (unsigned n = GetTickCount() ^ GetCurrentProcessId();; ++n) {
    char name[MAX_PATH];
    snprintf(name, sizeof name, "%skdtest-%08x", tmp, n);
    if (CreateDirectoryA(name, NULL)) {
      path_ = name;
      break;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  if (!path_.empty()) SetCurrentDirectoryA(path_.c_str());
}

InstallDir::~InstallDir() {
  // The weak symbol's address is null when no linked object defines it.
  if (CloseEventLogFile) CloseEventLogFile();
  // Windows does not remove a process's current directory, so this one is left before the tree is
  // deleted.
  SetCurrentDirectoryA(previous_.c_str());
  if (!path_.empty()) RemoveTree(path_);
}

bool InstallDir::Write(const std::string &name, const std::string &bytes) const {
  return WriteWholeFile(File(name), bytes);
}

bool InstallDir::Exists(const std::string &name) const {
  return GetFileAttributesA(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string InstallDir::Read(const std::string &name) const { return ReadWholeFile(File(name)); }

std::string InstallDir::ReadEventLogs() const {
  std::string out;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(File("*.eve").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return out;
  do out += Read(fd.cFileName);
  while (FindNextFileA(h, &fd));
  FindClose(h);
  return out;
}

// A file that cannot be opened gives the same empty string as an empty file.
std::string ReadWholeFile(const std::string &path) {
  std::string s;
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return s;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  fclose(f);
  return s;
}

bool WriteWholeFile(const std::string &path, const std::string &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write; it also flushes the
  // buffer, so a full disk may show only here.
  return fclose(f) == 0 && ok;
}

}  // namespace kdtest
