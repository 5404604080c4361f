/*
 * Walks the host's list of loaded plug-ins and prints for each its name, ID and library path, then
 * the implementations and boss classes that the object model lists under that ID, then the menu
 * actions that carry it. The plug-in ID is the key that joins these sources.
 */
#include "Commands.h"

#include "host/app/HostApp.h"
#include "host/app/Session.h"
#include "host/ui/Actions.h"

namespace plexa {

const char* const kPluginsHelp =
    "usage: plexa plugins\n"
    "Prints each loaded plug-in with its ID, the implementation IDs the host took from it\n"
    "(hex), the boss classes of its resources and its menu actions. An ID that two plug-ins\n"
    "register (both register the about box's view, 0x15A343) is taken from the one loaded\n"
    "first and listed under it alone.\n";

int Plugins(const std::vector<std::string>& args)
{
    if (!args.empty()) return UsageError("plugins", "takes no arguments");
    IObjectModel* om = GetObjectModelInstance();
    for (const LoadedPlugin& p : HostApp::Plugins()) {
        std::printf("%s %s %s\n", p.name.c_str(), Hex(p.id.Get()).c_str(), p.libraryPath.c_str());
        std::printf("  implementations:");
        for (ImplementationID id : om->ImplementationsOf(p.id)) std::printf(" %s", Hex(id.Get()).c_str());
        std::printf("\n  classes:\n");
        for (ClassID c : om->ClassesOf(p.id)) {
            const BossClassDef* def = om->FindClass(c);
            // A class ID without a definition in the object model is still listed, with nothing
            // after it.
            std::printf("    %s %s\n", Hex(c.Get()).c_str(), def ? def->name.c_str() : "");
        }
        // The heading waits for the first matching action, so a plug-in without actions gets no
        // empty section.
        bool any = false;
        for (const host::ui::ActionDef& a : host::ui::Actions()) {
            if (a.plugin != p.id.Get()) continue;
            if (!any) std::printf("  actions:\n");
            any = true;
            std::printf("    %s \"%s\"\n", Hex(a.id).c_str(), a.name.c_str());
        }
    }
    return 0;
}

}  // namespace plexa
