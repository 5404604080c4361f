#include "core/importer/CKLVFileImporter.h"
#include "core/importer/ScriptedImportCheck.h"

#include "core/doctools/FolioBox.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/InfoBox.h"
#include "core/doctools/ScriptLabels.h"
#include "core/doctools/WDXHelper.h"
#include "core/klvfile/KLVCustomData.h"
#include "core/klvfile/TrevanicAd.h"
#include "host/app/ProgressBar.h"
#include "host/document/IPageItems.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/KLVFolio.h"
#include "core/doctools/PageRange.h"
#include "core/doctools/Prompts.h"
#include "core/doctools/ValueFormat.h"
#include "core/facade/CKLVImportDialogOptions.h"
#include "core/facade/IImportFacade.h"
#include "core/klvfile/KLVStream.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/prefs/PrefSetAccess.h"
#include "core/registry/PlexaIDs.h"
#include "core/registry/Registry.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/DisplayPrefs.h"
#include "host/app/ServiceRegistry.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/IText.h"
#include "host/document/DocCommands.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/objmodel/DataBase.h"
#include "host/files/FileUtils.h"
#include "host/files/IFileSpecification.h"
#include "ui/bridge/IImportUIBridge.h"

PLEXA_REGISTER_IMPLEMENTATION(CKLVFileImporter, plexa::kKLVFileImporterImpl)

namespace {
constexpr int16 kSectionVersion = 81;

CKLVImportDialogOptions* Options() { return CKLVImportDialogOptions::Current(CKLVImportDialogOptions::kDisplayAd); }

PMString FolioText(const CKLVFolioList* list, bool last)
{
    PMString text;
    if (list && list->GetCount() > 0) list->GetText(last ? list->GetCount() : 1, text);  // 1-based
    return text;
}

// The part of a path after its last "/" or "\".
PMString LeafName(const PMString& path)
{
    const std::string s = path.GetUTF8String();
    const size_t cut = s.find_last_of("/\\");
    return PMString((cut == std::string::npos ? s : s.substr(cut + 1)).c_str(), PMString::kDontTranslateDuringCall);
}

// A "file://" URL of an absolute path: every byte but letters, digits, "/", "-", "_", "." and "~"
// percent-escaped, so that decoding the URL gives the path back.
std::string FileURLOfPath(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url.push_back(char(c));
        } else {
            url.push_back('%');
            url.push_back(hex[c >> 4]);
            url.push_back(hex[c & 15]);
        }
    }
    return url;
}

// Runs a host page command with its data on one page.
template <class Data>
void ProcessPageCommand(ClassID cls, const typename Data::Values& values, const UIDRef& page)
{
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
    if (!cmd) return;
    InterfacePtr<Data> data(cmd, Data::kDefaultIID);
    if (!data) return;
    data->Set(values);
    cmd->SetItemList(UIDList(page));
    CmdUtils::ProcessCommand(cmd);
}

// The provider of the service registry's object-style service of that class, asked for I.
template <class I>
I* QueryFacility(IServiceRegistry* services, ClassID cls)
{
    for (int32 n = 0; n < services->GetServiceProviderCount(host::kObjectStyleService); ++n) {
        InterfacePtr<IPMUnknown> provider(services->QueryNthServiceProvider(host::kObjectStyleService, n));
        if (provider && ::GetClass(provider) == cls) return static_cast<I*>(provider->QueryInterface(I::kDefaultIID));
    }
    return nullptr;
}

// Whether the front document's workspace has an object style of that name.
bool FrontDocumentHasObjectStyle(const PMString& name)
{
    Utils<ILayoutUtils> layout;
    const UIDRef front = layout ? layout->GetFrontDocument() : UIDRef();
    IDataBase* db = front.GetDataBase();
    if (!db) return false;
    InterfacePtr<IDocument> document(static_cast<IDocument*>(db->Instantiate(front.GetUID(), IDocument::kDefaultIID)));
    const UIDRef workspace = document ? document->GetDocWorkSpace() : UIDRef();
    if (!workspace.IsValid()) return false;
    InterfacePtr<IStyleGroupManager> styles(static_cast<IStyleGroupManager*>(
        workspace.GetDataBase()->Instantiate(workspace.GetUID(), host::IID_IOBJECTSTYLEGROUP)));
    return styles && styles->FindByName(name).IsValid();
}

// The match-page-numbers option for folio boxes: never for an insert, whose folios go on the
// inserted pages.
int16 FolioMatchOption()
{
    CKLVImportDialogOptions* options = Options();
    if (!options || options->GetImportMode() == IImportFacade::kInsertPages) return 0;
    return options->GetMatchPageNumbers();
}
}  // namespace

CKLVFileImporter::CKLVFileImporter(IPMUnknown* boss) : CPMUnknown<ICKLVFileImporter>(boss), fSelf(this)
{
    new CKLVImportDialogOptions(static_cast<ICKLVFileImporter*>(this));  // publishes itself
}

CKLVFileImporter::~CKLVFileImporter()
{
    if (CKLVImportDialogOptions* options = Options(); options && options->GetImporter() == fSelf) delete options;
    fIssue.reset();
    fHeader.reset();
    fPreEditions.reset();
    fEdition.reset();
    fLayerMgr.reset();
    fSections.Clear();
    SetPrefSet(nullptr);
}

void CKLVFileImporter::SetPrefSet(IKLVPrefSet* set)
{
    if (fPrefSet) fPrefSet->Release();
    fPrefSet = set;
}

int32 CKLVFileImporter::Import()
{
    CKLVImportDialogOptions* options = Options();
    if (!options || !fStream) return 1;
    Utils<IImportFacade> facade;
    Utils<ITarnDocUtils> tk;
    if (!facade || !tk) return 1;

    int16 mode = IImportFacade::kNewDocument;
    UIDRef target;
    fFolioBoxesPlaced = 0;
    fStream->SetSwapping(kTrue);

    // The file model; every reader object is checked before use.
    fHeader = std::make_unique<CKLVIssueHeader>(fStream, int16(1));
    if (!fHeader->IsValid()) return 1;
    fStream->SetStreamState(kStreamStateGood);
    if (fStream->Seek(int64(fHeader->GetOffset(0)) + klv::kIssueLead, kSeekFromStart) < 0) return 1;
    fIssue = std::make_unique<CKLVIssue>(fStream, fHeader.get());
    if (!fIssue->IsValid()) return 1;
    fStream->SetStreamState(kStreamStateGood);
    fStream->Seek(fHeader->GetOffset(8), kSeekFromStart);
    fPreEditions = std::make_unique<CPreEditionList>(fStream);
    if (!fPreEditions->IsValid()) return 1;
    // A file without editions has nothing to import.
    if (fPreEditions->Count() < 1) return 1;

    if (PrepareImportFacade(&mode, &target) != 0) return 1;
    fImportMode = mode;
    facade->SetImportMode(mode);

    if (ScriptedImport::GetShowDialog()) {
        if (RunImportDialog() != 0) return 1;
    } else {
        // Everything was taken from the scripted properties.
        ResetScriptedImportProperties();
    }

    int16 placeFolioBoxes = 1;
    if (int32 err = ApplyPrefSetPreferences(&placeFolioBoxes); err != 0) return err;

    fStream->SetStreamState(kStreamStateGood);
    fStream->Seek(fHeader->GetOffset(8), kSeekFromStart);
    fEdition = std::make_unique<CKLVEdition>(fStream, facade->GetEdition());
    if (!fEdition->IsValid()) return 1;
    ReadSectionPages(fStream);

    int32 result = 0;
    if (mode == IImportFacade::kNewDocument) {
        result = CreateImportDocument();
    } else {
        // Insert and overlay act on the target only: without one the ads would land in
        // whatever document is current.
        if (!target.IsValid()) return 1;
        const int16 overlay = mode == IImportFacade::kOverlayPages ? 1 : 0;
        IDataBase* db = target.GetDataBase();
        InterfacePtr<IDocument> document(
            db ? static_cast<IDocument*>(db->Instantiate(target.GetUID(), IDocument::kDefaultIID)) : nullptr);
        if (!fEdition->MatchesDocumentPageSize(document) && !AskSizeMismatch(&overlay)) return 2;
        result = overlay ? SetupOverlay(target) : SetupInsert(target);
    }
    if (result != 0) return result;

    result = RunRecordLoop();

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
                result = PlaceFolioBoxes(folios, fEdition->GetPageWidth(), facade->GetFirstPage(),
                                         facade->GetLastPage(), facade->GetStartOnLeftPage(), FolioMatchOption(),
                                         *range, int16(options->GetFirstTargetPage()), placeFolioBoxes);
        }
    }
    if (result != 0) return result;

    // One page per spread when the set asks for single pages.
    if (fPrefSet && ((mode == IImportFacade::kNewDocument && fPrefSet->GetPageOption() == 0) ||
                     (mode != IImportFacade::kNewDocument && !fTargetIsFacing))) {
        const UIDRef doc = tk->GetDocument();
        IDataBase* db = doc.GetDataBase();
        InterfacePtr<IPageList> pages(db ? static_cast<IPageList*>(db->Instantiate(doc.GetUID(), IPageList::kDefaultIID))
                                         : nullptr);
        const int16 off = 0;
        for (int32 i = 0; pages && i < pages->GetPageCount(); ++i) tk->SetFacingPages(doc, &off);
    }

    result = 0;
    if (fLayerMgr) fLayerMgr->ApplyPostAction1();
    tk->MarkDocument(tk->GetDocument());
    if (fPrefSet && fPrefSet->GetAfterImportStep() == 1) result = tk->RunDocumentAction();
    tk->SetDocumentFlag(1);
    if (fLayerMgr) {
        fLayerMgr->ApplyPostAction2();
        fLayerMgr->ApplyPostAction1();
    }
    return result;
}

int32 CKLVFileImporter::RunImportDialog()
{
    Utils<IImportFacade> facade;
    int32 answer = 1;
    InterfacePtr<IKLVPrefSet> set;
    if (ISession* session = GetExecutionContextSession()) {
        InterfacePtr<IImportUIBridge> bridge(session, plexa::IID_IIMPORTUIBRIDGE);
        const int16 displayAd = 1;
        if (bridge) answer = bridge->DoImportDialog(set, fSelf, &displayAd);
    }
    if (!facade || facade->IsAccepted() == 0) return 1;
    if (set) SetPrefSet(set.forget());
    return answer != 0 ? 1 : 0;
}

int32 CKLVFileImporter::PrepareImportFacade(int16* mode, UIDRef* target)
{
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    if (!facade || !options) return 1;

    const uint8 high = uint8(WLocaleSetting::GetLocale().GetUserInterfaceId() >> 8);
    if (high == 0x01 || high == 0xFF) {
        Utils<ILayoutUtils> layout;
        *target = layout ? layout->GetFrontDocument() : UIDRef();
    } else {
        *target = ScriptedImport::GetTargetDocument();
    }

    CKLVFolioList* list = options->GetEditionFolioList(1);
    if (ScriptedImport::GetFirstPage().IsEmpty()) facade->SetFirstFolio(FolioText(list, false));
    if (ScriptedImport::GetLastPage().IsEmpty()) facade->SetLastFolio(FolioText(list, true));

    const int32 count = CountEditions();
    if (count < 1) return 1;
    EditionNameList names;
    for (int32 i = 1; i <= count; ++i) {
        PMString name;
        GetEditionName(i, name);
        names.push_back(name);
    }
    const int16 count16 = int16(count);
    facade->SetEditionNames(&count16, names);

    if (ScriptedImport::GetShowDialog()) {
        if (target->IsValid()) return AskImportMode(mode, fIssue.get());
        return 0;
    }

    *mode = IImportFacade::kNewDocument;
    if (target->IsValid()) {
        *mode = ScriptedImport::GetTargetDocument().IsValid() ? IImportFacade::kInsertPages : IImportFacade::kNewDocument;
        facade->SetImportMode(*mode);
    }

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
        return 1;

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
        const int32 first = list->IndexOf(ScriptedImport::GetFirstPage());
        if (first > 0) facade->SetFirstPage(int16(first));
        const int32 last = list->IndexOf(ScriptedImport::GetLastPage());
        if (last > 0 && last < facade->GetLastPage()) facade->SetLastPage(int16(last));
    }
    facade->SetStartOnLeftPage(ScriptedImport::GetStartOnLeftPage() ? 1 : 0);
    facade->SetMatchPageNumbers(ScriptedImport::GetMatchPageNumbers() ? 1 : 0);

    if (CPageRange* range = options->GetPageRange()) {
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
            for (int32 i = 0; i < prefs->GetCount() && !set; ++i) {
                PMString name;
                prefs->GetSetName(i, name);
                if (name.Compare(kFalse, ScriptedImport::GetPrefSetName()) == 0) set = GetPrefSetByIndex(i);
            }
            if (!set && !ScriptedImport::GetPrefSetName().IsEmpty()) {
                ScriptedImportCheck::ReportUnknownPrefSet(prefs, ScriptedImport::GetPrefSetName());
                return 1;
            }
            if (!set) set = GetDisplayPrefSet();
            SetPrefSet(set);
        }
    }
    return 0;
}

int32 CKLVFileImporter::AskImportMode(int16* mode, CKLVIssue* issue)
{
    if (!issue) return 1;
    const int16 answer = AskImportChoice(issue->GetName());
    *mode = answer;
    return answer == -1 ? 2 : 0;
}

int32 CKLVFileImporter::ApplyPrefSetPreferences(int16* placeFolioBoxes)
{
    InterfacePtr<IDisplayPerformancePrefs> display(QuerySessionPreferences<IDisplayPerformancePrefs>());
    if (!display) return 1;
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

void CKLVFileImporter::ReadSectionPages(IPMStream* stream)
{
    if (!fHeader || fHeader->GetVersion() < kSectionVersion) return;
    fSections.Clear();
    ReadSectionLists(stream, fSections);
}

void CKLVFileImporter::GetResultDocument(UIDRef* out)
{
    if (!out) return;
    Utils<ITarnDocUtils> tk;
    *out = tk ? tk->GetDocument() : UIDRef();
}

int32 CKLVFileImporter::CountEditions() { return fPreEditions ? fPreEditions->Count() : 0; }

void CKLVFileImporter::GetEditionName(int32 index, PMString& out)
{
    const CKLVPreEdition* entry = fPreEditions ? fPreEditions->Item(index) : nullptr;
    out = entry ? entry->GetName() : PMString();
}

PMString CKLVFileImporter::GetCurrentEditionName() { return fEdition ? fEdition->GetName() : PMString(); }

int16 CKLVFileImporter::GetEditionValue(int32 index)
{
    const CKLVPreEdition* entry = fPreEditions ? fPreEditions->Item(index) : nullptr;
    return entry ? entry->GetPageCount() : 1;
}

CKLVFolioList* CKLVFileImporter::GetFolioList(int32 edition)
{
    if (!fHeader || !fPreEditions || fPreEditions->Count() < 1 || !fStream) return nullptr;
    if (fHeader->GetVersion() < kSectionVersion) {
        const CKLVPreEdition* entry = fPreEditions->Item(edition);
        return entry ? new CKLVFolioList(entry->GetStream(), entry->GetFolioPositions()) : nullptr;
    }
    KLVStreamRestorer restore(fStream);
    fStream->SetStreamState(kStreamStateGood);
    fStream->Seek(fHeader->GetOffset(8), kSeekFromStart);
    CKLVEdition temporary(fStream, edition);
    if (!temporary.IsValid()) return nullptr;
    ReadSectionPages(fStream);
    auto* list = new CKLVFolioList();
    int32 position = 0;
    for (int32 s = 0; s < fSections.Count(); ++s)
        for (int32 p = 0; p < fSections.Get(s)->Count(); ++p)
            list->Append(CKLVFolio(fSections.Get(s)->Get(p)->GetFolio(), position++));
    return list;
}

void CKLVFileImporter::GetAdFieldText(PMString* out, CKLVAd*, PMString)
{
    // Comes with the ad placement.
    if (out) *out = PMString();
}

int32 CKLVFileImporter::PlaceArtworkIfValid(const UIDRef& frame, CKLVAd* ad, const PMRect& bounds)
{
    return frame.IsValid() ? PlaceArtwork(ad, frame, bounds) : 0;
}

bool CKLVFileImporter::StartsBeyondPageWidth(const PMRect& rect)
{
    Utils<ITarnDocUtils> tk;
    PMReal width = 0;
    UIDRef page;
    if (!tk || tk->GetPageWidth(0, &width, &page) != 0) return false;
    return rect.Left() >= width - 1e-8;
}

int32 CKLVFileImporter::PlaceArtwork(CKLVAd*, const UIDRef&, const PMRect&)
{
    // Comes with the ad placement.
    return 0;
}

void CKLVFileImporter::EditionChanged(int32)
{
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    if (!facade || !options) return;
    const CKLVFolioList* list = options->GetEditionFolioList(facade->GetEdition());
    facade->SetFirstFolio(FolioText(list, false));
    facade->SetLastFolio(FolioText(list, true));
}

int32 CKLVFileImporter::ApplyFrameStyle(const UIDRef& frame)
{
    if (!fPrefSet) return 0;
    PMString setName;
    fPrefSet->GetName(setName);
    if (setName.IsEmpty()) return 0;
    if (fPrefSet->GetUseObjectStyle()) {
        const PMString style = fPrefSet->GetObjectStyleName();
        if (style.IsEmpty()) return 1;
        const PMString none("[None]", PMString::kDontTranslateDuringCall);
        return ApplyObjectStyleByName(frame, FrontDocumentHasObjectStyle(style) ? style : none);
    }
    Utils<ITarnDocUtils> tk;
    if (!tk) return 0;
    PMString stroke, fill;
    fPrefSet->GetStrokeSwatch(stroke);
    fPrefSet->GetFillSwatch(fill);
    if (tk->FindSwatch(stroke) != -1 && tk->ApplyStrokeSwatch(stroke, frame) == kSuccess && tk->FindSwatch(fill) != -1)
        tk->ApplyFillSwatch(fill, frame);

    WDXItemRecord record;
    record.mode = fPrefSet->GetWDXMode();
    IDataBase* db = frame.GetDataBase();
    InterfacePtr<IGeometry> geometry(db ? static_cast<IGeometry*>(db->Instantiate(frame.GetUID(), IGeometry::kDefaultIID))
                                        : nullptr);
    if (geometry) {
        PMRect bounds = geometry->GetPathBoundingBox();
        TransformInnerRectToPasteboard(geometry, &bounds);
        record.left = bounds.Left();
        record.top = bounds.Top();
        record.right = bounds.Left() + bounds.Width();
        record.bottom = bounds.Top() + bounds.Height();
    }
    record.flag = record.mode == 1 || record.mode == 2 ? 0 : 1;
    WDXHelper().Apply(UIDList(frame), record);
    ReportGlobalError();
    return 0;
}

int32 CKLVFileImporter::ApplyObjectStyleByName(const UIDRef& frame, const PMString& name)
{
    if (!frame.GetUID().IsValid()) return 1;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IServiceRegistry> services(session, IServiceRegistry::kDefaultIID);
    if (!services) return 1;
    InterfacePtr<IObjectStyleClearFacility> clear(
        QueryFacility<IObjectStyleClearFacility>(services, host::kObjectStyleClearFacilityBoss));
    InterfacePtr<IObjectStyleApplyFacility> apply(
        QueryFacility<IObjectStyleApplyFacility>(services, host::kObjectStyleApplyFacilityBoss));
    if (!clear || !apply) return 1;
    clear->ClearObjectStyle(UIDList(frame));
    return apply->ApplyObjectStyleByName(UIDList(frame), name, kTrue, kFalse);
}

// ---- Record loop ----

int32 CKLVFileImporter::ImportRecords()
{
    if (!fStream || !fHeader || !fEdition) return 0;
    CKLVImportDialogOptions* options = Options();
    const CPageRange* range = options ? options->GetPageRange() : nullptr;
    const int32 version = fHeader->GetVersion();
    KLVStream in(fStream);

    // Every read below is bounded: the loop ends at the first one that fails.
    int32 count = 0;
    ReadCustomDataRefs(fStream);
    if (version < 64) {
        int16 count16 = 0;
        bool ok = in.SeekTo(fHeader->GetOffset(10));
        if (ok) ReadCustomDataRefs(fStream);
        ok = ok && in.SeekTo(int64(fHeader->GetOffset(2)) + 126);
        for (int list = 0; ok && list < 2; ++list) {
            int32 n = 0;
            ok = in.ReadInt32(n) && in.RequireCount(n, 24 + 4);
            for (int32 i = 0; ok && i < n; ++i) ok = in.Skip(24) && in.SkipBlob();
        }
        if (ok && in.ReadInt16(count16)) count = count16;
    } else if (!in.SeekTo(fHeader->GetOffset(2)) || !in.ReadInt32(count)) {
        count = 0;
    }

    RangeProgressBar bar(PMString("0x15a300kImportProcessing"), range ? range->GetFirstPage() - 1 : 0,
                         range ? range->GetLastPage() : 0, kTrue, kTrue);
    auto showPage = [&bar](int16 page) {
        PMString text("0x15a300kImportPageNumber");
        text.Translate();
        text.AppendNumber(page);
        bar.SetTaskText(text, 1);
    };

    int32 result = 0;
    for (int32 i = 1; i <= count; ++i) {
        fRecordIndex = i;
        if (bar.WasCancelled()) break;
        uint32 tag = FourCC("cAd ");
        if (version >= 80 && !in.ReadUInt32(tag)) break;
        PMString name;
        if (tag == FourCC("TRVN")) {
            CTrevanicAd ad(fStream, fEdition.get(), fHeader.get(), fPrefSet, name);
            if (!ad.IsValid()) break;
            if ((result = PlaceAdOnPages(&ad, tag)) != 0) break;
            showPage(ad.GetPage());
            bar.SetPosition(ad.GetPage());
        } else if (tag == FourCC("cAd ") || tag == FourCC("DTRK") || tag == FourCC("KLAS")) {
            CKLVAd ad(fStream, fEdition.get(), fHeader.get(), fPrefSet, name);
            if (!ad.IsValid()) break;
            if (tag == FourCC("DTRK")) {
                PMString secondName;
                CKLVAd second(fStream, fEdition.get(), fHeader.get(), fPrefSet, secondName);
                if (!second.IsValid()) break;
                PMRect r = ad.GetRect();
                r.Right(r.Right() + 2 * fEdition->GetLeftMargin() + second.GetRect().Width());
                ad.SetRect(r);
                tag = FourCC("cAd ");
            } else if (tag == FourCC("KLAS")) {
                int16 dropped = 0;
                if (!in.ReadInt16(dropped)) break;
            }
            if ((result = PlaceAdOnPages(&ad, tag)) != 0) break;
            if (ad.GetPage() != 0) showPage(ad.GetPage());
            bar.SetPosition(ad.GetPage());
        } else {
            ShowImportAlert(PMString("This File Format is not supported.", PMString::kDontTranslateDuringCall),
                            plexa::prompt::kWarningAlert);
            break;
        }
    }
    FreeCustomDataRefs();
    return result;
}

int32 CKLVFileImporter::PlaceAdOnPages(CKLVAd* ad, uint32 tag)
{
    CKLVImportDialogOptions* options = Options();
    Utils<ITarnDocUtils> tk;
    const int16 p = ad->GetPage();
    ad->SetPlacedPage(p);
    if (p == 0 || (!ad->IsPlacedInEdition() && CountEditions() != 1)) return 0;
    if (fLayerMgr && tk) tk->SetTargetLayer(fLayerMgr->AdLayer);
    const CPageRange* range = options ? options->GetPageRange() : nullptr;
    if (!range || !range->Contains(p)) return 0;
    // Inserted pages take the ads whatever the match-page-numbers option says: matching
    // would lay them over the target's own pages.
    const bool match = options->GetMatchPageNumbers() && options->GetImportMode() != IImportFacade::kInsertPages;
    const int32 offset = (match ? range->GetFirstPage() : options->GetFirstTargetPage()) - 1;
    PMString label;
    range->GetPageLabel(p, label);
    bool ok = false;
    const int32 position = label.GetAsNumber(&ok);
    if (!ok) return 0;
    return PlaceAdOnPage(ad, position, offset, tag);
}

int32 CKLVFileImporter::PlaceAdOnPage(CKLVAd* ad, int32 position, int32 pageOffset, uint32)
{
    const int32 index = pageOffset + position - 1;
    ad->SetPage(int16(index));
    PMPoint corners[2];
    PMRect rect;
    ComputeAdRect(ad, corners, rect);
    UIDRef page, frame;
    const bool placed = PlaceAdContent(ad, index, ad->GetFileName(), &page, rect, &frame);
    ReportGlobalError();
    // Bleed ads on right-hand pages: the content is moved by the difference of two
    // measurements of the same frame, which is always 0; nothing to do.
    PMString id;
    id.AppendNumber(ad->GetID());
    PMString field;
    ad->GetFieldText(FourCC("pCF1"), field, kFalse);
    PlaceInfoBoxAndLabels(frame, ad, corners, rect, index, placed, ad->GetName(), ad->GetFileName(), id, field,
                          kFalse);
    return 0;
}

void CKLVFileImporter::ComputeAdRect(CKLVAd* ad, PMPoint corners[2], PMRect& rect)
{
    Utils<ITarnDocUtils> tk;
    UIDRef page;
    const bool hasPage = tk && tk->GetPage(ad->GetPage(), &page) == kSuccess && page.IsValid();
    const PMReal width = fEdition ? fEdition->GetPageWidth() : PMReal(0);
    PMPoint tl, br;
    ad->GetCornerPoints(tl, br);
    rect = PMRect(tl.X(), tl.Y(), br.X(), br.Y());
    if (rect.Left() >= width - 1 - 1e-8) rect.MoveRel(-width, 0);
    tl = rect.LeftTop();
    br = PMPoint(rect.Right(), rect.Bottom());
    if (ad->IsBleed()) {
        Utils<IPageUtils> pages;
        const bool16 left = hasPage && pages && pages->GetPagePosition(page) == kLeftPage ? kTrue : kFalse;
        PMReal x = 0, y = 0;
        ad->GetBleedTopLeft(left, x, y);
        tl = PMPoint(tl.X() - x, tl.Y() - y);
        x = 0;
        y = 0;
        ad->GetBleedBottomRight(left, x, y);
        br = PMPoint(br.X() + x, br.Y() + y);
    }
    corners[0] = tl;
    corners[1] = br;
    rect = PMRect(tl.X(), tl.Y(), br.X(), br.Y());
}

bool CKLVFileImporter::PlaceAdContent(CKLVAd* ad, int32 pageIndex, PMString path, UIDRef* page, const PMRect& rect,
                                      UIDRef* frame)
{
    *frame = UIDRef();
    Utils<ITarnDocUtils> tk;
    if (!tk) return false;
    if (fLayerMgr) tk->SetTargetLayer(fLayerMgr->AdLayer);
    PMRect r = rect;
    UIDRef layer;
    IDFile file;
    bool hasFile = false, found = false;
    if (!LocateAdFile(ad, pageIndex, r, &layer, page, file, path, hasFile, found)) return false;
    if (hasFile && found) {
        PlaceLinkedGraphic(frame, file, pageIndex, r);
        ReportGlobalError();
        if (frame->IsValid() && fPrefSet) {
            tk->FitFrameContent(*frame, fPrefSet->GetImageFitting());
            ReportGlobalError();
        }
    } else if (hasFile) {
        tk->CreateRectangleFrame(pageIndex, r, frame);
    }
    ReportGlobalError();
    if (frame->IsValid()) ApplyFrameStyle(*frame);
    return hasFile && found;
}

bool CKLVFileImporter::LocateAdFile(CKLVAd* ad, int32 pageIndex, PMRect&, UIDRef* layer, UIDRef* page, IDFile& file,
                                    PMString& path, bool& hasFile, bool& fileFound)
{
    // The rectangle stays in the page's coordinates: the toolkit's frame operations take those.
    Utils<ITarnDocUtils> tk;
    if (pageIndex < 0 || !tk) return false;
    *layer = tk->GetPageLayer(pageIndex, page);
    if (!layer->IsValid()) return false;
    fileFound = false;
    hasFile = !path.IsEmpty();
    if (!hasFile) return true;
    PMString used;
    FileFromPathText(file, path, used);
    fileFound = FileUtils::DoesFileExist(file) && !FileUtils::IsDirectory(file);
    if (!fileFound && fPrefSet && fPrefSet->GetPromptMissingFiles()) {
        if (++fMissingFiles == 2 && AskTooManyLinks() == plexa::prompt::kStopAsking) fStopPrompting = 1;
        IDFile chosen;
        if (!fStopPrompting && PromptForMissingLink(chosen, path, PMString()) == plexa::prompt::kLinkChosen) {
            path = FileUtils::IDFileToPMString(chosen);
            if (ad) ad->SetFileName(path);
            file = chosen;
            fileFound = true;
        }
    }
    return true;
}

IDFile& CKLVFileImporter::FileFromPathText(IDFile& file, const PMString& path, PMString& used)
{
    const std::string text = path.GetUTF8String();
    if (!text.empty() && text[0] == '/') {
        used = PMString(FileURLOfPath(text).c_str(), PMString::kDontTranslateDuringCall);
        if (!FileUtils::FileURLToSysFile(used, file)) file = FileUtils::PMStringToSysFile(path);
    } else {
        used = path;
        file = FileUtils::PMStringToSysFile(path);
    }
    return file;
}

void CKLVFileImporter::PlaceLinkedGraphic(UIDRef* frame, const IDFile& file, int32 pageIndex, const PMRect& rect)
{
    *frame = UIDRef();
    Utils<ITarnDocUtils> tk;
    UIDRef made;
    if (!tk || tk->CreateRectangleFrame(pageIndex, rect, &made) != kSuccess || !made.IsValid()) return;
    // A file the host cannot import leaves the frame empty: the ad keeps its frame.
    if (tk->ImportFileIntoFrame(file, made) == tarn::kImportedIntoFrame) tk->FitFrameContent(made, 4);
    *frame = made;
}

void CKLVFileImporter::PlaceInfoBoxAndLabels(const UIDRef& placed, CKLVAd* ad, const PMPoint corners[2], const PMRect&,
                                             int32 pageIndex, bool graphicPlaced, const PMString& name,
                                             const PMString& path, const PMString& idText, const PMString& fieldText,
                                             bool16 doubleTruck)
{
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    UIDRef infoBox;
    if (fPrefSet && tk && (graphicPlaced ? fPrefSet->GetInfoBoxForLinked() : fPrefSet->GetInfoBoxForUnlinked())) {
        if (fLayerMgr && facade && facade->GetKLVInfoBoxOnAdLayer() == 0) tk->SetTargetLayer(fLayerMgr->InfoboxLayer);
        if (ad) PlaceAdInfoBox(ad, corners, pageIndex, &infoBox);
        ReportGlobalError();
    }
    if (infoBox.IsValid() && tk) {
        ApplyInfoBoxStyle(infoBox, graphicPlaced);
        // A group is the ad's frame and its box: an ad without a frame keeps its box alone.
        if (fPrefSet && fPrefSet->GetGroupInfoBox() == 1 && placed.IsValid()) {
            tk->GroupItems(UIDList(placed), infoBox);
            ReportGlobalError();
        }
    }
    WriteAdScriptLabels(placed, name, path, infoBox, idText, fieldText, doubleTruck, kFalse, kFalse);
}

void CKLVFileImporter::PlaceAdInfoBox(CKLVAd* ad, const PMPoint corners[2], int32 pageIndex, UIDRef* infoBox)
{
    *infoBox = UIDRef();
    if (!ad) return;
    CInfoBox box(ad);
    box.PlaceInfoBox(corners, pageIndex);
    ReportGlobalError();
    if (box.FillInfoBoxText(fPrefSet) == kSuccess) *infoBox = box.GetFrame();
    ReportGlobalError();
}

void CKLVFileImporter::ApplyInfoBoxStyle(const UIDRef& infoBox, bool graphicPlaced)
{
    if (!fPrefSet || !infoBox.IsValid()) return;
    ApplyParagraphStyleToFrame(fPrefSet->GetInfoBoxStyle(), UIDList(infoBox));
    WDXItemRecord record;
    record.mode = 4;
    IDataBase* db = infoBox.GetDataBase();
    InterfacePtr<IGeometry> geometry(
        db ? static_cast<IGeometry*>(db->Instantiate(infoBox.GetUID(), IGeometry::kDefaultIID)) : nullptr);
    if (geometry) {
        PMRect bounds = geometry->GetPathBoundingBox();
        TransformInnerRectToPasteboard(geometry, &bounds);
        record.left = bounds.Left();
        record.top = bounds.Top();
        record.right = bounds.Left() + bounds.Width();
        record.bottom = bounds.Top() + bounds.Height();
    }
    record.flag = 1;
    WDXHelper().Apply(UIDList(infoBox), record);
    const bool16 nonprinting = graphicPlaced ? fPrefSet->GetInfoBoxFlagLinked() : fPrefSet->GetInfoBoxFlagUnlinked();
    Utils<ITarnDocUtils> tk;
    if (nonprinting == 1 && tk) tk->SetNonprinting(infoBox.GetUID(), 1);
}

int32 CKLVFileImporter::ApplyParagraphStyleToFrame(const PMString& style, const UIDList& frames)
{
    Utils<ITarnDocUtils> tk;
    const UIDRef doc = tk ? tk->GetDocument() : UIDRef();
    IDataBase* db = doc.GetDataBase();
    if (!db || frames.IsEmpty()) return -1;
    InterfacePtr<IDocument> document(static_cast<IDocument*>(db->Instantiate(doc.GetUID(), IDocument::kDefaultIID)));
    const UIDRef workspace = document ? document->GetDocWorkSpace() : UIDRef();
    InterfacePtr<IStyleGroupManager> styles(
        workspace.IsValid() ? static_cast<IStyleGroupManager*>(
                                  workspace.GetDataBase()->Instantiate(workspace.GetUID(), host::IID_IPARASTYLEGROUP))
                            : nullptr);
    // A name the document does not know has no style to apply.
    const UID styleUID = styles ? styles->FindByName(style) : kInvalidUID;
    if (!styleUID.IsValid()) return -1;
    InterfacePtr<IPageItem> item(static_cast<IPageItem*>(
        frames.GetDataBase() ? frames.GetDataBase()->Instantiate(frames.At(0), IPageItem::kDefaultIID) : nullptr));
    const UID story = item ? item->GetStoryUID() : kInvalidUID;
    InterfacePtr<ITextModel> text(story.IsValid() ? static_cast<ITextModel*>(frames.GetDataBase()->Instantiate(
                                                        story, ITextModel::kDefaultIID))
                                                  : nullptr);
    InterfacePtr<ITextModelCmds> cmds(text, ITextModelCmds::kDefaultIID);
    if (!text || !cmds) return -1;
    InterfacePtr<ICommand> cmd(cmds->ApplyStyleCmd(0, text->TotalLength(), styleUID, kFalse));
    if (!cmd || CmdUtils::ProcessCommand(cmd) != kSuccess) {
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        ShowImportAlert(PMString("Error : ApplyStyleFailed", PMString::kDontTranslateDuringCall),
                        plexa::prompt::kWarningAlert);
    }
    return 1;
}

bool16 CKLVFileImporter::SetPageRange(const PMString& rangeText)
{
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    CPageRange* range = options ? options->GetPageRange() : nullptr;
    if (!facade || !range) return kFalse;
    CKLVFolioList* list = options->GetEditionFolioList(facade->GetEdition());
    range->LowerBound = 1;
    range->UpperBound = list ? list->GetCount() : 0;
    range->SetFolioList(list);
    range->SetText(rangeText);
    range->LowerBound = range->GetMinPage();
    range->UpperBound = range->GetMaxPage();
    range->MatchPageNumbers = facade->GetMatchPageNumbers();
    facade->SetFirstPage(int16(range->GetMinPage()));
    facade->SetLastPage(int16(range->GetMaxPage()));
    return range->Valid ? kTrue : kFalse;
}

// ---- Document set-up ----

int32 CKLVFileImporter::CreateImportDocument()
{
    if (!fEdition) return 1;
    Utils<ITarnDocUtils> tk;
    CKLVImportDialogOptions* options = Options();
    if (!tk || !options) return 1;
    options->ClampPageRange(fEdition.get(), fPreEditions ? fPreEditions->Item(fEdition->GetNumber()) : nullptr);

    const PMRect pageRect(0, 0, fEdition->GetPageWidth(), fEdition->GetPageHeight());
    if (int32 err = tk->NewDocument(fEdition->GetColumnCount(), fEdition->GetGutter(), fEdition->GetMarginRect(), pageRect))
        return err;
    if (int32 err = tk->SetDocumentFlag(0)) return err;
    // Facing pages from the start when the set asks for them: bleeds go by the page sides.
    if (fPrefSet && fPrefSet->GetPageOption() != 0) {
        const int16 facing = 1;
        tk->SetFacingPages(tk->GetDocument(), &facing);
    }

    InterfacePtr<IFileSpecification> spec(fStream, plexa::IID_IHOSTFILESPEC);
    if (spec) {
        PMString name = LeafName(FileUtils::IDFileToPMString(spec->GetFile()));
        name.Append(PMString(" - ", PMString::kDontTranslateDuringCall));
        name.Append(fEdition->GetName());
        if (int32 err = tk->SetDocumentName(name)) return err;
    }
    if (int32 err = tk->SetColumns(fEdition->GetColumnCount(), fEdition->GetGutter())) return err;
    int16 spreads = 0;
    if (int32 err = AddDocumentPages(&spreads)) return err;
    if (fHeader && fHeader->GetVersion() < kSectionVersion)
        if (int32 err = tk->SetPageMargins(fEdition->GetMarginRect())) return err;
    if (int32 err = tk->RunDocumentCommand()) return err;
    if (int32 err = tk->RemoveLeadingSpreads(spreads)) return err;
    if (int32 err = tk->SetDisplayQuality(fPrefSet ? fPrefSet->GetImageDisplay() : int16(3))) return err;
    if (int32 err = tk->SetMeasurementUnits(UnitClassForCode(fEdition->GetHorizontalUnit()),
                                            UnitClassForCode(fEdition->GetVerticalUnit())))
        return err;
    fLayerMgr.reset(CKLVLayerMgr::Create(fPrefSet, options, fEdition->GetName()));
    if (fHeader && fHeader->GetVersion() >= kSectionVersion) ApplyPageColumns();
    if (fPrefSet && fPrefSet->GetMarginTextFrames() == 1)
        if (int32 err = PlaceMarginTextFrames()) return err;
    return 0;
}

int32 CKLVFileImporter::AddDocumentPages(int16* spreadCount)
{
    *spreadCount = 0;
    Utils<IImportFacade> facade;
    Utils<ITarnDocUtils> tk;
    CKLVImportDialogOptions* options = Options();
    if (!fEdition || !facade || !tk) return 1;

    int32 n = fEdition->GetPageCount();
    int32 first = 1;
    if (!facade->GetAllPages()) {
        const CPageRange* range = options ? options->GetPageRange() : nullptr;
        first = range ? range->GetFirstPage() : facade->GetFirstPage();
        n = range && range->PageCount > 0 ? range->PageCount : facade->GetLastPage();
    }
    const bool optionLeft = facade->GetStartOnLeftPage() == 1;
    const bool16 startLeft = (!facade->GetAllPages() && first % 2 == 0) || optionLeft ? kTrue : kFalse;

    const PMRect pageRect(0, 0, fEdition->GetPageWidth(), fEdition->GetPageHeight());
    for (int32 i = 1; i <= n;) {
        int32 pages = 2;
        if (i == 1)
            pages = (n < 2 || (first % 2 == 1 && !optionLeft)) ? 1 : 2;
        else if (i == n)
            pages = 1;
        if (int32 err = tk->AppendSpread(pages, pageRect, startLeft, -1)) return err;
        ++*spreadCount;
        i += pages;
    }
    return 0;
}

void CKLVFileImporter::ApplyPageColumns()
{
    Utils<IImportFacade> facade;
    Utils<ITarnDocUtils> tk;
    CKLVImportDialogOptions* options = Options();
    if (!fEdition || !facade || !tk) return;

    int32 first = 1, count = 0;
    if (facade->GetAllPages()) {
        count = fEdition->GetPageCount();
    } else if (const CPageRange* range = options ? options->GetPageRange() : nullptr) {
        first = range->GetFirstPage();
        count = range->PageCount > 0 ? range->PageCount : facade->GetLastPage();
    }

    int32 i = 0, d = 0;
    for (int32 s = 0; s < fSections.Count(); ++s) {
        const CKLVPageObjectList* section = fSections.Get(s);
        for (int32 p = 0; p < section->Count() && d < count; ++p) {
            ++i;
            if (i < first) continue;
            const CKLVPageObject* object = section->Get(p);
            UIDRef page;
            PMReal width = 0;
            if (tk->GetPageWidth(d, &width, &page) != 0) return;
            const PMRect& m = object->GetMarginRect();
            MarginsCmdValues margins;
            margins.left = m.Left();
            margins.top = m.Top();
            margins.right = m.Right();
            margins.bottom = m.Bottom();
            ProcessPageCommand<IMarginsCmdData>(host::kSetMarginsCmdBoss, margins, page);

            PageColumnsCmdValues columns;
            columns.count = int32(object->GetColumnCount());
            columns.gutter = object->GetGutter();
            ProcessPageCommand<IPageColumnsCmdData>(host::kSetPageColumnsCmdBoss, columns, page);

            const PMReal n = object->GetColumnCount();
            const PMReal g = object->GetGutter();
            ColumnPositionsCmdValues positions;
            if (n > 0) {
                const PMReal w = (width - m.Left() - m.Right() - (n - 1) * g) / n;
                PMReal start = 0;
                for (int32 k = 0; PMReal(k) < n - 1e-8; ++k) {
                    positions.positions.push_back(start);
                    positions.positions.push_back(start + w);
                    start = start + w + g;
                }
            }
            ProcessPageCommand<IColumnPositionsCmdData>(host::kSetColumnPositionsCmdBoss, positions, page);
            ++d;
        }
    }
}

int32 CKLVFileImporter::PlaceMarginTextFrames()
{
    if (!fEdition) return 1;
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    if (!tk || !facade) return 1;
    if (fLayerMgr) {
        tk->GetDefaultLayer(&fLayerMgr->DefaultLayer);
        tk->SetTargetLayer(fLayerMgr->DefaultLayer);
    }
    CKLVImportDialogOptions* options = Options();
    if (!options) return 1;
    int32 p1 = facade->GetFirstPage(), p2 = facade->GetLastPage();
    int32 start = p1;
    const int16 mode = facade->GetImportMode();
    // Inserted pages take the frames whether or not all pages are imported, as they take the
    // ads: unshifted, the frames would land on the target's own pages.
    if (mode == IImportFacade::kInsertPages)
        start = options->GetFirstTargetPage();
    else if (mode == IImportFacade::kOverlayPages && !facade->GetMatchPageNumbers())
        start = facade->GetOverlayStartPage();
    else if (mode == IImportFacade::kNewDocument && !facade->GetAllPages())
        start = 1;
    p2 = start + (p2 - p1);
    p1 = start;
    return tk->CreateMarginTextFrames(p1, int16(p2));
}

int32 CKLVFileImporter::PrepareTarget(const UIDRef& target)
{
    Utils<ITarnDocUtils> tk;
    CKLVImportDialogOptions* options = Options();
    if (!tk || !options) return 1;
    options->ClampPageRange(fEdition.get(), nullptr);
    tk->SetDocument(target);
    if (tk->IsFacingPages()) fTargetIsFacing = 1;
    return 0;
}

int32 CKLVFileImporter::FinishTargetSetup(int16 basePage)
{
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    if (!tk || !facade || !options) return 1;
    fLayerMgr.reset(CKLVLayerMgr::Create(fPrefSet, options, GetCurrentEditionName()));
    if (fPrefSet && fPrefSet->GetMarginTextFrames() == 1)
        if (int32 err = PlaceMarginTextFrames()) return err;
    if (int32 err = tk->SetDisplayQuality(fPrefSet ? fPrefSet->GetImageDisplay() : int16(3))) return err;

    const CKLVFolioList* folios = options->GetFolioList();
    const CPageRange* range = options->GetPageRange();
    PMReal width = 0;
    UIDRef first;
    if (!fPrefSet || !folios || !range || tk->GetPageWidth(0, &width, &first) != 0 || fFolioBoxesPlaced ||
        fPrefSet->GetPlacePageLabels() != 1)
        return 0;
    fFolioBoxesPlaced = 1;
    if (fLayerMgr) CKLVLayerMgr::ActivateLabelsLayer(fLayerMgr.get());
    return PlaceFolioBoxes(folios, width, facade->GetFirstPage(), facade->GetLastPage(), facade->GetStartOnLeftPage(),
                           FolioMatchOption(), *range, basePage, 1);
}

int32 CKLVFileImporter::SetupOverlay(const UIDRef& target)
{
    if (!target.IsValid()) return 0;
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    const CPageRange* range = options ? options->GetPageRange() : nullptr;
    if (!tk || !facade || !range) return 1;
    if (int32 err = PrepareTarget(target)) return err;
    const int16 start = facade->GetOverlayStartPage();
    // Pages before the first one do not exist: the first pages' ads would be lost.
    if (start < 1 && !facade->GetMatchPageNumbers()) return 1;
    if (int32 err = tk->SetDocumentFlag(0)) return err;
    if (int32 err = tk->EnsurePageCount(range->PageCount, facade->GetLastPage(), facade->GetMatchPageNumbers(),
                                        uint16(start), facade->GetMasterIndex()))
        return err;
    return FinishTargetSetup(start);
}

int32 CKLVFileImporter::SetupInsert(const UIDRef& target)
{
    if (!target.IsValid()) return 0;
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    const CPageRange* range = options ? options->GetPageRange() : nullptr;
    if (!tk || !facade || !range) return 1;
    if (int32 err = PrepareTarget(target)) return err;

    IDataBase* db = target.GetDataBase();
    InterfacePtr<IPageList> pages(static_cast<IPageList*>(db->Instantiate(target.GetUID(), IPageList::kDefaultIID)));
    const int32 pageCount = pages ? pages->GetPageCount() : 0;
    const int32 position = facade->GetInsertPosition();
    int32 page = facade->GetInsertPage();
    if (position == IImportFacade::kAtStart)
        page = 1;
    else if (position == IImportFacade::kAtEnd)
        page = pageCount;
    // After page 0 is before the first page.
    const bool atFront = position == IImportFacade::kAfterPage && page == 0 && pageCount > 0;
    // Nothing to insert, or a page to insert at that the target does not have: the ads would
    // be laid over the target's own pages. The target stays as it is.
    if (range->PageCount < 1 || position < IImportFacade::kAfterPage || position > IImportFacade::kAtEnd ||
        (!atFront && (page < 1 || page > pageCount)))
        return 1;
    const uint16 page16 = uint16(page);
    facade->SetInsertPage(&page16);
    if (int32 err = tk->SetDocumentFlag(0)) return err;

    const int32 count = range->PageCount;
    const InsertPosition where = atFront ? kInsertBeforePage : InsertPosition(position);
    const int32 at = atFront ? 1 : page;
    const int32 master = facade->GetMasterIndex();
    if (int32 err = tk->InsertPages(&count, &where, &at, &master)) return err;
    const bool before = position == IImportFacade::kBeforePage || position == IImportFacade::kAtStart;
    return FinishTargetSetup(int16(before ? page : page + 1));
}

bool CKLVFileImporter::AskSizeMismatch(const int16* overlay)
{
    PMString message(overlay && *overlay != 0 ? "0x15a300OVERLAY_MISMATCH" : "0x15a300INSERT_MISMATCH");
    message.Translate();
    InterfacePtr<IImportUIBridge> bridge(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
    if (!bridge) return false;
    // Closing the question leaves the target as it is: its cancel answer is "No".
    const int16 defaultButton = 2, cancelButton = 1;
    return bridge->ShowModalAlert(message, PMString("No"), PMString("Yes"), PMString(), &defaultButton,
                                  &cancelButton) == 2;
}
