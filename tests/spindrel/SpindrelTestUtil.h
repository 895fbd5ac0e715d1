// Small helpers of the strategy window tests: a throw-away installation folder and whole files.
#ifndef KD_TESTS_SPINDREL_TESTUTIL_H
#define KD_TESTS_SPINDREL_TESTUTIL_H

#include <string>

#include "support/WinTest.h"

using TempFolder = kdtest::InstallDir;
inline void WriteBytes(const std::string& name, const std::string& s) { kdtest::WriteWholeFile(name, s); }
inline std::string ReadBytes(const std::string& name) { return kdtest::ReadWholeFile(name); }

#endif
