// Clicks in the about box: the author line opens the string table's web address, a click
// anywhere else closes the box.
#include <cctype>
#include <cstdio>
#include <string>

#include "host/platform/WebAddress.h"
#include "host/ui/Dialogs.h"
#include "host/ui/EventHandlers.h"
#include "host/ui/Widgets.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;

namespace {

// Only an http or https address with a host part and no blanks or control characters is
// handed to the system: anything else could open a file or a program.
bool IsWebAddress(const std::string& address)
{
    std::string lower;
    for (char c : address) lower += char(std::tolower(static_cast<unsigned char>(c)));
    size_t start = 0;
    if (lower.rfind("https://", 0) == 0)
        start = 8;
    else if (lower.rfind("http://", 0) == 0)
        start = 7;
    else
        return false;
    if (address.size() <= start || address[start] == '/') return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\\') return false;
    return true;
}

class AboutDialogEventHandler : public CEventHandler {
public:
    using CEventHandler::CEventHandler;
    ~AboutDialogEventHandler() override = default;

    // A click: the button's release.
    bool16 Click() override
    {
        InterfacePtr<IControlView> view(this, host::IID_ICONTROLVIEW);
        if (view && view->GetWidgetID() == kAboutAuthorWidgetID) {
            PMString address("#VTRUrlAddress");
            address.Translate();
            const std::string text = address.GetUTF8String();
            if (IsWebAddress(text))
                host::OpenWebAddress(text);
            else
                std::fprintf(stderr, "PlexaUI: the about box's web address is not an http or https address; not opened\n");
            return kTrue;
        }
        InterfacePtr<IDialog> dialog(this, host::IID_IDIALOG);
        if (!dialog) {
            InterfacePtr<IWidgetParent> parent(this, host::IID_IWIDGETPARENT);
            dialog.reset(parent ? static_cast<IDialog*>(parent->QueryParentFor(host::IID_IDIALOG)) : nullptr);
        }
        if (!dialog) return kTrue;
        InterfacePtr<IDialogController> controller(dialog, host::IID_IDIALOGCONTROLLER);
        if (controller) {
            controller->ClosingDialog(dialog->GetContext() ? const_cast<IActiveContext*>(dialog->GetContext()) : nullptr);
            controller->ApplyDialogFields(nullptr, host::kOKButtonWidgetID);
        }
        dialog->Close();
        return kTrue;
    }

    bool16 DoubleClick() override
    {
        InterfacePtr<IEventHandler> shadowed(this, IID_IABOUTSHADOWEDHANDLER);
        return shadowed ? shadowed->DoubleClick() : kFalse;
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(AboutDialogEventHandler, kAboutDialogEventHandlerImpl)
