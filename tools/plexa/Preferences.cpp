/*
 * Opens the host's Preferences dialog for the command line and says on standard error how it was
 * closed. When no answers were supplied, it first pushes a driver that prints the dialog and
 * presses Cancel, so that the dialog does not depend on input.
 */
#include "Commands.h"

#include "host/ui/DialogDriver.h"
#include "host/ui/PreferencesDialog.h"

namespace plexa {

const char* const kPreferencesHelp =
    "usage: plexa preferences\n"
    "Opens the host's Preferences dialog with the plug-ins' panels. Answer it with --answers\n"
    "or --interactive (docs/answers.md); OK saves the changed preference sets in the\n"
    "workspace. Without either, the dialog is shown on standard output and closed with\n"
    "Cancel: nothing changes. Exits 0 when the dialog was shown, 1 when it cannot be opened.\n";

// The host's Preferences dialog; unanswered, it is shown and cancelled.
int Preferences(const std::vector<std::string>& args, bool answered)
{
    if (!args.empty()) {
        return UsageError("preferences", "takes no arguments");
    }
    // Has to be pushed before the dialog opens: by the time the call below returns, the outcome is
    // already decided.
    if (!answered)
        host::DialogDriver::Push([](host::DialogView& d) {
            std::fputs(d.Describe().c_str(), stdout);
            d.Press(host::kCancelButton_WidgetID);
        });
    bool confirmed = false;
    if (!host::ui::OpenPreferencesDialog(host::kInvalidWidgetID, &confirmed)) {
        std::fprintf(stderr, "plexa: the Preferences dialog cannot be opened\n");
        return 1;
    }
    // Cancel also exits 0, so the message is what tells it from OK.
    if (confirmed)
        std::fprintf(stderr, "plexa: the Preferences dialog was closed with OK\n");
    else
        std::fprintf(stderr, "plexa: the Preferences dialog was closed with Cancel%s; nothing was changed\n",
                     answered ? "" : " (neither --answers nor --interactive)");
    return 0;
}

}  // namespace plexa
