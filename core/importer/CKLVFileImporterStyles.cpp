// The styles of placed frames and info boxes: swatches or object styles, the companion
// record, paragraph styles.
#include "core/importer/CKLVFileImporter.h"

#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/Prompts.h"
#include "core/doctools/WDXHelper.h"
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

namespace {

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
}  // namespace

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
