#pragma once

// Custom-drawn widgets of the headless host. A view resource's widget of kind "custom" is a
// kCustomViewWidgetBoss, or a plug-in class derived from it (docs/resources.md) that binds
// IID_ICUSTOMDRAWVIEW to a DVControlView of the plug-in. Drawing goes into a DrawingContext
// that records what is drawn (font, size, colour, position, text), so that tests read it and
// the terminal shows it; nothing is rendered. Fonts come from the session's font manager.

#include <string>
#include <vector>

#include "host/base/Geometry.h"
#include "host/base/HostAPI.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/text/PMString.h"

class IControlView;
class IPMStream;
class IObjectModel;

namespace host {
constexpr PMIID IID_ISESSIONFONTMGR{0x0F000724};  // on kSessionBoss
constexpr PMIID IID_ICUSTOMDRAWVIEW{0x0F000720};  // a custom-drawn widget's drawing
constexpr ClassID kCustomViewWidgetBoss{0x0F000721};
constexpr ImplementationID kSessionFontMgrImpl{0x0F000722};
constexpr ImplementationID kCustomDrawViewImpl{0x0F000723};
}  // namespace host

// One text drawn: in the widget's own coordinates, the start of its baseline.
struct DrawnText {
    std::string font;
    PMReal size = 0;
    PMReal red = 0, green = 0, blue = 0;  // 0 .. 1
    PMPoint at;
    std::string text;
};

// The drawing port of one widget: graphics state, font, colour and text. It only records.
class HOST_API DrawingContext {
public:
    void SaveState();
    void RestoreState();  // nothing without a saved state
    void SetFont(const PMString& name, PMReal size);
    void SetColor(PMReal red, PMReal green, PMReal blue);
    void MoveTo(const PMPoint& point) { fState.position = point; }
    PMPoint Position() const { return fState.position; }
    // Shows the text with the baseline's start at the point, in the current font and colour.
    void ShowText(const PMString& text, const PMPoint& at);
    const std::vector<DrawnText>& Drawn() const { return fDrawn; }

private:
    struct State {
        std::string font;
        PMReal size = 12;
        PMReal red = 0, green = 0, blue = 0;
        PMPoint position;
    };
    State fState;
    std::vector<State> fSaved;
    std::vector<DrawnText> fDrawn;
};

// The session's font manager: the font names it knows and its default font (the documents'
// fonts are host/document/IFonts.h).
class ISessionFontMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISESSIONFONTMGR;
    virtual bool16 HasFont(const PMString& name) const = 0;
    virtual PMString GetDefaultFontName() const = 0;
};

// How a custom-drawn widget draws itself.
class ICustomDrawView : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ICUSTOMDRAWVIEW;
    virtual void Draw(DrawingContext& context) = 0;
};

// Base of the plug-ins' custom views: draws nothing; the widget's ID and frame (in its
// parent's coordinates) come from the widget's control view.
class HOST_API DVControlView : public CPMUnknown<ICustomDrawView> {
public:
    explicit DVControlView(IPMUnknown* boss) : CPMUnknown<ICustomDrawView>(boss) {}
    void Draw(DrawingContext&) override {}
    // The view's persistent data, for a plug-in's view registered as persistent: a view of
    // the stand-in host keeps none of its own.
    virtual void ReadWrite(IPMStream*, ImplementationID) {}

protected:
    WidgetID GetWidgetID() const;
    PMRect GetFrame() const;
};

namespace host::ui {
// Draws the widget into a fresh context: what it drew (nothing for other widgets).
HOST_API std::vector<DrawnText> DrawWidget(IControlView* widget);
// The fonts of the session's font manager; the first is its default. The session starts
// with "Arial", "Courier New", "Times New Roman" and "Verdana".
HOST_API void SetFontNames(const std::vector<std::string>& names);
void RegisterCustomViewClasses(IObjectModel* om);
}  // namespace host::ui
