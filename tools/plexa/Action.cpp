/*
 * Runs one menu action from the command line and deals with the dialogs it opens. The ID is parsed
 * and looked up before anything is performed, so a malformed or undeclared one ends with 64 and no
 * side effect. When the user gave no answers, a dialog handler is pushed before the action runs,
 * because a dialog may need its answer while PerformAction has not yet returned. Dialogs still
 * open afterwards are described on standard output and then answered.
 */
#include "Commands.h"

#include <algorithm>
#include <cstdlib>

#include "host/app/Session.h"
#include "host/objmodel/HostIDs.h"
#include "host/ui/Actions.h"
#include "host/ui/DialogDriver.h"

namespace plexa {

const char* const kActionHelp =
    "usage: plexa action ID\n"
    "Performs the menu action ID (hexadecimal, as 'plexa plugins' lists it) as the menu\n"
    "would: the plug-in's action component does it, and the dialogs it opens are answered\n"
    "like any other (--answers, --interactive, else by default). Without --answers and\n"
    "--interactive, a dialog that it leaves open (the about box) is first shown on standard\n"
    "output with the lines it draws, and a dialog with a Cancel button (the Preferences\n"
    "dialog) is shown and cancelled, as 'plexa preferences' does: nothing changes. Exits 0\n"
    "when the action was performed, 1 when its component cannot be made, 64 for an ID no\n"
    "plug-in declares.\n";

int Action(const std::vector<std::string>& args, bool answered)
{
    std::string text = args.size() == 1 ? args[0] : std::string();
    // The prefix goes before the length check, so "0x" with eight digits still passes. A bare "0x"
    // is kept and parses to 0, which is refused below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = text.substr(2);
    char* end = nullptr;
    // Eight hexadecimal digits are the most a 32-bit ID can have. Empty or longer text leaves end
    // null and id 0. For "12G" strtoul stops at the G, so *end is not zero and the text is
    // refused.
    const unsigned long id = text.empty() || text.size() > 8 ? 0 : std::strtoul(text.c_str(), &end, 16);
    if (!id || !end || *end) {
        return UsageError("action",
                          args.size() != 1 ? "takes one action ID" : "the action ID is not a hexadecimal number");
    }
    if (!host::ui::FindAction(uint32(id))) {
        std::fprintf(stderr, "plexa: no plug-in has the action %s\n", Hex(uint32(id)).c_str());
        return 64;
    }
    // Unanswered, a dialog with a Cancel button that the action opens (the Preferences
    // dialog) is shown and cancelled, as 'plexa preferences' does: nothing changes.
    if (!answered)
        host::DialogDriver::Push([](host::DialogView& d) {
            const std::vector<WidgetID> widgets = d.VisibleWidgets();
            if (std::find(widgets.begin(), widgets.end(), host::kCancelButton_WidgetID) == widgets.end()) {
                host::DialogDriver::Accept(d);
                // Without a button to press, the dialog can outlast Accept; its close box then
                // ends it.
                if (d.IsOpen()) {
                    std::fprintf(stderr, "plexa: dialog %u: closed (default; it has no button)\n", d.ResourceID());
                    d.CloseBox();
                }
                return;
            }
            // Described before Cancel is pressed, while the dialog is still open.
            std::fputs(d.Describe().c_str(), stdout);
            d.Press(host::kCancelButton_WidgetID);
            std::fprintf(stderr,
                         "plexa: dialog %u: closed with Cancel (neither --answers nor --interactive); nothing was "
                         "changed\n",
                         d.ResourceID());
        });
    InterfacePtr<IActionManager> actions(GetExecutionContextSession(), UseDefaultIID());
    if (!actions || !actions->PerformAction(ActionID(uint32(id)))) {
        std::fprintf(stderr, "plexa: action %s: its component cannot be made\n", Hex(uint32(id)).c_str());
        return 1;
    }
    // A modeless dialog that the action opened (the about box) is answered now; unanswered,
    // it is shown on standard output first, with what its custom widgets draw.
    InterfacePtr<IApplication> app(GetExecutionContextSession(), host::IID_IAPPLICATION);
    InterfacePtr<IDialogMgr> dialogs(app ? app->QueryDialogMgr() : nullptr);
    // Without a dialog manager the list is empty and nothing is printed.
    if (!answered)
        for (IDialog* d : dialogs ? dialogs->GetOpenDialogs() : std::vector<IDialog*>())
            std::fputs(host::DialogView(d).Describe().c_str(), stdout);
    host::ui::AnswerOpenDialogs();
    return 0;
}

}  // namespace plexa
