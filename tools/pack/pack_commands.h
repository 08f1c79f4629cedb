// The commands of quarnvale-pack, kept apart from main() so the tests can run them in-process:
//
//   create [-l LEVEL] [-C DIR] ARCHIVE PATH...   a folder adds every file below it, in sorted order
//   list ARCHIVE                                 unpacked size, stored size and name, tab-separated
//   extract [-C DIR] ARCHIVE [NAME...]           every entry when no name is given
//   cat ARCHIVE NAME                             the entry's bytes on out
//   verify ARCHIVE                               decodes every entry, a line per damaged one
//
// Results go to out, messages to err. The exit code is 0, or 1 when anything failed.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qv::packtool {

// args are the words after the program name.
int runPackTool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// True when an archive entry name may be written below a folder: a relative path of non-empty
// parts, none of them "." or "..", and no NUL byte.
bool isSafeEntryName(const std::string& name);

}  // namespace qv::packtool
