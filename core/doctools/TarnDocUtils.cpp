/*
 * Works on one current document through the host's commands: a method looks up the interfaces it
 * needs by UID, fills a command's data, processes it and mostly hands back the host's error code.
 * The calls share the current document with its database and the target layer. SetDocument or a
 * successful NewDocument comes before the methods that work on the current document, and
 * SetTargetLayer before frames and paths are made, because GetPageLayer joins page and target
 * layer into the parent of a new item. An observer on the session forgets both when their document
 * closes.
 */
#include "core/doctools/TarnDocUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <boost/shared_ptr.hpp>

#include "core/doctools/CPageRange.h"
#include "core/doctools/DefaultParagraphStyle.h"
#include "core/doctools/DocQuery.h"
#include "core/registry/Registry.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/document/IPageItems.h"
#include "host/document/IText.h"
#include "host/document/ITextFramePrefs.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/ObjectModel.h"

PLEXA_REGISTER_IMPLEMENTATION(TarnDocUtils, plexa::kTarnDocUtilsImpl)

namespace {

using doctools::Query;

// A command of the class with its data interface set; null when either is missing.
template <class Data>
InterfacePtr<ICommand> MakeCommand(ClassID cls, const typename Data::Values& values, const UIDList& items = UIDList())
{
    // A null command gives a null data interface, so the one test below covers both. The caller
    // owns the command and can read its item list after processing.
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
    InterfacePtr<Data> data(cmd, Data::kDefaultIID);
    if (!data) return {};
    data->Set(values);
    cmd->SetItemList(items);
    return cmd;
}

// A null command counts as a failure, so the result of MakeCommand can be passed straight in.
ErrorCode Process(ICommand* cmd) { return cmd ? CmdUtils::ProcessCommand(cmd) : ErrorCode(kFailure); }

// The whole part of a number, bounded to int32 (0 for NaN).
int32 WholePart(PMReal v)
{
    // NaN has to be taken out first: it compares false with both bounds, so the clamp would let it
    // through to the cast.
    if (std::isnan(v)) return 0;
    // Clamped before the cast, since converting a floating-point value outside int32 is undefined.
    // 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
    v = std::trunc(std::clamp(v, PMReal(std::numeric_limits<int32>::min()), PMReal(std::numeric_limits<int32>::max())));
    return int32(v);
}

// The bounds of the first page of the first spread of the document (any of its interfaces).
bool FirstPageBounds(const IPMUnknown* document, PMRect* bounds)
{
    InterfacePtr<ISpreadList> spreads(document, host::IID_ISPREADLIST);
    IDataBase* db = ::GetDataBase(spreads);
    if (!spreads || !db || spreads->GetSpreadCount() < 1) return false;
    InterfacePtr<IPageList> pages = Query<IPageList>({db, spreads->GetNthSpreadUID(0)}, host::IID_ISPREADPAGELIST);
    // A missing page list is turned into kInvalidUID, so that this case too ends at the geometry
    // test. The caller's bounds are written only when the page was found.
    InterfacePtr<IGeometry> geometry = Query<IGeometry>({db, pages ? pages->GetNthPageUID(0) : kInvalidUID});
    if (!geometry) return false;
    *bounds = geometry->GetPathBoundingBox();
    return true;
}

// Page-list entries beyond this are never built for one spread; the host refuses such counts.
constexpr int32 kPageBoundsListLimit = 10000;

}  // namespace

// ---- the object and its current document ----

TarnDocUtils::TarnDocUtils(IPMUnknown* boss) : CPMUnknown<ITarnDocUtils>(boss), fObserver(boss, this) {}

TarnDocUtils::~TarnDocUtils()
{
    // A pointer to an earlier session is compared but not followed, as that session may be gone.
    // On the current session the observer has to be detached, because it is a member of this
    // object and would be called after its end.
    if (fWatchedSession && fWatchedSession == GetExecutionContextSession()) {
        InterfacePtr<ISubject> subject(fWatchedSession, ISubject::kDefaultIID);
        if (subject) subject->DetachObserver(&fObserver, host::IID_IDOCUMENTLIST);
    }
}

void TarnDocUtils::ClosingObserver::Update(ClassID change, ISubject*, PMIID protocol, void* changedBy)
{
    // The untyped changedBy is taken for a database only after message and protocol have been
    // checked; other notices may carry something else there.
    if (change == host::kDocumentClosingMessage && protocol == host::IID_IDOCUMENTLIST)
        fOwner->DocumentClosing(static_cast<IDataBase*>(changedBy));
}

// The session starts after the utilities object is made, so the observer attaches when a
// document or layer is first set.
void TarnDocUtils::Watch()
{
    ISession* session = GetExecutionContextSession();
    // Setting further documents or layers on the same session stops here, so the observer is
    // attached once. fWatchedSession is set after attaching, which lets a session without a
    // subject be tried again on the next call.
    if (!session || session == fWatchedSession) return;
    InterfacePtr<ISubject> subject(session, ISubject::kDefaultIID);
    if (!subject) return;
    subject->AttachObserver(&fObserver, host::IID_IDOCUMENTLIST);
    fWatchedSession = session;
}

void TarnDocUtils::DocumentClosing(IDataBase* database)
{
    if (!database) return;
    // Document and target layer are tested apart, since the layer may belong to another document
    // than the current one. Only database pointers are compared, and a reference into a closed
    // database would otherwise stay behind for the next call.
    if (fDocumentDataBase == database) {
        fDocument = UIDRef();
        fDocumentDataBase = nullptr;
    }
    if (fTargetLayer.GetDataBase() == database) fTargetLayer = UIDRef();
}

void TarnDocUtils::SetDocument(const UIDRef& document)
{
    // The target layer is left as it is: after a change to another document it still refers to the
    // earlier one until SetTargetLayer is called.
    fDocument = document;
    fDocumentDataBase = document.GetDataBase();
    Watch();
}

UIDRef TarnDocUtils::GetDocument() { return fDocument; }

// Appends one slot per page in spread order, with the page's position in its spread counted from
// 0. For spreads of 1, 2 and 2 pages the fourth slot is the first page of the third spread, with
// position 0. A spread without a page list adds nothing. False means that there is no document; a
// document without pages answers true with no slots.
bool TarnDocUtils::CollectPages(std::vector<PageSlot>* pages) const
{
    InterfacePtr<ISpreadList> spreads = Query<ISpreadList>(fDocument);
    if (!spreads) return false;
    for (int32 s = 0; s < spreads->GetSpreadCount(); ++s) {
        UID spread = spreads->GetNthSpreadUID(s);
        InterfacePtr<IPageList> list = Query<IPageList>({fDocumentDataBase, spread}, host::IID_ISPREADPAGELIST);
        for (int32 k = 0; list && k < list->GetPageCount(); ++k) pages->push_back({list->GetNthPageUID(k), spread, k});
    }
    return true;
}

UIDRef TarnDocUtils::MasterSpread(int32 master) const
{
    InterfacePtr<IMasterSpreadList> masters = Query<IMasterSpreadList>(fDocument);
    // Masters are numbered from 1 here and from 0 in the host's list, so master 1 is index 0.
    // Zero, a negative number or a missing list ends as kInvalidUIDRef, which AppendSpread and
    // InsertPages pass on to their commands.
    UID uid = masters && master >= 1 ? masters->GetNthMasterSpreadUID(master - 1) : kInvalidUID;
    return uid.IsValid() ? UIDRef(fDocumentDataBase, uid) : kInvalidUIDRef;
}

// ---- documents ----

bool16 TarnDocUtils::IsFacingPages()
{
    InterfacePtr<IDocument> document = Query<IDocument>(fDocument);
    InterfacePtr<IPageSetupPrefs> setup(document, host::IID_IPAGESETUPPREFS);
    // More than one page per spread counts as facing, in keeping with the 2 or 1 that
    // SetFacingPages writes. Without a document the answer is false.
    return setup && setup->GetPagesPerSpread() > 1;
}

// Works on the current document; the first argument is not used. The command's values cover the
// whole page setup, so size, orientation and starting side are read from the document and sent
// back unchanged beside the new number of pages per spread.
void TarnDocUtils::SetFacingPages(const UIDRef&, const int16* facing)
{
    InterfacePtr<IDocument> document = Query<IDocument>(fDocument);
    InterfacePtr<IPageSetupPrefs> setup(document, host::IID_IPAGESETUPPREFS);
    if (!facing || !setup) return;
    PageSetupCmdValues v{fDocument, setup->GetPageWidth(), setup->GetPageHeight(), setup->IsWide(),
                         setup->StartsLeft(), *facing != 0 ? 2 : 1};
    Process(MakeCommand<IPageSetupCmdData>(host::kPageSetupCmdBoss, v));
}

int32 TarnDocUtils::NewDocument(PMReal columns, PMReal gutter, const PMRect& margins, const PMRect& pageSize)
{
    NewDocCmdValues v;
    v.columns = WholePart(columns);
    v.gutter = gutter;
    v.pageWidth = pageSize.Width();
    v.pageHeight = pageSize.Height();
    // The margin of 1e-8 keeps a square page from counting as wide through a rounding difference
    // between its two sides.
    v.wide = v.pageWidth > v.pageHeight + 1e-8;
    v.marginLeft = margins.Left();
    v.marginTop = margins.Top();
    v.marginRight = margins.Right();
    v.marginBottom = margins.Bottom();
    v.facingPages = kFalse;
    v.startsLeft = kFalse;
    v.pageCount = 1;
    InterfacePtr<ICommand> cmd = MakeCommand<INewDocCmdData>(host::kNewDocCmdBoss, v);
    if (!cmd) return kFailure;
    ErrorCode err = Process(cmd);
    // The new document is found in the command's item list after processing. It becomes the
    // current one only here, so after a failure the earlier document stays current.
    if (err == kSuccess && !cmd->GetItemList()->IsEmpty()) {
        UIDRef document = cmd->GetItemList()->GetRef(0);
        MarkDocument(document);
        SetDocument(document);
    }
    return err;
}

int32 TarnDocUtils::SetDocumentName(const PMString& name)
{
    if (!fDocument.IsValid()) return kFailure;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kSetDocNameCmdBoss));
    InterfacePtr<IStringData> data(cmd, host::IID_ISTRINGDATA_NAME);
    if (!data) return kFailure;
    data->Set(name);
    cmd->SetItemList(UIDList(fDocument));
    return Process(cmd);
}

void TarnDocUtils::MarkDocument(const UIDRef& document)
{
    if (!document.IsValid()) return;
    PlugInDataCmdValues v{host::IID_IDOCUMENT, tarn::kImportMarkerDataID, 1};
    // The result is dropped, so NewDocument answers with the code of its own command whether or
    // not the mark could be set.
    Process(MakeCommand<IPlugInDataCmdData>(host::kSetPlugInDataCmdBoss, v, UIDList(document)));
}

int32 TarnDocUtils::SetDocumentFlag(int16 value)
{
    InterfacePtr<IInt16Data> flag = Query<IInt16Data>(fDocument, host::IID_IINT16DATA_DOCFLAG);
    if (!flag) return kFailure;
    // The flag is set directly on the interface and not by a command, so the change gets a
    // transaction of its own. The transaction is ended before the result is looked at, which
    // closes it after a failed Set as well.
    fDocumentDataBase->BeginTransaction();
    ErrorCode err = flag->Set(value);
    fDocumentDataBase->EndTransaction();
    return err == kSuccess ? kSuccess : kFailure;
}

int32 TarnDocUtils::RunDocumentCommand()
{
    if (!fDocument.IsValid()) return kFailure;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kDocumentSetupCmdBoss));
    // A missing command is no failure here, unlike in SetDocumentName: the method then answers
    // kSuccess with nothing done.
    if (!cmd) return kSuccess;
    cmd->SetItemList(UIDList(fDocument));
    return Process(cmd);
}

int32 TarnDocUtils::RunDocumentAction()
{
    InterfacePtr<IDocActionService> actions(GetExecutionContextSession(), host::IID_IDOCACTIONSERVICE);
    // The service is asked for a handler only when the document is valid, so a missing service,
    // document or handler meets in the one test below. The kSuccess at the end says that a handler
    // was run, not how it fared.
    InterfacePtr<IDocActionHandler> handler(actions && fDocument.IsValid() ? actions->QueryHandler(fDocument) : nullptr);
    if (!handler) return kFailure;
    handler->Run(fDocument, 2);
    return kSuccess;
}

int32 TarnDocUtils::SetMeasurementUnits(ClassID horizontal, ClassID vertical)
{
    if (!fDocument.IsValid()) return kFailure;
    UnitsCmdValues v;
    v.document = fDocument;
    v.horizontal = horizontal;
    v.vertical = vertical;
    return Process(MakeCommand<IUnitsCmdData>(host::kSetUnitsCmdBoss, v));
}

int32 TarnDocUtils::SetColumns(PMReal count, PMReal gutter)
{
    if (!fDocument.IsValid()) return kFailure;
    DocColumnsCmdValues v;
    v.document = fDocument;
    // The count arrives as a real number and loses its fraction: 2.7 columns become 2.
    v.count = WholePart(count);
    v.gutter = gutter;
    return Process(MakeCommand<IDocColumnsCmdData>(host::kSetDocColumnsCmdBoss, v));
}

int32 TarnDocUtils::SetPageMargins(const PMRect& margins)
{
    std::vector<PageSlot> pages;
    // The pages of all spreads go into one item list and are changed by one command. A document
    // without pages answers kFailure, since the command would have nothing to work on.
    if (!CollectPages(&pages) || pages.empty()) return kFailure;
    UIDList items(fDocumentDataBase);
    for (const PageSlot& p : pages) items.Append(p.page);
    MarginsCmdValues v{margins.Left(), margins.Top(), margins.Right(), margins.Bottom(), 1};
    return Process(MakeCommand<IMarginsCmdData>(host::kSetMarginsCmdBoss, v, items));
}

int32 TarnDocUtils::GetFirstPageSize(IPMUnknown* document, PMReal* width, PMReal* height)
{
    PMRect bounds;
    // The document is the one passed in, not the current one. Both results are written together
    // after the bounds were found, so a failure leaves them untouched.
    if (!document || !width || !height || !FirstPageBounds(document, &bounds)) return kFailure;
    *width = bounds.Width();
    *height = bounds.Height();
    return kSuccess;
}

// ---- pages and spreads ----

// The document's page list holds the pages in the order of CollectPages and answers an
// index without walking the spreads.
int32 TarnDocUtils::GetPage(int32 index, UIDRef* page)
{
    InterfacePtr<ISpreadList> spreads = Query<ISpreadList>(fDocument);
    InterfacePtr<IPageList> pages = Query<IPageList>(fDocument, host::IID_IDOCUMENTPAGELIST);
    // The index counts from 0: with 5 pages, 4 is the last one accepted. The spread list is only
    // tested for being there, and the caller's page stays untouched on failure.
    if (!page || !spreads || !pages || index < 0 || index >= pages->GetPageCount()) return kFailure;
    *page = UIDRef(fDocumentDataBase, pages->GetNthPageUID(index));
    return kSuccess;
}

int32 TarnDocUtils::GetSpread(int32 index, UIDRef* spread)
{
    InterfacePtr<ISpreadList> spreads = Query<ISpreadList>(fDocument);
    if (!spread || !spreads || index < 0 || index >= spreads->GetSpreadCount()) return kFailure;
    *spread = UIDRef(fDocumentDataBase, spreads->GetNthSpreadUID(index));
    return kSuccess;
}

int32 TarnDocUtils::FindSpreadOfPage(UID page, UIDRef* spread)
{
    // Builds the slots of the whole document and searches them, so the cost grows with the page
    // count. A UID that is on none of the document's spreads gives kFailure.
    std::vector<PageSlot> pages;
    if (!spread || !CollectPages(&pages)) return kFailure;
    for (const PageSlot& p : pages)
        if (p.page == page) {
            *spread = UIDRef(fDocumentDataBase, p.spread);
            return kSuccess;
        }
    return kFailure;
}

int32 TarnDocUtils::GetSpreadCount(int32* count)
{
    InterfacePtr<ISpreadList> spreads = Query<ISpreadList>(fDocument);
    if (!count || !spreads) return kFailure;
    *count = spreads->GetSpreadCount();
    return kSuccess;
}

int32 TarnDocUtils::GetPageWidth(int32 index, PMReal* width, UIDRef* page)
{
    UIDRef found;
    if (int32 err = GetPage(index, &found); err != kSuccess) return err;
    // Filled in before the width is looked up, so a caller gets the page even when its geometry is
    // missing.
    if (page) *page = found;
    InterfacePtr<IGeometry> geometry = Query<IGeometry>(found);
    if (!width || !geometry) return kFailure;
    *width = geometry->GetPathBoundingBox().Width();
    return kSuccess;
}

int32 TarnDocUtils::GetPageParent(UIDRef* parent, const int32* index)
{
    InterfacePtr<ISpreadList> spreads = Query<ISpreadList>(fDocument);
    InterfacePtr<IPageList> pages = Query<IPageList>(fDocument, host::IID_IDOCUMENTPAGELIST);
    if (!parent || !index || !spreads || spreads->GetSpreadCount() < 1 || !pages) return kFailure;
    InterfacePtr<IHierarchy> page = Query<IHierarchy>({fDocumentDataBase, pages->GetNthPageUID(*index)});
    if (!page) return kFailure;
    *parent = UIDRef(fDocumentDataBase, page->GetParentUID());
    return kSuccess;
}

int32 TarnDocUtils::AppendSpread(int32 pages, const PMRect& pageBounds, bool16 startLeft, int32 master)
{
    int32 spreads = 0;
    if (int32 err = GetSpreadCount(&spreads); err != kSuccess) return err;
    AppendSpreadCmdValues v;
    v.document = fDocument;
    v.pageCount = pages;
    // The pages of the spread share one size, one entry per page. Only the list is clamped,
    // pageCount goes to the command as given: a count of 2000000 builds 10000 entries, and a
    // negative count an empty list where the bare cast to size_t would give a huge one.
    v.pageBounds.assign(size_t(std::clamp(pages, int32(0), kPageBoundsListLimit)), pageBounds);
    v.sizeChoice = kPMPageSizeDefault;
    v.startsLeft = startLeft;
    InterfacePtr<ICommand> cmd = MakeCommand<IAppendSpreadCmdData>(host::kAppendSpreadCmdBoss, v);
    // The master travels in a second interface of the same command. A command that could not be
    // made shows here as a missing interface.
    InterfacePtr<IUIDData> masterData(cmd, host::IID_IMASTERCMDDATA);
    if (!masterData) return kFailure;
    masterData->Set(MasterSpread(master));
    return Process(cmd);
}

int32 TarnDocUtils::RemoveLeadingSpreads(int32 keep)
{
    InterfacePtr<ISpreadList> spreads = Query<ISpreadList>(fDocument);
    if (!spreads) return kFailure;
    int32 n = spreads->GetSpreadCount();
    // Worked out in 64 bits because n - keep could overflow for a very negative keep. With 5
    // spreads, keep 2 removes the first 3, keep -1 is held to all 5, and keep 5 or more leaves
    // nothing to remove and answers kFailure.
    int64 remove = std::min(int64(n) - keep, int64(n));
    if (remove < 1) return kFailure;
    // The UIDs are gathered first and deleted by one command, so the indexes do not shift while
    // the list is being read.
    UIDList items(fDocumentDataBase);
    for (int32 i = 0; i < int32(remove); ++i) items.Append(spreads->GetNthSpreadUID(i));
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kDeleteSpreadsCmdBoss));
    if (!cmd) return kFailure;
    cmd->SetItemList(items);
    return Process(cmd);
}

int32 TarnDocUtils::InsertPages(const int32* count, const InsertPosition* position, const int32* pageNumber,
                                const int32* master)
{
    if (!count || !position || !pageNumber) return kFailure;
    // Nothing to insert counts as done, even when the page number is out of range or there is no
    // document.
    if (*count < 1) return kSuccess;
    std::vector<PageSlot> pages;
    if (!CollectPages(&pages) || *pageNumber < 1 || *pageNumber > int32(pages.size())) return kFailure;
    // pageNumber counts from 1 through the whole document, the slots from 0. The range was checked
    // above, so the slot exists.
    const PageSlot& at = pages[size_t(*pageNumber - 1)];
    int32 index = 0;
    // The command wants a position within the spread, not in the document. With spreads of 1, 2
    // and 2 pages, page 3 is the second of its spread: before it is position 1, after it is
    // position 2. Start and end are handled like before and after, relative to the page given.
    switch (*position) {
    case kInsertBeforePage:
    case kInsertAtStart: index = at.indexInSpread; break;
    case kInsertAfterPage:
    case kInsertAtEnd: index = at.indexInSpread + 1; break;
    default: return kFailure;
    }
    InsertPagesCmdValues v{UIDRef(fDocumentDataBase, at.spread), *count, index, kPMPageSizeNeighbor};
    InterfacePtr<ICommand> cmd = MakeCommand<IInsertPagesCmdData>(host::kInsertPagesCmdBoss, v);
    InterfacePtr<IUIDData> masterData(cmd, host::IID_IMASTERCMDDATA);
    if (!masterData) return kFailure;
    // A null master is turned into -1, for which MasterSpread answers kInvalidUIDRef.
    masterData->Set(MasterSpread(master ? *master : -1));
    return Process(cmd);
}

int32 TarnDocUtils::EnsurePageCount(int32 rangeCount, int32 lastPage, int16 matchPageNumbers, uint16 startPage,
                                    int32 master)
{
    std::vector<PageSlot> pages;
    if (!CollectPages(&pages)) return kFailure;
    int64 p = int64(pages.size());
    // With matchPageNumbers at 1 the document has to reach lastPage; otherwise it has to hold
    // rangeCount pages counted from startPage. With 4 pages present, a rangeCount of 6 and a
    // startPage of 3, page 8 is needed and 4 are missing. The 64-bit sums cannot overflow for
    // these argument types.
    int64 missing = matchPageNumbers == 1 ? int64(lastPage) - p : int64(rangeCount) + startPage - 1 - p;
    if (missing <= 0) return kSuccess;
    // Tested before the first spread is added, so a document that would grow too long is left
    // unchanged.
    if (p + missing > DocumentPageLimit()) return kFailure;
    PMRect bounds;
    InterfacePtr<IDocument> document = Query<IDocument>(fDocument);
    if (!document || !FirstPageBounds(document, &bounds)) return kFailure;
    // Missing pages are added in pairs with a single one last: 5 missing pages make two spreads of
    // 2 and one of 1. All take the size of the document's first page. An error ends the work at
    // once, and the spreads added until then stay.
    for (int64 k = 0; k < missing / 2; ++k)
        if (int32 err = AppendSpread(2, bounds, kFalse, master); err != kSuccess) return err;
    if (missing % 2 != 0)
        if (int32 err = AppendSpread(1, bounds, kFalse, master); err != kSuccess) return err;
    // Fetched after the appending, so that the range from first to last spread given to the
    // command takes in the new spreads.
    InterfacePtr<ISpreadList> spreads = Query<ISpreadList>(fDocument);
    if (!spreads) return kFailure;
    SpreadRangeCmdValues v{UIDRef(fDocumentDataBase, spreads->GetNthSpreadUID(0)),
                           UIDRef(fDocumentDataBase, spreads->GetNthSpreadUID(spreads->GetSpreadCount() - 1)), 2};
    return Process(MakeCommand<ISpreadRangeCmdData>(host::kSpreadRangeCmdBoss, v));
}

// ---- layers ----

int32 TarnDocUtils::FindOrCreateLayer(UIDRef* layer, const PMString& name)
{
    InterfacePtr<ILayerList> layers = Query<ILayerList>(fDocument);
    if (!layer || !layers) return kFailure;
    // A layer that already has the name is used as it is, without the flags set below, and
    // repeated calls with one name do not pile up layers.
    if (UID found = layers->FindByName(name); found.IsValid()) {
        *layer = UIDRef(fDocumentDataBase, found);
        return kSuccess;
    }
    NewLayerCmdValues v{fDocument, name, kTrue, kFalse, kTrue, kFalse, kFalse, kTrue, kTrue};
    InterfacePtr<ICommand> cmd = MakeCommand<INewLayerCmdData>(host::kNewLayerCmdBoss, v);
    if (!cmd) return kFailure;
    ErrorCode err = Process(cmd);
    if (err == kSuccess && !cmd->GetItemList()->IsEmpty()) *layer = cmd->GetItemList()->GetRef(0);
    return err;
}

int32 TarnDocUtils::GetDefaultLayer(UIDRef* layer)
{
    InterfacePtr<ILayerList> layers = Query<ILayerList>(fDocument);
    // The default is whatever layer stands at index 0 of the document's list; its name and state
    // are not looked at.
    InterfacePtr<IDocumentLayer> first(layers ? layers->QueryLayer(0) : nullptr);
    if (!layer || !first) return kFailure;
    *layer = ::GetUIDRef(first);
    return kSuccess;
}

void TarnDocUtils::SetTargetLayer(const UIDRef& layer)
{
    fTargetLayer = layer;
    // Needed here too, because a layer can be set before any document; without the observer the
    // reference would outlast its database.
    Watch();
}

UIDRef TarnDocUtils::GetTargetLayer() { return fTargetLayer; }

int32 TarnDocUtils::SetLayerName(const UIDRef& layer, const PMString& name)
{
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kRenameLayerCmdBoss));
    InterfacePtr<IStringData> data(cmd, host::IID_ISTRINGDATA_NAME);
    if (!data || !layer.IsValid()) return kFailure;
    data->Set(name);
    cmd->SetItemList(UIDList(layer));
    return Process(cmd);
}

namespace {
// One body for both layer actions: the command class says which flag is meant, the bool data its
// value, the item list the layer. A missing command or invalid layer is passed over silently, and
// the command's result is dropped.
void LayerFlagCommand(ClassID cls, const UIDRef& layer, bool16 on)
{
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
    InterfacePtr<IBoolData> data(cmd, host::IID_IBOOLDATA_LAYER);
    if (!data || !layer.IsValid()) return;
    data->Set(on);
    cmd->SetItemList(UIDList(layer));
    Process(cmd);
}
}  // namespace

// Locks the layer. The second action hides it, by sending kFalse to the show command.
void TarnDocUtils::ApplyLayerPostAction1(const UIDRef& layer) { LayerFlagCommand(host::kLockLayerCmdBoss, layer, kTrue); }

void TarnDocUtils::ApplyLayerPostAction2(const UIDRef& layer) { LayerFlagCommand(host::kShowLayerCmdBoss, layer, kFalse); }

// Goes from the page to its spread and there to the spread's own part of the target layer, which
// is the parent for new items; the page itself is not. The caller's page is filled in as soon as
// it is known, even when the layer is missing afterwards. An empty answer covers a missing page,
// spread or target layer.
UIDRef TarnDocUtils::GetPageLayer(int32 pageIndex, UIDRef* page)
{
    UIDRef found;
    if (GetPage(pageIndex, &found) != kSuccess) return UIDRef();
    if (page) *page = found;
    InterfacePtr<IHierarchy> hierarchy = Query<IHierarchy>(found);
    InterfacePtr<ISpread> spread = Query<ISpread>({fDocumentDataBase, hierarchy ? hierarchy->GetSpreadUID() : kInvalidUID});
    InterfacePtr<IDocumentLayer> layer = Query<IDocumentLayer>(fTargetLayer);
    if (!spread || !layer) return UIDRef();
    InterfacePtr<IHierarchy> spreadLayer(spread->QueryLayer(layer));
    return spreadLayer ? ::GetUIDRef(spreadLayer) : UIDRef();
}

// ---- frames and text frames ----

int32 TarnDocUtils::CreateRectangleFrame(int32 pageIndex, const PMRect& bounds, UIDRef* frame)
{
    UIDRef page;
    UIDRef layer = GetPageLayer(pageIndex, &page);
    if (!layer.IsValid()) return tarn::kNoPageLayer;
    PMRect r = bounds;
    // The bounds are given on the page, but the new frame hangs under the spread's layer, so they
    // are first moved into the coordinates of the page's parent. On a page shifted 612 to the
    // right, a left edge of 36 becomes 648.
    TransformInnerRectToParent(Query<ITransform>(page), &r);
    UIDRef made = fLayoutHelper.CreateRectangleFrame(layer, r);
    if (frame) *frame = made;
    return made.IsValid() ? kSuccess : kFailure;
}

UIDRef TarnDocUtils::CreateTextFrame(const PMRect& bounds, int32 pageIndex, UID* story)
{
    // Cleared first, so that the early return for a missing layer leaves no old UID with the
    // caller.
    if (story) *story = kInvalidUID;
    UIDRef page;
    UIDRef layer = GetPageLayer(pageIndex, &page);
    if (!layer.IsValid()) return UIDRef();
    PMRect r = bounds;
    TransformInnerRectToParent(Query<ITransform>(page), &r);
    UIDRef madeStory;
    UIDRef frame = fLayoutHelper.CreateTextFrame(layer, r, &madeStory);
    if (story) *story = madeStory.GetUID();
    return frame;
}

int32 TarnDocUtils::CreateMarginTextFrames(int32 first, int16 last)
{
    std::vector<PageSlot> pages;
    if (!CollectPages(&pages)) return kFailure;
    for (int32 i = 0; i < int32(pages.size()); ++i) {
        // first and last count pages from 1 and are both included: 2 and 4 take the indexes 1, 2
        // and 3. Numbers beyond the document match no page.
        if (i + 1 < first || i + 1 > last) continue;
        UIDRef page(fDocumentDataBase, pages[size_t(i)].page);
        InterfacePtr<IGeometry> geometry = Query<IGeometry>(page);
        InterfacePtr<IMargins> margins = Query<IMargins>(page);
        // A page without geometry or margins is passed over, and a frame that cannot be made does
        // not stop the pages after it.
        if (!geometry || !margins) continue;
        PMRect b = geometry->GetPathBoundingBox(), m = margins->GetMargins();
        // Margins are distances inward, so left and top are added while right and bottom are taken
        // off. A page of 612 by 792 at the origin with margins of 36 gives an area from 36, 36 to
        // 576, 756.
        PMRect area(b.Left() + m.Left(), b.Top() + m.Top(), b.Right() - m.Right(), b.Bottom() - m.Bottom());
        UID story;
        CreateTextFrame(area, i, &story);
    }
    return kSuccess;
}

int32 TarnDocUtils::CreatePathItem(int32 pageIndex, const std::vector<PMPoint>& points, UIDRef* item)
{
    UIDRef page;
    UIDRef layer = GetPageLayer(pageIndex, &page);
    InterfacePtr<IGeometry> geometry = Query<IGeometry>(page);
    // Fewer than two points make no path, and the test on the middle below reads the first two.
    if (!layer.IsValid() || !geometry || points.size() < 2) return kFailure;
    // A rule given in the coordinates of the spread's left page, on a right page.
    std::vector<PMPoint> pts = points;
    PMReal width = geometry->GetPathBoundingBox().Width();
    Utils<IPageUtils> pageUtils;
    // The middle of the first two points tells which coordinates are meant. On a right page 612
    // wide, points at 648 and 1188 have their middle at 918, beyond the page, so 612 is taken off
    // and they become 36 and 576. Points already given on the right page itself have their middle
    // within the width and stay.
    if (pageUtils && pageUtils->GetPagePosition(page) == kRightPage && (pts[0].X() + pts[1].X()) / 2 >= width - 1e-8)
        for (PMPoint& p : pts) p.X(p.X() - width);
    InterfacePtr<ITransform> transform(geometry, host::IID_ITRANSFORM);
    // Points go to pasteboard coordinates, unlike the rectangles of the frame methods, which go to
    // those of the page's parent.
    for (PMPoint& p : pts) TransformInnerPointToPasteboard(transform, &p);
    NewPageItemCmdValues v;
    v.parent = layer;
    v.itemClass = host::kSplineItemBoss;
    v.points = pts;
    v.shape = kPathShape;
    InterfacePtr<ICommand> cmd = MakeCommand<INewPageItemCmdData>(host::kNewPageItemCmdBoss, v);
    if (!cmd) return kFailure;
    ErrorCode err = Process(cmd);
    // From here on the result is written either way, as an empty reference after a failure; the
    // earlier returns leave it alone.
    if (item) *item = err == kSuccess && !cmd->GetItemList()->IsEmpty() ? cmd->GetItemList()->GetRef(0) : UIDRef();
    return err;
}

int32 TarnDocUtils::GroupItems(const UIDList& items, const UIDRef& item)
{
    if (!item.GetUID().IsValid()) return kFailure;
    // The group's list is built new, so the caller's list stays unchanged. Bare UIDs are copied
    // into the database of item, so the other items have to come from that same database. item
    // itself goes in last.
    GroupCmdValues v{UIDList(item.GetDataBase())};
    for (int32 i = 0; i < items.Length(); ++i) v.items.Append(items.At(i));
    v.items.Append(item.GetUID());
    return Process(MakeCommand<IGroupCmdData>(host::kGroupCmdBoss, v));
}

void TarnDocUtils::SetNonprinting(UID item, int16 value)
{
    // Drops an error still pending from an earlier step, even when nothing else is done here. A
    // caller who wants its text has to read it before this call.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    Utils<IGraphicAttributeUtils> attributes;
    if (!attributes || !fDocumentDataBase) return;
    InterfacePtr<ICommand> cmd(attributes->CreateNonprintingCommand(UIDList(UIDRef(fDocumentDataBase, item)), value));
    if (cmd) Process(cmd);
}

int32 TarnDocUtils::GrowTextFrameToFit(int32 edge, const UIDRef& frame, const UIDRef& boundingItem, PMReal limit)
{
    InterfacePtr<ITextFramePrefs> text = Query<ITextFramePrefs>(frame);
    InterfacePtr<IPageItem> item = Query<IPageItem>(frame);
    Utils<IGeometryFacade> geometry;
    // The range test relies on the four edge constants lying between kTopEdge and kRightEdge; at
    // and with take whatever is not top, bottom or left for the right edge.
    if (!text || !item || item->GetKind() != kTextFrameItem || !geometry || edge < tarn::kTopEdge ||
        edge > tarn::kRightEdge)
        return kFailure;
    const PMMatrix spread;  // the identity: bounds in the spread
    const bool vertical = edge == tarn::kTopEdge || edge == tarn::kBottomEdge;
    const bool outwardIsDown = edge == tarn::kBottomEdge || edge == tarn::kRightEdge;  // the coordinate grows
    const PMReal step = vertical ? 10 : 12;
    // The edge's coordinate in a rectangle, and the rectangle with it moved.
    const auto at = [edge](const PMRect& r) {
        if (edge == tarn::kTopEdge) return r.Top();
        if (edge == tarn::kBottomEdge) return r.Bottom();
        return edge == tarn::kLeftEdge ? r.Left() : r.Right();
    };
    const auto with = [edge](PMRect r, PMReal v) {
        if (edge == tarn::kTopEdge) r.Top(v);
        else if (edge == tarn::kBottomEdge) r.Bottom(v);
        else if (edge == tarn::kLeftEdge) r.Left(v);
        else r.Right(v);
        return r;
    };
    // Stays empty without a bounding item, and then only the limit and the number of steps hold
    // the growth back.
    std::optional<PMReal> bound;
    if (boundingItem.GetUID().IsValid()) bound = at(geometry->GetItemBounds(boundingItem, spread));
    PMReal moved = 0;
    // The size needed is not known beforehand, so the edge is moved a step at a time and the text
    // asked again. kMaxGrowSteps ends the loop for text that does not come to fit.
    for (int32 n = 0; n < tarn::kMaxGrowSteps && !text->TextFits(); ++n) {
        PMReal d = step;
        // A limit of 0 or less means none. With a limit of 25 on the bottom edge the steps are 10,
        // 10 and 5; the next one is 0 and ends the loop below.
        if (limit > 0) d = std::min(d, limit - moved);
        const PMRect bounds = geometry->GetItemBounds(frame, spread);
        const PMReal from = at(bounds);
        PMReal to = outwardIsDown ? from + d : from - d;
        // Holds the edge at the bounding item: a bottom edge at 95 with the bound at 100 goes to
        // 100, not 105. If the edge is already at 120, the result is 100 and the distance
        // negative, so the loop ends before the frame would be shrunk.
        if (bound) to = outwardIsDown ? std::min(to, *bound) : std::max(to, *bound);
        if ((outwardIsDown ? to - from : from - to) <= 1e-8) break;  // at the limit or the bounding edge
        if (geometry->SetItemBounds(frame, spread, with(bounds, to)) != kSuccess) break;
        // Adds the distance really moved, which the bound may have made shorter than the step.
        moved += outwardIsDown ? to - from : from - to;
    }
    // Asked once more because the last step allowed may be the one that made the text fit. On
    // failure the frame keeps the size it has grown to.
    return text->TextFits() ? kSuccess : kFailure;
}

void TarnDocUtils::SetTextFrameInsets(const UIDRef& frame, const PMRect& insets)
{
    const PMReal top = insets.Top(), left = insets.Left(), bottom = insets.Bottom(), right = insets.Right();
    const auto none = [](PMReal v) { return std::abs(double(v)) <= 1e-8; };
    // Four zero insets change nothing, so insets the frame already has stay; this call cannot be
    // used to reset them.
    if (none(top) && none(left) && none(bottom) && none(right)) return;
    // The setting goes before the insets themselves. The two commands do not depend on each
    // other's result: if this one is missing or fails, the insets are still sent.
    InterfacePtr<ICommand> setting(CmdUtils::CreateCommand(host::kTextInsetSettingCmdBoss));
    if (InterfacePtr<IIntData> data{setting, host::IID_IINTDATA_TEXTINSETSETTING}) {
        data->Set(3);
        setting->SetItemList(UIDList(frame));
        Process(setting);
    }
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kTextInsetsCmdBoss));
    if (InterfacePtr<ITextInsetsData> data{cmd, host::IID_ITEXTINSETSDATA}) {
        // The order here is top, left, bottom, right, while PMRect is built from left, top, right,
        // bottom.
        data->Set(top, left, bottom, right);
        cmd->SetItemList(UIDList(frame));
        Process(cmd);
    }
}

// ---- placing and importing files ----

int32 TarnDocUtils::FitFrameContent(const UIDRef& item, int16 kind)
{
    Utils<IFrameContentUtils> fit;
    // Nothing to fit counts as done.
    if (!item.GetUID().IsValid() || !fit) return kSuccess;
    UIDList list(item);
    // Kinds other than 1, 3 and 4, with 0 and 2 among them, fit the content proportionally, so a
    // new kind does the same until it has a case of its own.
    switch (kind) {
    case 1: fit->FillFrameProportionally(list); break;
    case 3: fit->FitFrameToContent(list); break;
    case 4: fit->FitContentToFrame(list); break;
    default: fit->FitContentProportionally(list); break;
    }
    return kSuccess;
}

int32 TarnDocUtils::SetDisplayQuality(int16) { return kSuccess; }

int32 TarnDocUtils::PlaceFile(const UIDRef& parent, const IDFile& file, UIDRef* item, int16 fitKind, int32 recordTag)
{
    // Holds the parent's database and no UID, which is what the caller gets when a step below
    // fails.
    UIDRef placed(parent.GetDataBase(), kInvalidUID);
    Utils<IURIUtils> uris;
    Utils<IPlaceUtils> place;
    URI uri;
    UID made;
    if (parent.IsValid() && uris && place && uris->IDFileToURI(file, uri) == kSuccess &&
        place->PlaceFile(parent.GetDataBase(), parent.GetUID(), uri, &made) == kSuccess)
        placed = UIDRef(parent.GetDataBase(), made);
    if (item) *item = placed;
    Utils<IFrameUtils> frames;
    // A negative fitKind asks for no fitting. Records tagged DTRK and items that are not graphic
    // frames keep their content as it was placed.
    if (placed.IsValid() && fitKind >= 0 && uint32(recordTag) != FourCC("DTRK") && frames &&
        frames->IsGraphicFrame(placed) == kTrue)
        FitFrameContent(placed, fitKind);
    // The same answer whether or not a file was placed; a caller tells the two apart by the
    // validity of item.
    return tarn::kPlaceFileDone;
}

// Works in two stages: the file is first imported as an item of its own in the frame's database,
// then brought into the frame, either by replacing the frame's text or by a command that replaces
// or fills its content. A follow-up command comes last if the import asks for one.
int32 TarnDocUtils::ImportFileIntoFrame(const IDFile& file, const UIDRef& frame)
{
    IDataBase* db = frame.GetDataBase();
    InterfacePtr<IHierarchy> hierarchy = Query<IHierarchy>(frame);
    InterfacePtr<IPageItem> frameItem(hierarchy, host::IID_IPAGEITEM);
    Utils<IURIUtils> uris;
    ImportCmdValues v;
    v.database = db;
    if (!frameItem || !uris || uris->IDFileToURI(file, v.uri) != kSuccess) return tarn::kNotImportedIntoFrame;
    InterfacePtr<ICommand> import = MakeCommand<IImportCmdData>(host::kImportFileCmdBoss, v);
    if (!import) return tarn::kNotImportedIntoFrame;
    if (Process(import) != kSuccess || import->GetItemList()->IsEmpty()) {
        // The failure is told by the return value, so the pending error is cleared and cannot be
        // taken for that of a later step.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return tarn::kNotImportedIntoFrame;
    }
    UIDRef imported = import->GetItemList()->GetRef(0);
    InterfacePtr<IPageItem> importedItem = Query<IPageItem>(imported);
    // A text frame always holds a story; a graphic frame holds its placed content as a child.
    bool hasContent = hierarchy->GetChildCount() > 0 || frameItem->GetStoryUID().IsValid();
    InterfacePtr<ITextModel> frameText = Query<ITextModel>({db, frameItem->GetStoryUID()});
    InterfacePtr<ITextModel> importedText = Query<ITextModel>({db, importedItem ? importedItem->GetStoryUID() : kInvalidUID});
    ErrorCode err = kFailure;
    // The last character of a story is its end mark and is left out on both sides, so 2 is the
    // shortest length with text in it. A frame story of 11 and an imported one of 21 replace 10
    // characters by 20. An empty text frame goes to the other branch.
    if (frameText && importedText && frameText->TotalLength() >= 2) {
        // Text into a frame that holds text: the frame keeps its story and takes the text.
        InterfacePtr<ITextModelCmds> cmds(frameText, host::IID_ITEXTMODELCMDS);
        WideString text = importedText->GetText(0, importedText->TotalLength() - 1);
        InterfacePtr<ICommand> cmd(cmds ? cmds->ReplaceCmd(0, frameText->TotalLength() - 1,
                                                           boost::shared_ptr<WideString>(new WideString(text)))
                                        : nullptr);
        err = Process(cmd);
    } else {
        // The command class and the interface for its target have to be picked by the same flag.
        // An empty text frame counts as having content, because its story is valid.
        ClassID cls = hasContent ? host::kReplaceContentCmdBoss : host::kPlaceIntoFrameCmdBoss;
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
        InterfacePtr<IUIDData> target(cmd, hasContent ? host::IID_IREPLACECONTENTDATA : host::IID_IPLACEINTOFRAMEDATA);
        if (target) {
            // The frame is the target and the imported item the one acted on; the item list holds
            // the latter.
            target->Set(frame);
            cmd->SetItemList(UIDList(imported));
            err = Process(cmd);
        }
    }
    if (err != kSuccess) return tarn::kNotImportedIntoFrame;
    InterfacePtr<IImportCmdData> result(import, IImportCmdData::kDefaultIID);
    // Read from the import command after it has run, which is why that command is kept until here.
    // A failed follow-up is answered as not imported, although the content is in the frame by
    // then.
    if (result && result->Get().followUp) {
        InterfacePtr<ICommand> followUp = MakeCommand<IUIDData>(host::kImportFollowUpCmdBoss, imported);
        if (Process(followUp) != kSuccess) return tarn::kNotImportedIntoFrame;
    }
    return tarn::kImportedIntoFrame;
}

// ---- text ----

int32 TarnDocUtils::InsertText(const UIDRef& anyItem, UID story, const WideString& text)
{
    // anyItem only supplies the database; the text goes to the story given, at position 0 and so
    // in front of what it already holds.
    InterfacePtr<ITextModel> model = Query<ITextModel>({anyItem.GetDataBase(), story});
    InterfacePtr<ITextModelCmds> cmds(model, host::IID_ITEXTMODELCMDS);
    if (!cmds) return kFailure;
    InterfacePtr<ICommand> cmd(cmds->InsertCmd(0, boost::shared_ptr<WideString>(new WideString(text))));
    return cmd ? Process(cmd) : ErrorCode(kFailure);
}

int32 TarnDocUtils::FormatTextRange(UID story, int32 start, int32 length, int32 value)
{
    UIDRef ref(fDocumentDataBase, story);
    InterfacePtr<ITextModelCmds> cmds = Query<ITextModelCmds>(ref);
    if (!cmds) return kFailure;
    UID style;
    // The style goes first so that the alignment is laid over it. Without a default paragraph
    // style the alignment is still applied, but a style that fails to apply ends the method with
    // its error.
    if (GetDefaultParagraphStyle(&style) == kSuccess) {
        InterfacePtr<ICommand> apply(cmds->ApplyStyleCmd(start, length, style, kFalse));
        if (ErrorCode err = Process(apply); err != kSuccess) return err;
    }
    InterfacePtr<ITextAttrValue> alignment(
        CreateObject2<ITextAttrValue>(host::kTextAttrAlignBoss, host::IID_ITEXTATTRALIGN));
    Utils<ITextAttrUtils> textAttributes;
    if (!alignment || !textAttributes) return kFailure;
    alignment->SetNumber(value);
    AttributeBossList attributes;
    attributes.ApplyAttribute(alignment);
    InterfacePtr<ICommand> cmd(textAttributes->BuildApplyTextAttrCmd(ref, start, length, attributes));
    return cmd ? Process(cmd) : ErrorCode(kFailure);
}

// ---- swatches ----

int32 TarnDocUtils::FindSwatch(const PMString& name)
{
    Utils<ISwatchUtils> swatches;
    // Searches the current document's swatches; without a document or a swatch list the answer is
    // -1.
    InterfacePtr<ISwatchList> list(swatches && fDocumentDataBase ? swatches->QuerySwatchList(fDocumentDataBase) : nullptr);
    return list ? list->FindSwatchIndex(name) : -1;
}

int32 TarnDocUtils::ApplySwatch(const PMString& name, const UIDRef& item, bool16 fill)
{
    IDataBase* db = item.GetDataBase();
    Utils<ISwatchUtils> swatches;
    // The list comes from the item's own database and not from the current document as in
    // FindSwatch, because a swatch's UID means something only in its own database.
    InterfacePtr<ISwatchList> list(swatches && db ? swatches->QuerySwatchList(db) : nullptr);
    UID swatch = list ? list->FindSwatchUID(name) : kInvalidUID;
    Utils<IGraphicAttributeUtils> attributes;
    // An unknown swatch name is a failure and leaves the item's colour as it was; no swatch is
    // created.
    if (!swatch.IsValid() || !attributes) return kFailure;
    UIDList items(item);
    InterfacePtr<ICommand> cmd(fill ? attributes->CreateFillCommand(items, swatch)
                                    : attributes->CreateStrokeCommand(items, swatch));
    return cmd ? Process(cmd) : ErrorCode(kFailure);
}

int32 TarnDocUtils::ApplyFillSwatch(const PMString& name, const UIDRef& item) { return ApplySwatch(name, item, kTrue); }

int32 TarnDocUtils::ApplyStrokeSwatch(const PMString& name, const UIDRef& item)
{
    return ApplySwatch(name, item, kFalse);
}
