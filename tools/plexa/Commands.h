#pragma once

// The commands of the command-line host, one file each; main.cpp reads the global options,
// starts the session and hands the rest of the command line to one of them.

#include <cstdio>
#include <string>
#include <vector>

#include "host/base/Types.h"

namespace plexa {

// Each command's --help text.
extern const char* const kPluginsHelp;
extern const char* const kProbeHelp;
extern const char* const kImportHelp;
extern const char* const kShowHelp;
extern const char* const kRunHelp;
extern const char* const kActionHelp;
extern const char* const kPreferencesHelp;

// The commands; args are the words after the command's name. answered: --answers or
// --interactive was given.
int Plugins(const std::vector<std::string>& args);
int Probe(const std::vector<std::string>& files);
int Import(const std::vector<std::string>& args);
int Show(const std::vector<std::string>& args);
int Run(const std::vector<std::string>& args);
int Action(const std::vector<std::string>& args, bool answered);
int Preferences(const std::vector<std::string>& args, bool answered);

// --log-dir, empty when not given.
extern std::string gLogDir;

// A command line the command cannot take: the reason and where the options are listed; 64.
inline int UsageError(const char* command, const std::string& reason)
{
    std::fprintf(stderr, "plexa: %s: %s\n(plexa %s --help lists its options)\n", command, reason.c_str(), command);
    return 64;
}

inline std::string Hex(uint32 v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

}  // namespace plexa
