// The styles of placed frames and info boxes: swatches or object styles, the companion
// record, paragraph styles.
#include "core/importer/CKLVFileImporter.h"

#include "core/doctools/DefaultParagraphStyle.h"
#include "core/doctools/DocQuery.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/Prompts.h"
#include "core/doctools/WDXHelper.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/app/ServiceRegistry.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/document/IPageItems.h"
#include "host/document/IText.h"
#include "host/objmodel/DataBase.h"

using doctools::Query;

namespace {

// The provider of the service registry's object-style service of that class, asked for I.
template <class I>
I* QueryFacility(IServiceRegistry* services, ClassID cls)
{
    // Each provider is held by an InterfacePtr, so its reference is released as the loop moves on
    // or returns.
    for (int32 n = 0; n < services->GetServiceProviderCount(host::kObjectStyleService); ++n) {
        InterfacePtr<IPMUnknown> provider(services->QueryNthServiceProvider(host::kObjectStyleService, n));
        // The interface returned carries its own reference, which the caller must take over, as
        // ApplyObjectStyleByName does with its InterfacePtr.
        if (provider && ::GetClass(provider) == cls) return static_cast<I*>(provider->QueryInterface(I::kDefaultIID));
    }
    return nullptr;
}

// Whether the front document's workspace has an object style of that name.
bool FrontDocumentHasObjectStyle(const PMString& name)
{
    Utils<ILayoutUtils> layout;
    const UIDRef front = layout ? layout->GetFrontDocument() : UIDRef();
    InterfacePtr<IDocument> document = Query<IDocument>(front);
    const UIDRef workspace = document ? document->GetDocWorkSpace() : UIDRef();
    InterfacePtr<IStyleGroupManager> styles = Query<IStyleGroupManager>(workspace, host::IID_IOBJECTSTYLEGROUP);
    return styles && styles->FindByName(name).IsValid();
}
}  // namespace

// Styles a frame by one of two routes, chosen by the preference set. Without a set, or with an
// unnamed one, the frame is left alone and the answer is 0. The object-style route answers 1 for
// an empty style name, otherwise the result of ApplyObjectStyleByName; the swatch route ends in 0
// even if no swatch was applied.
int32 CKLVFileImporter::ApplyFrameStyle(const UIDRef& frame)
{
    if (!fPrefSet) return 0;
    PMString setName;
    fPrefSet->GetName(setName);
    if (setName.IsEmpty()) return 0;
    // An object style replaces the other route entirely: neither the swatches nor the companion
    // record are applied with it.
    if (fPrefSet->GetUseObjectStyle()) {
        const PMString style = fPrefSet->GetObjectStyleName();
        if (style.IsEmpty()) return 1;
        const PMString none("[None]", PMString::kDontTranslateDuringCall);
        // A style the front document lacks is replaced by "[None]", so the frame still has its
        // earlier object style cleared.
        return ApplyObjectStyleByName(frame, FrontDocumentHasObjectStyle(style) ? style : none);
    }
    Utils<ITarnDocUtils> tk;
    if (!tk) return 0;
    PMString stroke, fill;
    fPrefSet->GetStrokeSwatch(stroke);
    fPrefSet->GetFillSwatch(fill);
    // FindSwatch answers -1 for an unknown name. The tests run left to right, so the fill is
    // applied only after the stroke swatch was found and applied; an unknown stroke name leaves
    // the fill untouched too.
    if (tk->FindSwatch(stroke) != -1 && tk->ApplyStrokeSwatch(stroke, frame) == kSuccess && tk->FindSwatch(fill) != -1)
        tk->ApplyFillSwatch(fill, frame);

    const int16 mode = fPrefSet->GetWDXMode();
    // The record's last argument is 0 for modes 1 and 2 and 1 for any other mode, so mode 0 gives
    // 1.
    WDXHelper().Apply(UIDList(frame), MakeWDXItemRecord(frame, mode, mode == 1 || mode == 2 ? 0 : 1));
    ReportGlobalError();
    return 0;
}

// Answers 1 when the frame, the service registry or either facility is missing; otherwise the
// answer is the apply facility's own.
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
    // Both facilities must be at hand before anything is cleared, or a frame could lose its style
    // without getting the new one.
    if (!clear || !apply) return 1;
    clear->ClearObjectStyle(UIDList(frame));
    return apply->ApplyObjectStyleByName(UIDList(frame), name, kTrue, kFalse);
}

void CKLVFileImporter::ApplyInfoBoxStyle(const UIDRef& infoBox, bool graphicPlaced)
{
    if (!fPrefSet || !infoBox.IsValid()) return;
    // A style the document lacks leaves the box's text in the default style.
    ApplyParagraphStyleToFrame(fPrefSet->GetInfoBoxStyle(), UIDList(infoBox));
    // Without the companion nothing is attached (Apply answers 1): nothing to report.
    WDXHelper().Apply(UIDList(infoBox), MakeWDXItemRecord(infoBox, kWDXModeInfoBox, 1));
    // The preference set keeps separate nonprinting flags for boxes with and without a placed
    // graphic.
    const bool16 nonprinting = graphicPlaced ? fPrefSet->GetInfoBoxFlagLinked() : fPrefSet->GetInfoBoxFlagUnlinked();
    Utils<ITarnDocUtils> tk;
    // Only a flag of exactly 1 has an effect; otherwise the box keeps the printing state it has.
    if (nonprinting == 1 && tk) tk->SetNonprinting(infoBox.GetUID(), 1);
}

// Answers -1 when there is no document, frame, style or text to work on, and 1 once the command
// stage is reached, even if the command fails. A caller can't tell from the 1 that the style was
// applied.
int32 CKLVFileImporter::ApplyParagraphStyleToFrame(const PMString& style, const UIDList& frames)
{
    Utils<ITarnDocUtils> tk;
    const UIDRef doc = tk ? tk->GetDocument() : UIDRef();
    if (!doc.GetDataBase() || frames.IsEmpty()) return -1;
    InterfacePtr<IDocument> document = Query<IDocument>(doc);
    const UIDRef workspace = document ? document->GetDocWorkSpace() : UIDRef();
    InterfacePtr<IStyleGroupManager> styles = Query<IStyleGroupManager>(workspace, host::IID_IPARASTYLEGROUP);
    // A name the document does not know has no style to apply.
    const UID styleUID = styles ? styles->FindByName(style) : kInvalidUID;
    if (!styleUID.IsValid()) return -1;
    // Only the first frame of the list is used to find the story.
    InterfacePtr<IPageItem> item = Query<IPageItem>(frames.GetRef(0));
    const UID story = item ? item->GetStoryUID() : kInvalidUID;
    // The story's UID has meaning only in the frame's own database, so the reference is built from
    // that one.
    InterfacePtr<ITextModel> text = Query<ITextModel>(UIDRef(frames.GetDataBase(), story));
    InterfacePtr<ITextModelCmds> cmds(text, ITextModelCmds::kDefaultIID);
    if (!text || !cmds) return -1;
    // The range covers the whole story from position 0, not just the text visible in the frame.
    InterfacePtr<ICommand> cmd(cmds->ApplyStyleCmd(0, text->TotalLength(), styleUID, kFalse));
    if (!cmd || CmdUtils::ProcessCommand(cmd) != kSuccess) {
        // The global error is reset so that a failed style doesn't linger as an error for later
        // steps; the user gets a warning instead.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        ShowImportAlert(PMString("Error : ApplyStyleFailed", PMString::kDontTranslateDuringCall),
                        plexa::prompt::kWarningAlert);
    }
    return 1;
}

// Works like ApplyParagraphStyleToFrame, but answers with host error codes, shows no alert and
// leaves the global error as it is, so handling a failure is up to the caller.
int32 CKLVFileImporter::ApplyParagraphStyleByName(const UIDRef& frame, const PMString& name, bool useDefault)
{
    Utils<ITarnDocUtils> tk;
    const UIDRef doc = tk ? tk->GetDocument() : UIDRef();
    if (!doc.GetDataBase() || !frame.IsValid()) return kFailure;
    UID styleUID;
    // With useDefault the name is ignored, and a missing default style is a failure, with no
    // fallback to the name.
    if (useDefault) {
        if (GetDefaultParagraphStyle(&styleUID) != kSuccess) return kFailure;
    } else {
        InterfacePtr<IDocument> document = Query<IDocument>(doc);
        const UIDRef workspace = document ? document->GetDocWorkSpace() : UIDRef();
        InterfacePtr<IStyleGroupManager> styles = Query<IStyleGroupManager>(workspace, host::IID_IPARASTYLEGROUP);
        styleUID = styles ? styles->FindByName(name) : kInvalidUID;
    }
    if (!styleUID.IsValid()) return kFailure;
    InterfacePtr<IPageItem> item = Query<IPageItem>(frame);
    const UID story = item ? item->GetStoryUID() : kInvalidUID;
    InterfacePtr<ITextModel> text = Query<ITextModel>(UIDRef(frame.GetDataBase(), story));
    InterfacePtr<ITextModelCmds> cmds(text, ITextModelCmds::kDefaultIID);
    if (!text || !cmds) return kFailure;
    InterfacePtr<ICommand> cmd(cmds->ApplyStyleCmd(0, text->TotalLength(), styleUID, kFalse));
    return cmd ? CmdUtils::ProcessCommand(cmd) : kFailure;
}

// Both pointers must be non-null, as they are written before any check. The results count only
// when the answer is true: if the page lookup fails at the end, the layer may already be set.
bool CKLVFileImporter::GetPageAndLayer(int32 pageIndex, UIDRef* layer, UIDRef* page)
{
    Utils<ITarnDocUtils> tk;
    *layer = UIDRef();
    *page = UIDRef();
    if (!tk || pageIndex < 0) return false;
    *layer = tk->GetPageLayer(pageIndex, page);
    if (!layer->IsValid()) return false;
    return tk->GetPage(pageIndex, page) == kSuccess && page->IsValid();
}

void CKLVFileImporter::ActivateEditorialLayer(CKLVLayerMgr* manager)
{
    Utils<ITarnDocUtils> tk;
    // Without a manager the current target layer stays in force.
    if (manager && tk) tk->SetTargetLayer(manager->EditorialLayer);
}
