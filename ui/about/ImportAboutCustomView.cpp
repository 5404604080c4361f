// One text line of the about box, drawn in white at size 10 in the string table's font.
// Built into both plug-ins from this one source; each registers it under the same ID.
#include "ui/about/ImportAboutCustomView.h"

#include "host/app/Session.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/CustomViews.h"
#include "ui/registry/PlexaUIIDs.h"

using namespace plexaui;

namespace {

// One class serves both text lines: Draw picks the text and its left indent by widget ID, and a
// widget with any other ID shows no text.
class ImportAboutCustomView : public DVControlView {
public:
    using DVControlView::DVControlView;
    ~ImportAboutCustomView() override = default;

    void Draw(DrawingContext& context) override
    {
        InterfacePtr<ISessionFontMgr> fonts(GetExecutionContextSession(), UseDefaultIID());
        // Leaving before SaveState keeps SaveState and RestoreState paired; a return added further
        // down would have to restore the state first.
        if (!fonts) return;
        context.SaveState();
        // The frame in the widget's own coordinates, its top-left corner at (0, -1).
        const PMRect placed = GetFrame();
        // A widget placed at left 10, top 20, right 210, bottom 36 gives (0, -1, 200, 15), so its
        // text is drawn at y 15, with x 35 for the version line or 20 for the author line.
        const PMRect frame(0, -1, placed.Right() - placed.Left(), placed.Bottom() - placed.Top() - 1);
        PMString font("#FontNameVerdana");
        font.Translate();
        font.SetTranslatable(kFalse);
        if (!fonts->HasFont(font)) font = fonts->GetDefaultFontName();
        context.SetFont(font, 10.0);
        context.MoveTo(PMPoint(frame.Left(), frame.Top()));
        context.SetColor(1.0, 1.0, 1.0);
        const WidgetID widget = GetWidgetID();
        if (widget == kAboutVersionWidgetID) {
            context.ShowText(Line("#kImportProductVersion", "21.1"), PMPoint(frame.Left() + 35, frame.Bottom()));
        } else if (widget == kAboutAuthorWidgetID) {
            context.SetColor(1.0, 1.0, 1.0);
            context.ShowText(Line("#kImportsSoftwareBy", "Halvex"), PMPoint(frame.Left() + 20, frame.Bottom()));
        }
        context.RestoreState();
    }

private:
    // Only the key is looked up in the string table. The fixed part is appended after the
    // translation and unchanged, with no separator, so a space between the two has to come from
    // the translated string.
    static PMString Line(const char* key, const char* fixed)
    {
        PMString line(key);
        line.Translate();
        line.Append(PMString(fixed, PMString::kDontTranslateDuringCall));
        line.SetTranslatable(kFalse);
        return line;
    }
};

}  // namespace

void RegisterEntryOfImportAboutCustomView(AboutViewRegisterProc registerFn)
{
    static ImplementationEntry entry;
    registerFn(&entry, int32(kImportAboutCustomViewImpl.Get()), impl_registration::Create<ImportAboutCustomView>,
               impl_registration::Destroy, impl_registration::Size<ImportAboutCustomView>,
               impl_registration::ReadWrite<ImportAboutCustomView>, nullptr, nullptr);
}
