// Writes the sample workspace: make_sample_workspace RESOURCES.json OUTPUT.plxws
//
// A new workspace holding one display-ad preference set, "Newspaper", made the current
// display-ad set: every import layer on (the Labels layer locked after the import), info
// boxes over every ad with the booking details a make-up desk checks, non-printing over
// placed artwork and printing over the ads still waiting for theirs, each ad frame grouped
// with its box. The set list is changed as the user interface does it, through the
// modify-preferences command on a copy of the list.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/prefs/PrefSetAccess.h"
#include "core/registry/PlexaIDs.h"
#include "host/app/HostApp.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/objmodel/ObjectModel.h"

extern "C" PlugIn* GetPlugIn();

namespace {

PMString Text(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }

void SetUpNewspaper(IKLVPrefSet* set)
{
    set->SetName(Text("Newspaper"));
    set->SetPlacePageLabels(kTrue);
    set->SetPageOption(kTrue);        // facing pages
    set->SetPromptMissingFiles(0);    // missing artwork leaves an empty frame
    set->SetImageFitting(0);          // artwork fitted proportionally
    set->SetUseObjectStyle(kFalse);
    set->SetFillSwatch(Text("Paper"));

    set->SetUseAdLayer(kTrue);
    set->SetUseEditorialLayer(kTrue);
    set->SetUseFolioLayer(kTrue);
    set->SetUseInfoboxLayer(kTrue);
    set->SetUseLabelsLayer(kTrue);
    set->SetLabelsLayerPostAction1(kTrue);

    set->SetInfoBoxForLinked(kTrue);
    set->SetInfoBoxForUnlinked(kTrue);
    set->SetInfoBoxFlagLinked(kTrue);
    set->SetInfoBoxFlagUnlinked(kFalse);
    set->SetGroupInfoBox(kTrue);      // each ad frame grouped with its info box
    set->SetShowFieldLabels(kTrue);
    set->SetOneFieldPerLine(kTrue);
    set->SetInfoBoxVertAlign(0);
    set->SetInfoBoxHorzAlign(-1);

    // Name, ad number and colour stay on from the defaults; a newspaper measures ads in
    // columns by depth and wants to see whose ad it is.
    set->SetFieldEnabled(int32(FourCC("pWth")), kFalse);
    set->SetFieldEnabled(int32(FourCC("pCol")), kTrue);
    set->SetFieldEnabled(int32(FourCC("pCF4")), kTrue);
}

// The classified section: liners and section heads in text frames on the ad layer, display
// ads with info boxes that print name, size and customer, page D4 as one composite.
void SetUpClassifieds(IKLVPrefSet* set)
{
    set->SetName(Text("Classifieds"));
    set->SetPlacePageLabels(kTrue);
    set->SetPageOption(kTrue);
    set->SetPromptMissingFiles(0);
    set->SetImageFitting(0);
    set->SetUseAdLayer(kTrue);
    set->SetUseEditorialLayer(kTrue);
    set->SetUseInfoboxLayer(kTrue);
    set->SetUseLabelsLayer(kTrue);
    set->SetLabelsLayerPostAction1(kTrue);
    set->SetInfoBoxForLinked(kTrue);
    set->SetInfoBoxForUnlinked(kTrue);
    set->SetInfoBoxFlagLinked(kTrue);
    set->SetGroupInfoBox(kFalse);
    set->SetShowFieldLabels(kTrue);
    set->SetImportView(1);  // pages with a composite file are placed whole
    set->SetFieldEnabled(int32(FourCC("pCF4")), kTrue);
}

bool WriteWorkspace(const std::string& path)
{
    InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<IKLVImportPrefs> prefs(ws, UseDefaultIID());
    if (!prefs) return false;
    InterfacePtr<ICommand> cmd(CreateModifyPrefsCommand(prefs));
    InterfacePtr<IKLVImportPrefs> list(cmd, UseDefaultIID());
    if (!list) return false;
    list->CopyFrom(prefs);
    const int32 index = list->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
    IKLVPrefSet* set = list->GetSet(index);
    if (!set) return false;
    SetUpNewspaper(set);
    list->SetDisplaySetIndex(index);
    const int32 classified = list->AddNewPrefSet(IKLVImportPrefs::kClassifiedSet);
    if (IKLVPrefSet* c = list->GetSet(classified)) SetUpClassifieds(c);
    list->SetClassifiedSetIndex(classified);
    if (CmdUtils::ProcessCommand(cmd) != kSuccess) return false;
    std::string error;
    if (!HostApp::SaveWorkspace(&error)) {
        std::fprintf(stderr, "make_sample_workspace: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sample_workspace RESOURCES.json OUTPUT.plxws\n");
        return 64;
    }
    const std::string out = argv[2];
    std::error_code ec;
    std::filesystem::remove(out, ec);  // always a new workspace

    HostApp::Startup();
    std::string error;
    if (!HostApp::LoadLinkedPlugin(&GetPlugIn, argv[1], &error)) {
        std::fprintf(stderr, "make_sample_workspace: %s\n", error.c_str());
        return 1;
    }
    HostApp::SetWorkspaceFile(out);
    HostApp::StartSession();
    const bool ok = WriteWorkspace(out);
    HostApp::Shutdown();
    if (!ok) std::fprintf(stderr, "make_sample_workspace: %s: the workspace could not be made\n", out.c_str());
    return ok ? 0 : 1;
}
