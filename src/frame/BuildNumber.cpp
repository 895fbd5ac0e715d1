// The build number: the build date as YYMMDD.
#include "frame/AboutBox.h"
#include "frame/Frame.h"

long ComputeBuildNumber() { return BuildNumberOfDate(ProgramBuildDate()); }
