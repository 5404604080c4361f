// The import driver: the file model, the import facade, the dialog or the scripted
// properties, then the document set-up, the record loop and the after-import steps.
#include "core/importer/CKLVFileImporter.h"

#include "core/doctools/DocQuery.h"
#include "core/doctools/CFolioBox.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/CPageRange.h"
#include "core/doctools/Prompts.h"
#include "core/importer/ImporterHelpers.h"
#include "core/importer/ScriptedImportCheck.h"
#include "core/klvfile/KLVStream.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/prefs/PrefSetAccess.h"
#include "core/registry/PlexaIDs.h"
#include "core/registry/Registry.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/DisplayPrefs.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/objmodel/DataBase.h"
#include "ui/bridge/IImportUIBridge.h"

PLEXA_REGISTER_IMPLEMENTATION(CKLVFileImporter, plexa::kKLVFileImporterImpl)

using klvimport::FolioText;
using klvimport::kImportDeclined;
using klvimport::kImportDone;
using klvimport::kImportFailed;
using klvimport::Options;

namespace {
// Ends the import with 1 and says why (the import log, and the host's import report).
int32 Failed(const char* reason)
{
    ImportReportHelper::Fail(reason);
    return kImportFailed;
}

// Resets the scripted import properties when the import leaves, if they were in force when
// it started (an interactive import leaves them as they are), or earlier with Now().
class ScriptedPropertiesConsumed {
public:
    // The dialog property is read once, here, so a change to it later in the same import does not
    // alter whether the reset takes place.
    ScriptedPropertiesConsumed() : fScripted(!ScriptedImport::GetShowDialog()) {}
    ~ScriptedPropertiesConsumed() { Now(); }
    // A copy would carry the flag too and reset the properties a second time, perhaps after the
    // next script had set them.
    ScriptedPropertiesConsumed(const ScriptedPropertiesConsumed&) = delete;
    ScriptedPropertiesConsumed& operator=(const ScriptedPropertiesConsumed&) = delete;
    void Now()
    {
        if (fScripted) ResetScriptedImportProperties();
        // Clearing the flag turns the destructor's call into a no-op after an explicit Now(), so
        // the reset runs at most once per import.
        fScripted = false;
    }

private:
    bool fScripted;
};
}  // namespace

CKLVFileImporter::CKLVFileImporter(IPMUnknown* boss) : CPMUnknown<ICKLVFileImporter>(boss), fSelf(this)
{
    // The pointer is not kept: the object is reached through Options() from here on, and the
    // destructor below deletes it the same way.
    new CKLVImportDialogOptions(static_cast<ICKLVFileImporter*>(this));  // publishes itself
}

CKLVFileImporter::~CKLVFileImporter()
{
    // The published options may belong to another importer by now. They are deleted only while
    // they still name this one, so the other importer's dialog state survives.
    if (CKLVImportDialogOptions* options = Options(); options && options->GetImporter() == fSelf) delete options;
    // The issue was built from a raw pointer to the header, so it goes before the header.
    fIssue.reset();
    fHeader.reset();
    fPreEditions.reset();
    fEdition.reset();
    fLayerMgr.reset();
    fSections.Clear();
    SetPrefSet(nullptr);
}

// Takes over the caller's reference without adding one. A caller must therefore pass a reference
// that it gives up, or null to drop the held set; passing a borrowed pointer would end in one
// Release too many.
void CKLVFileImporter::SetPrefSet(IKLVPrefSet* set)
{
    if (fPrefSet) fPrefSet->Release();
    fPrefSet = set;
}

// Reads header, issue and edition list from the stream, lets PrepareImportFacade and, if
// interactive, the dialog settle mode, edition and pages, and only then reads the chosen edition.
// Next come the document set-up, the record loop, the folio boxes and the layer and after-import
// steps. Each stage relies on members filled by the one before, so the order matters. The stream
// and the published options must be in place before the call.
int32 CKLVFileImporter::Import()
{
    CKLVImportDialogOptions* options = Options();
    if (!options || !fStream) return kImportFailed;
    // A scripted import consumes the scripted properties on every way out, a refused one
    // too, so that the next import of the session is not scripted again by accident.
    ScriptedPropertiesConsumed consumed;
    Utils<IImportFacade> facade;
    Utils<ITarnDocUtils> tk;
    if (!facade || !tk) return kImportFailed;

    int16 mode = IImportFacade::kNewDocument;
    UIDRef target;
    // Placement state and page plan start fresh, so values from an earlier run on the same object
    // cannot leak into this one.
    fFolioBoxesPlaced = 0;
    fPlan = KLVImportPagePlan();
    // Swapping must be on before the first reader is constructed, because the constructors read
    // multi-byte values straight away.
    fStream->SetSwapping(kTrue);

    // The file model; every reader object is checked before use.
    // The built-in field codes stay in the 'Cols' list: file-name placeholders name them.
    fHeader = std::make_unique<CKLVIssueHeader>(fStream, int16(0));
    if (!fHeader->IsValid()) return Failed("the layout file's header could not be read (a damaged file?)");
    // An earlier read may have left an end or error state on the stream; it is cleared before the
    // next seek and read.
    fStream->SetStreamState(kStreamStateGood);
    // The header's offset points at the start of the block, and the issue reader begins kIssueLead
    // further on.
    if (fStream->Seek(int64(fHeader->GetOffset(0)) + klv::kIssueLead, kSeekFromStart) < 0)
        return Failed("the layout file's issue record lies outside the file");
    fIssue = std::make_unique<CKLVIssue>(fStream, fHeader.get());
    if (!fIssue->IsValid()) return Failed("the layout file's issue record could not be read");
    fStream->SetStreamState(kStreamStateGood);
    fStream->Seek(fHeader->GetOffset(8), kSeekFromStart);
    fPreEditions = std::make_unique<CPreEditionList>(fStream);
    if (!fPreEditions->IsValid()) return Failed("the layout file's list of editions could not be read");
    // A file without editions has nothing to import.
    if (fPreEditions->Count() < 1) return Failed("the layout file has no editions");

    // Runs after the model is read: the mode question needs the issue's name, and the facade needs
    // the edition names.
    if (PrepareImportFacade(&mode, &target) != kImportDone) return kImportFailed;
    fImportMode = mode;
    facade->SetImportMode(mode);

    if (ScriptedImport::GetShowDialog()) {
        if (RunImportDialog() != kImportDone) return kImportFailed;
    } else {
        // Everything was taken from the scripted properties.
        consumed.Now();
    }

    // This default stands when ApplyPrefSetPreferences finds no session, no import preferences or
    // no display set, since it then returns 0 without writing the value.
    int16 placeFolioBoxes = 1;
    if (int32 err = ApplyPrefSetPreferences(&placeFolioBoxes); err != 0) return err;

    fStream->SetStreamState(kStreamStateGood);
    // Goes back to the offset the edition list was read from. The second constructor argument
    // picks the edition, so this has to wait until the dialog or the script has settled it.
    fStream->Seek(fHeader->GetOffset(8), kSeekFromStart);
    fEdition = std::make_unique<CKLVEdition>(fStream, facade->GetEdition());
    if (!fEdition->IsValid()) return Failed("the chosen edition could not be read from the layout file");
    // Without its section lists the edition's own margins and columns stay on the pages.
    if (!ReadSectionPages(fStream)) WriteImportLog("The section lists of the edition could not be read.\n");

    int32 result = kImportDone;
    if (mode == IImportFacade::kNewDocument) {
        result = CreateImportDocument();
    } else {
        // Insert and overlay act on the target only: without one the ads would land in
        // whatever document is current.
        if (!target.IsValid()) return Failed("there is no target document to insert into or overlay");
        const int16 overlay = mode == IImportFacade::kOverlayPages ? 1 : 0;
        InterfacePtr<IDocument> document = doctools::Query<IDocument>(target);
        // The question is asked only when the page sizes differ, and before any page is inserted
        // or overlaid, so a refusal leaves the target's pages as they were.
        if (!fEdition->MatchesDocumentPageSize(document) && !AskSizeMismatch(&overlay)) return kImportDeclined;
        result = overlay ? SetupOverlay(target) : SetupInsert(target);
    }
    if (result != 0) return result;

    result = RunRecordLoop();

    // Skipped when something has raised the flag since it was cleared at the start of the import.
    if (!fFolioBoxesPlaced) {
        if (placeFolioBoxes == 1) {
            fFolioBoxesPlaced = 1;
            CKLVLayerMgr::ActivateLabelsLayer(fLayerMgr.get());
        }
        if (const CKLVFolioList* folios = options->GetFolioList()) {
            if (fLayerMgr) CKLVLayerMgr::ActivateLabelsLayer(fLayerMgr.get());
            // The folio texts go on the pages the import made or overlaid, never on other
            // pages of a target document.
            if (const CPageRange* range = options->GetPageRange())
                result = PlaceFolioBoxes(folios, fEdition->GetPageWidth(), fPlan.firstPage, fPlan.lastPage,
                                         fPlan.startOnLeftPage, fPlan.FolioMatchOption(), *range,
                                         int16(fPlan.firstTargetPage), placeFolioBoxes);
        }
    }
    if (result != 0) return result;

    // One page per spread when the set asks for single pages.
    if (fPrefSet && ((mode == IImportFacade::kNewDocument && fPrefSet->GetPageOption() == 0) ||
                     (mode != IImportFacade::kNewDocument && !fTargetIsFacing))) {
        // A new document follows the set's page option. An insert or overlay follows the target
        // instead: if that is not facing, this runs whatever the page option says.
        const UIDRef doc = tk->GetDocument();
        InterfacePtr<IPageList> pages = doctools::Query<IPageList>(doc);
        const int16 off = 0;
        for (int32 i = 0; pages && i < pages->GetPageCount(); ++i) tk->SetFacingPages(doc, &off);
    }

    result = kImportDone;
    // The after-import action runs with the layers locked. They are hidden and locked once more at
    // the end, whatever the action did to them.
    if (fLayerMgr) fLayerMgr->LockLayers();
    tk->MarkDocument(tk->GetDocument());
    // The action's result becomes the result of the whole import, but the finishing steps below
    // still run when it is not 0.
    if (fPrefSet && fPrefSet->GetAfterImportStep() == 1) result = tk->RunDocumentAction();
    tk->SetDocumentFlag(1);
    if (fLayerMgr) {
        fLayerMgr->HideLayers();
        fLayerMgr->LockLayers();
    }
    return result;
}

int32 CKLVFileImporter::RunImportDialog()
{
    Utils<IImportFacade> facade;
    // Starting at 1 makes a missing session or bridge count as a failure rather than as a
    // confirmed dialog.
    int32 answer = 1;
    InterfacePtr<IKLVPrefSet> set;
    if (ISession* session = GetExecutionContextSession()) {
        InterfacePtr<IImportUIBridge> bridge(session, plexa::IID_IIMPORTUIBRIDGE);
        const int16 displayAd = 1;
        if (bridge) answer = bridge->DoImportDialog(set, fSelf, &displayAd);
    }
    if (!facade || facade->IsAccepted() == 0) return kImportFailed;
    // forget() gives up the smart pointer's reference, which SetPrefSet then owns; a plain get
    // would leave the member with a reference already released.
    if (set) SetPrefSet(set.forget());
    return answer != 0 ? kImportFailed : kImportDone;
}

// Fills the facade from the file and the scripted properties. An interactive import leaves
// halfway, after the mode question; the rest serves scripts only and settles edition, page range
// and preference set without asking.
int32 CKLVFileImporter::PrepareImportFacade(int16* mode, UIDRef* target)
{
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    if (!facade || !options) return kImportFailed;

    // Only bits 8 to 15 of the locale id count: 0x0123 gives 0x01 and takes the front document,
    // while 0x0223 gives 0x02 and takes the script's target.
    const uint8 high = uint8(WLocaleSetting::GetLocale().GetUserInterfaceId() >> 8);
    if (high == 0x01 || high == 0xFF) {
        Utils<ILayoutUtils> layout;
        *target = layout ? layout->GetFrontDocument() : UIDRef();
    } else {
        *target = ScriptedImport::GetTargetDocument();
    }

    // No edition is chosen yet, so the first one supplies provisional folios. The scripted path
    // replaces them below with those of its own edition.
    CKLVFolioList* list = options->GetEditionFolioList(1);
    if (ScriptedImport::GetFirstPage().IsEmpty()) facade->SetFirstFolio(FolioText(list, false));
    if (ScriptedImport::GetLastPage().IsEmpty()) facade->SetLastFolio(FolioText(list, true));

    const int32 count = CountEditions();
    if (count < 1) return kImportFailed;
    EditionNameList names;
    // Editions count from 1 but the list from 0, so edition 1 ends up at names[0].
    for (int32 i = 1; i <= count; ++i) {
        PMString name;
        GetEditionName(i, name);
        names.push_back(name);
    }
    const int16 count16 = int16(count);
    facade->SetEditionNames(&count16, names);

    if (ScriptedImport::GetShowDialog()) {
        // Without a target there is nothing to ask, and the mode keeps the caller's value, which
        // Import sets to a new document.
        if (target->IsValid()) return AskImportMode(mode, fIssue.get());
        return 0;
    }

    *mode = IImportFacade::kNewDocument;
    // The target can be merely the front document, so pages are inserted only if the script itself
    // named a valid one. Overlay is not reachable from here.
    if (target->IsValid()) {
        *mode = ScriptedImport::GetTargetDocument().IsValid() ? IImportFacade::kInsertPages : IImportFacade::kNewDocument;
        facade->SetImportMode(*mode);
    }

    // The first edition of the scripted name wins, and edition 1 stands when no name matches.
    int32 edition = 1;
    for (int32 i = 1; i <= count; ++i) {
        PMString name;
        GetEditionName(i, name);
        if (name.Compare(kFalse, ScriptedImport::GetEditionName()) == 0) {
            edition = i;
            break;
        }
    }
    ScriptedImportCheck::WarnUnknownEdition(this, ScriptedImport::GetEditionName());
    facade->SetEdition(edition);
    list = options->GetEditionFolioList(facade->GetEdition());

    // A page that the script names must be one of the edition's folios, the first not after the last.
    PMString editionName;
    GetEditionName(edition, editionName);
    if (!ScriptedImportCheck::CheckPages(list, editionName, ScriptedImport::GetFirstPage(), ScriptedImport::GetLastPage()))
        return kImportFailed;

    // Empty pages are filled in after the check, so that it judges only what the script really
    // gave.
    if (ScriptedImport::GetFirstPage().IsEmpty()) {
        ScriptedImport::SetFirstPage(FolioText(list, false));
        facade->SetFirstFolio(ScriptedImport::GetFirstPage());
    }
    if (ScriptedImport::GetLastPage().IsEmpty()) {
        ScriptedImport::SetLastPage(FolioText(list, true));
        facade->SetLastFolio(ScriptedImport::GetLastPage());
    }
    options->SetAllPages(0);

    if (list) {
        // An index of 0 or less means the folio is not in the list and leaves the facade's page
        // alone.
        const int32 first = list->IndexOf(ScriptedImport::GetFirstPage());
        if (first > 0) facade->SetFirstPage(int16(first));
        const int32 last = list->IndexOf(ScriptedImport::GetLastPage());
        // The last page can only shrink: with 16 in the facade, an index of 12 is stored, while 16
        // or more changes nothing.
        if (last > 0 && last < facade->GetLastPage()) facade->SetLastPage(int16(last));
    }
    facade->SetStartOnLeftPage(ScriptedImport::GetStartOnLeftPage() ? 1 : 0);
    facade->SetMatchPageNumbers(ScriptedImport::GetMatchPageNumbers() ? 1 : 0);

    if (CPageRange* range = options->GetPageRange()) {
        // The list goes in before the text, whose folios refer to it. Pages 3 and 12 give the text
        // "3-12".
        range->SetFolioList(list);
        PMString text = ScriptedImport::GetFirstPage();
        text.Append(PMString("-", PMString::kDontTranslateDuringCall));
        text.Append(ScriptedImport::GetLastPage());
        range->SetText(text);
    }

    if (ISession* session = GetExecutionContextSession()) {
        InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
        InterfacePtr<IKLVImportPrefs> prefs(workspace, plexa::IID_IKLVIMPORTPREFS);
        if (prefs) {
            IKLVPrefSet* set = nullptr;
            // The loop ends at the first set obtained. Its reference passes to SetPrefSet below.
            for (int32 i = 0; i < prefs->GetCount() && !set; ++i) {
                PMString name;
                prefs->GetSetName(i, name);
                if (name.Compare(kFalse, ScriptedImport::GetPrefSetName()) == 0) set = GetPrefSetByIndex(i);
            }
            // No set of that name: a copy of the current display-ad set, as a script relies on.
            if (!set) set = GetDisplayPrefSet();
            SetPrefSet(set);
        }
    }
    return 0;
}

int32 CKLVFileImporter::AskImportMode(int16* mode, CKLVIssue* issue)
{
    if (!issue) return kImportFailed;
    // The answer is used directly as the import mode, so the choices must keep the values of the
    // facade's mode constants. It is stored even when it is -1, so check the result before using
    // the mode.
    const int16 answer = AskImportChoice(issue->GetName());
    *mode = answer;
    return answer == -1 ? kImportDeclined : kImportDone;
}

// Works on the workspace's current display set, not on fPrefSet. Missing display preferences fail
// the import, whereas a missing session, preferences or set just leaves the defaults in force.
int32 CKLVFileImporter::ApplyPrefSetPreferences(int16* placeFolioBoxes)
{
    InterfacePtr<IDisplayPerformancePrefs> display(QuerySessionPreferences<IDisplayPerformancePrefs>());
    if (!display) return kImportFailed;
    ISession* session = GetExecutionContextSession();
    if (!session) return 0;
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    InterfacePtr<IKLVImportPrefs> prefs(workspace, plexa::IID_IKLVIMPORTPREFS);
    if (!prefs) return 0;
    IKLVPrefSet* set = prefs->GetSet(prefs->GetDisplaySetIndex());
    if (!set) return 0;
    if (!set->GetUseObjectStyle()) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kDisplayPerformanceCmdBoss));
        InterfacePtr<IDisplayPerformanceCmdData> data(cmd, UseDefaultIID());
        const int16 image = set->GetImageDisplay();
        // Values 0 to 2 pass through as levels; anything else, such as 3, becomes -1.
        const int32 level = image >= 0 && image <= 2 ? image : -1;
        DisplayPerformanceCmdValues v;
        // A level the preference has no settings for changes nothing.
        if (cmd && data && display->GetSettingsForLevel(level, &v.settings)) {
            v.flags[0] = v.flags[1] = kTrue;
            data->Set(v);
            CmdUtils::ProcessCommand(cmd);
        }
    }
    *placeFolioBoxes = set->GetPlacePageLabels() ? 1 : 0;
    return 0;
}

bool CKLVFileImporter::ReadSectionPages(IPMStream* stream)
{
    // Files older than the section lists have none to read, which counts as success, so the caller
    // logs nothing.
    if (!fHeader || fHeader->GetVersion() < klv::kSectionListVersion) return true;
    // Cleared first, so that a repeated import does not add to the previous file's sections.
    fSections.Clear();
    return ReadSectionLists(stream, fSections);
}
