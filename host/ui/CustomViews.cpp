/*
 * Collects what custom-drawn widgets draw as a list of texts. DrawWidget asks a widget for its
 * ICustomDrawView, runs Draw on a new DrawingContext and returns the recorded entries. SaveState
 * and RestoreState work as a stack over font, size, colour and position together. The font manager
 * and SetFontNames share one static list of names, so a new list shows at the manager's next call.
 */
#include "host/ui/CustomViews.h"

#include <algorithm>

#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"
#include "host/ui/Widgets.h"

void DrawingContext::SaveState() { fSaved.push_back(fState); }

void DrawingContext::RestoreState()
{
    if (fSaved.empty()) return;
    fState = fSaved.back();
    fSaved.pop_back();
}

void DrawingContext::SetFont(const PMString& name, PMReal size)
{
    fState.font = name.GetUTF8String();
    fState.size = size;
}

void DrawingContext::SetColor(PMReal red, PMReal green, PMReal blue)
{
    fState.red = red;
    fState.green = green;
    fState.blue = blue;
}

// The entry takes a copy of the current font and colour, so a later SetFont or SetColor leaves
// texts already recorded unchanged. The place is the argument; the position set by MoveTo is not
// used here.
void DrawingContext::ShowText(const PMString& text, const PMPoint& at)
{
    // Translation changes the string in place, so it is done on a copy and the caller's text stays
    // as it was.
    PMString shown = text;
    shown.Translate();
    fDrawn.push_back({fState.font, fState.size, fState.red, fState.green, fState.blue, at, shown.GetUTF8String()});
}

WidgetID DVControlView::GetWidgetID() const
{
    InterfacePtr<IControlView> view(this, host::IID_ICONTROLVIEW);
    return view ? view->GetWidgetID() : host::kInvalidWidgetID;
}

PMRect DVControlView::GetFrame() const
{
    InterfacePtr<IControlView> view(this, host::IID_ICONTROLVIEW);
    return view ? view->GetFrame() : PMRect();
}

namespace host::ui {

namespace {

std::vector<std::string>& FontNames()
{
    static std::vector<std::string> names = {"Arial", "Courier New", "Times New Roman", "Verdana"};
    return names;
}

class SessionFontMgr : public CPMUnknown<ISessionFontMgr> {
public:
    using CPMUnknown<ISessionFontMgr>::CPMUnknown;
    bool16 HasFont(const PMString& name) const override
    {
        const auto& names = FontNames();
        return std::find(names.begin(), names.end(), name.GetUTF8String()) != names.end();
    }
    PMString GetDefaultFontName() const override
    {
        // With an empty font list the default name is an empty string, since front() must not be
        // called on an empty vector.
        return PMString(FontNames().empty() ? "" : FontNames().front().c_str(), PMString::kDontTranslateDuringCall);
    }
};

// The custom view of the host's own class: draws nothing.
class CustomDrawView : public DVControlView {
public:
    using DVControlView::DVControlView;
};

}  // namespace

std::vector<DrawnText> DrawWidget(IControlView* widget)
{
    InterfacePtr<ICustomDrawView> view(widget, IID_ICUSTOMDRAWVIEW);
    // A widget without the drawing interface gives an empty list, so callers may pass widgets of
    // other kinds without checking first.
    if (!view) return {};
    DrawingContext context;
    view->Draw(context);
    return context.Drawn();
}

void SetFontNames(const std::vector<std::string>& names) { FontNames() = names; }

void RegisterCustomViewClasses(IObjectModel* om)
{
    RegisterHostImplementation<SessionFontMgr>(om, kSessionFontMgrImpl);
    RegisterHostImplementation<CustomDrawView>(om, kCustomDrawViewImpl);
    om->RegisterClass({kCustomViewWidgetBoss, kInvalidClass, "kCustomViewWidgetBoss", kHostPluginID,
                       {{IID_ICONTROLVIEW, kControlViewImpl},
                        {IID_ISUBJECT, kSubjectImpl},
                        {IID_IWIDGETPARENT, kWidgetParentImpl},
                        {IID_ICUSTOMDRAWVIEW, kCustomDrawViewImpl}},
                       {}});
    om->AddIn(kSessionBoss, {{IID_ISESSIONFONTMGR, kSessionFontMgrImpl}}, kHostPluginID);
}

}  // namespace host::ui
