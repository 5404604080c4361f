#pragma once

// Shared by the user-interface tests: a stand-in of the display-ad import dialog (view 9005,
// put in place of dialog 5002 while a StandInImportDialog lives), the small test dialog (9001)
// and access to the workspace's preference sets.

#include "core/facade/IImportFacade.h"
#include "core/importer/ICKLVFileImporter.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/app/Session.h"
#include "host/ui/DialogDriver.h"
#include "host/ui/ViewResources.h"

namespace uitest {

constexpr WidgetID kText{0x0E000530};
constexpr WidgetID kBox{0x0E000531};
constexpr WidgetID kColours{0x0E000532};
constexpr WidgetID kDocuments{0x0E000534};
constexpr WidgetID kRows{0x0E000535};
constexpr WidgetID kRowA{0x0E000540};
constexpr WidgetID kRowB{0x0E000541};
constexpr RsrcID kTestDialog{9001};
constexpr RsrcID kStandInImportDialog{9005};

// While it lives, dialog 5002 is the stand-in, which only accepts or cancels.
class StandInImportDialog {
public:
    StandInImportDialog();
    ~StandInImportDialog();
    StandInImportDialog(const StandInImportDialog&) = delete;
    StandInImportDialog& operator=(const StandInImportDialog&) = delete;

private:
    host::ui::ViewDef fReal;
    bool fHadReal = false;
};

// Registers the stand-in dialog's controller: its initialisation clears the facade's accepted
// flag and notes the current importer, its apply step sets the flag.
void RegisterTestImplementations();
// The current importer as the stand-in dialog saw it when it opened.
ICKLVFileImporter* ImporterSeenByDialog();

InterfacePtr<IKLVImportPrefs> WorkspacePrefs();
// Makes the workspace list hold display-ad sets with these names (current: the first).
void SetWorkspaceSets(const std::vector<const char*>& names);

// A dialog made from a PlexaUI view resource; null when there is none.
IDialog* MakeDialog(RsrcID id, IDialog::DialogType type = IDialog::kModeless);

}  // namespace uitest
