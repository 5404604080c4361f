// plexa: the command-line host. Loads the plug-ins and opens layout files as the host does.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/app/HostApp.h"
#include "host/app/ImportService.h"
#include "host/app/Session.h"
#include "host/files/StreamUtil.h"

namespace {

const char* kUsage =
    "usage: plexa [--plugins DIR] [--workspace FILE] [--locale HEX] COMMAND [ARGS]\n"
    "\n"
    "Loads every plug-in in DIR (default: the plugins folder beside this program's folder)\n"
    "and serves one command:\n"
    "  plugins         list the loaded plug-ins, their implementations and boss classes\n"
    "  probe FILE...   ask each import provider whether it can import each file\n"
    "  import FILE     open the file through the import service, as the host does\n"
    "\n"
    "Options:\n"
    "  --plugins DIR   the folder of the plug-ins (*.so with their .resources.json)\n"
    "  --workspace FILE  the workspace (preference sets) read at start and saved when\n"
    "                  changed (default: $XDG_CONFIG_HOME/plexa/workspace.plxws, else\n"
    "                  ~/.config/plexa/workspace.plxws)\n"
    "  --locale HEX    the host's locale word; its high byte 01 or FF makes imports\n"
    "                  target the front document (default 0100)\n"
    "  -h, --help      this text; 'plexa COMMAND --help' describes one command\n";

const char* kPluginsHelp =
    "usage: plexa plugins\n"
    "Prints each loaded plug-in with its ID, the implementation IDs it registered (hex)\n"
    "and the boss classes of its resources.\n";

const char* kProbeHelp =
    "usage: plexa probe FILE...\n"
    "For each file and each import provider, one line:\n"
    "  FILE: FORMAT NAMES: ANSWER\n"
    "where ANSWER is 2 when the provider can import the file and 0 when it cannot.\n";

const char* kImportHelp =
    "usage: plexa import FILE\n"
    "Opens FILE through the import service: every provider probes it and the first that\n"
    "answers 2 imports it. Exits with the import's result: 0 done, 1 failed or refused\n"
    "(also when no provider takes the file), 2 declined.\n";

std::string Hex(uint32 v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

bool WantsHelp(const std::vector<std::string>& args)
{
    for (const auto& a : args)
        if (a == "-h" || a == "--help") return true;
    return false;
}

int Plugins()
{
    IObjectModel* om = GetObjectModelInstance();
    for (const LoadedPlugin& p : HostApp::Plugins()) {
        std::printf("%s %s %s\n", p.name.c_str(), Hex(p.id.Get()).c_str(), p.libraryPath.c_str());
        std::printf("  implementations:");
        for (ImplementationID id : om->ImplementationsOf(p.id)) std::printf(" %s", Hex(id.Get()).c_str());
        std::printf("\n  classes:\n");
        for (ClassID c : om->ClassesOf(p.id)) {
            const BossClassDef* def = om->FindClass(c);
            std::printf("    %s %s\n", Hex(c.Get()).c_str(), def ? def->name.c_str() : "");
        }
    }
    return 0;
}

std::string FormatNames(IImportProvider* provider)
{
    std::string names;
    for (int32 i = 0; i < provider->CountFormats(); ++i) {
        if (i) names += ", ";
        names += provider->GetFormatName(i).GetUTF8String();
    }
    return names;
}

int Probe(const std::vector<std::string>& files)
{
    if (files.empty()) {
        std::fputs(kProbeHelp, stderr);
        return 64;
    }
    int status = 0;
    for (const auto& f : files) {
        InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(IDFile(f)));
        if (!stream) {
            std::fprintf(stderr, "plexa: %s: cannot be opened\n", f.c_str());
            status = 1;
            continue;
        }
        for (auto& a : ImportService::Probe(stream))
            std::printf("%s: %s: %d\n", f.c_str(), FormatNames(a.provider).c_str(), a.answer);
    }
    return status;
}

int Import(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs(kImportHelp, stderr);
        return 64;
    }
    IDFile file(args[0]);
    InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(file));
    if (!stream) {
        std::fprintf(stderr, "plexa: %s: cannot be opened\n", args[0].c_str());
        return 1;
    }
    bool taken = false;
    for (auto& a : ImportService::Probe(stream))
        if (a.answer == 2) taken = true;
    UIDRef document;
    int32 result = taken ? ImportService::ImportFromStream(stream, &document) : 1;
    if (!taken)
        std::fprintf(stderr, "plexa: %s: no import provider takes this file\n", args[0].c_str());
    else if (result == 1)
        std::fprintf(stderr, "plexa: %s: the import failed\n", args[0].c_str());
    else if (result == 2)
        std::fprintf(stderr, "plexa: %s: the import was declined\n", args[0].c_str());
    else if (result != 0)
        std::fprintf(stderr, "plexa: %s: the import ended with %d\n", args[0].c_str(), result);
    return result;
}

std::string DefaultWorkspaceFile()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg && *xdg ? xdg : home && *home ? std::string(home) + "/.config" : ".";
    return base + "/plexa/workspace.plxws";
}

std::string DefaultPluginDir(const char* argv0)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return (self.parent_path().parent_path() / "plugins").string();
}

}  // namespace

int main(int argc, char** argv)
{
    std::string pluginDir;
    std::string workspaceFile;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (rest.empty() && a == "--plugins" && i + 1 < argc) {
            pluginDir = argv[++i];
        } else if (rest.empty() && a == "--workspace" && i + 1 < argc) {
            workspaceFile = argv[++i];
        } else if (rest.empty() && a == "--locale" && i + 1 < argc) {
            char* end = nullptr;
            unsigned long v = std::strtoul(argv[++i], &end, 16);
            if (!end || *end || v > 0xFFFF) {
                std::fprintf(stderr, "plexa: --locale takes a 16-bit hexadecimal word\n");
                return 64;
            }
            PMLocaleId locale;
            locale.fUserInterfaceId = uint16(v);
            WLocaleSetting::SetLocale(locale);
        } else if (rest.empty() && (a == "-h" || a == "--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            rest.push_back(a);
        }
    }
    if (rest.empty()) {
        std::fputs(kUsage, stderr);
        return 64;
    }
    const std::string command = rest.front();
    std::vector<std::string> args(rest.begin() + 1, rest.end());
    const char* help = command == "plugins" ? kPluginsHelp
                       : command == "probe" ? kProbeHelp
                       : command == "import" ? kImportHelp
                                             : nullptr;
    if (!help) {
        std::fprintf(stderr, "plexa: unknown command '%s'\n\n%s", command.c_str(), kUsage);
        return 64;
    }
    if (WantsHelp(args)) {
        std::fputs(help, stdout);
        return 0;
    }

    HostApp::Startup();
    if (pluginDir.empty()) pluginDir = DefaultPluginDir(argv[0]);
    std::vector<std::string> errors;
    HostApp::LoadPluginFolder(pluginDir, &errors);
    for (const auto& e : errors) std::fprintf(stderr, "plexa: %s\n", e.c_str());
    HostApp::SetWorkspaceFile(workspaceFile.empty() ? DefaultWorkspaceFile() : workspaceFile);
    HostApp::StartSession();

    int status = 0;
    if (command == "plugins")
        status = Plugins();
    else if (command == "probe")
        status = Probe(args);
    else
        status = Import(args);
    HostApp::Shutdown();
    return status;
}
