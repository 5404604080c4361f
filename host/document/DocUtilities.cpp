// The document utilities on the utilities object, the session's document actions and the
// free transform functions.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "host/commands/CmdUtils.h"
#include "host/document/DocModel.h"
#include "host/document/DocUtils.h"
#include "host/document/Documents.h"
#include "host/document/IColorGroups.h"
#include "host/document/IPageItems.h"
#include "host/document/StrokeTypes.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace host::doc {

// Puts the document utilities behind interfaces on the utilities and session objects, and adds
// conversions between files and URIs and free functions for transforms and bounds. A utility finds
// the document state through StateOf, checks its arguments, and for a change usually creates a
// command, fills in the command's data interface and processes it. Some methods stop before the
// last step and return the command for the caller to process. UpdateOverrides is an exception and
// edits the state directly. RegisterUtilityClasses ties the classes to their interface IDs and has
// to run before the interfaces can be asked for.
URI FileToURI(const IDFile& file)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    // Read as unsigned char because isalnum is undefined for negative values and the shifts below
    // must give an index from 0 to 15.
    for (unsigned char c : file.GetPath()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(char(c));
        } else {
            // Other bytes become a percent sign and two hex digits: a space, 0x20, gives 2 and 0,
            // so "%20". A character of several UTF-8 bytes gets one such group for each byte.
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return URI(out);
}

// The way back from FileToURI. It takes an empty host or "localhost" and refuses other URIs. The
// file is set on success and left alone on failure.
bool URIToFile(const URI& uri, IDFile* file)
{
    const std::string& t = uri.GetText();
    std::string rest;
    // The cut stops before the slash that ends the host, 16 characters in here and 7 below, so the
    // path keeps its leading slash in both cases.
    if (t.rfind("file://localhost/", 0) == 0)
        rest = t.substr(16);
    else if (t.rfind("file:///", 0) == 0)
        rest = t.substr(7);
    else
        return false;
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path.push_back(rest[i]);
            continue;
        }
        // Both hex digits must be there, so "%4" at the end of the text is refused. Testing them
        // first also means that stoi cannot throw.
        if (i + 2 >= rest.size() || !std::isxdigit(uchar(rest[i + 1])) || !std::isxdigit(uchar(rest[i + 2]))) return false;
        char c = char(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
        // A null character would end the path early in system calls.
        if (c == '\0') return false;
        path.push_back(c);
        // Passes the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    *file = IDFile(path);
    return true;
}

namespace {

// The command with its items set but no data yet, or null when it cannot be created. The caller
// takes over the reference.
ICommand* MakeCommand(ClassID cls, const UIDList& items)
{
    ICommand* cmd = CmdUtils::CreateCommand(cls);
    if (cmd) cmd->SetItemList(items);
    return cmd;
}

class LayoutUtils : public CPMUnknown<ILayoutUtils> {
public:
    using CPMUnknown::CPMUnknown;
    UIDRef GetFrontDocument() const override
    {
        IDataBase* db = Documents::GetFront();
        // A document is named by the root object of its database, so this pair is what the
        // document actions below compare with.
        return db ? UIDRef(db, db->GetRootUID()) : kInvalidUIDRef;
    }
    std::vector<UIDRef> GetOpenDocuments() const override
    {
        std::vector<UIDRef> out;
        for (IDataBase* db : Documents::All()) out.push_back(UIDRef(db, db->GetRootUID()));
        return out;
    }
};

class PageUtils : public CPMUnknown<IPageUtils> {
public:
    using CPMUnknown::CPMUnknown;
    // One of the PagePosition values, or -1 when the database has no document state or the UID is
    // not a page in it.
    int32 GetPagePosition(const UIDRef& page) const override
    {
        DocState* st = StateOf(page.GetDataBase());
        return st && st->pages.Get(page.GetUID()) ? PagePosition(*st, page.GetUID()) : -1;
    }
};

// Four ways of fitting, which go through one command and differ in the operation they put in its
// data.
class FrameContentUtils : public CPMUnknown<IFrameContentUtils> {
public:
    using CPMUnknown::CPMUnknown;
    ErrorCode FitContentProportionally(const UIDList& items) override { return Fit(items, kFitContentProportionally); }
    ErrorCode FillFrameProportionally(const UIDList& items) override { return Fit(items, kFillFrameProportionally); }
    ErrorCode FitFrameToContent(const UIDList& items) override { return Fit(items, kFitFrameToContent); }
    ErrorCode FitContentToFrame(const UIDList& items) override { return Fit(items, kFitContentToFrame); }

private:
    static ErrorCode Fit(const UIDList& items, FitOperation op)
    {
        InterfacePtr<ICommand> cmd(MakeCommand(kFitContentCmdBoss, items));
        InterfacePtr<IFitCmdData> data(cmd, UseDefaultIID());
        // Without its data interface the command would not know which operation to carry out, so
        // it is not processed.
        if (!data) return kFailure;
        data->Set({op});
        return CmdUtils::ProcessCommand(cmd);
    }
};

class FrameUtils : public CPMUnknown<IFrameUtils> {
public:
    using CPMUnknown::CPMUnknown;
    bool16 IsGraphicFrame(const UIDRef& item) const override
    {
        DocState* st = StateOf(item.GetDataBase());
        const ItemData* i = st ? st->items.Get(item.GetUID()) : nullptr;
        // Judged by the kind alone: an empty frame counts, while a text frame, a path or a group
        // does not.
        return i && i->kind == kFrameItem;
    }
    bool16 HasGraphicContent(const UIDRef& item) const override
    {
        DocState* st = StateOf(item.GetDataBase());
        // Asks for placed artwork and not for the kind, so an empty graphic frame gives false here
        // and true above.
        return st && ContentOf(*st, item.GetUID()).IsValid();
    }
};

class GraphicAttributeUtils : public CPMUnknown<IGraphicAttributeUtils> {
public:
    using CPMUnknown::CPMUnknown;
    ICommand* CreateFillCommand(const UIDList& items, UID swatch) override
    {
        GraphicAttrCmdValues v;
        v.attribute = kFillAttr;
        v.swatch = swatch;
        return Make(items, v);
    }
    ICommand* CreateStrokeCommand(const UIDList& items, UID swatch) override
    {
        GraphicAttrCmdValues v;
        v.attribute = kStrokeAttr;
        v.swatch = swatch;
        return Make(items, v);
    }
    ICommand* CreateStrokeWeightCommand(const UIDList& items, PMReal weight) override
    {
        GraphicAttrCmdValues v;
        v.attribute = kStrokeWeightAttr;
        v.weight = weight;
        return Make(items, v);
    }
    ICommand* CreateStrokeTypeCommand(const UIDList& items, ClassID type) override
    {
        GraphicAttrCmdValues v;
        v.attribute = kStrokeTypeAttr;
        v.strokeType = type;
        return Make(items, v);
    }
    ICommand* CreateNonprintingCommand(const UIDList& items, bool16 flag) override
    {
        GraphicAttrCmdValues v;
        v.attribute = kNonprintingAttr;
        v.flag = flag;
        return Make(items, v);
    }
    ICommand* CreateLineEndCommand(const UIDList& items, int32 lineEnd) override
    {
        GraphicAttrCmdValues v;
        v.attribute = kLineEndAttr;
        v.lineEnd = lineEnd;
        return Make(items, v);
    }
    ICommand* CreateStrokeStyleCommand(const UIDList& items, UID strokeStyle, bool16) override
    {
        GraphicAttrCmdValues v;
        v.attribute = kStrokeTypeAttr;
        if (!StrokeTypeOfStyle(strokeStyle, &v.strokeType)) return nullptr;
        ICommand* cmd = Make(items, v);
        if (cmd) cmd->SetName(PMString("Set Stroke Style", PMString::kDontTranslateDuringCall));
        return cmd;
    }

private:
    // Null for an empty list or when the command has no data interface. On success forget gives
    // the reference to the caller; on the early return InterfacePtr releases the command.
    static ICommand* Make(const UIDList& items, const GraphicAttrCmdValues& v)
    {
        if (items.IsEmpty()) return nullptr;
        InterfacePtr<ICommand> cmd(MakeCommand(kGraphicAttrCmdBoss, items));
        InterfacePtr<IGraphicAttrCmdData> data(cmd, UseDefaultIID());
        if (!data) return nullptr;
        data->Set(v);
        return cmd.forget();
    }
};

// False for NaN and infinity, which would otherwise spread through the matrix arithmetic into
// stored coordinates.
bool FinitePoint(const PMPoint& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()); }

// Creates paths through the command for new page items.
class PathUtils : public CPMUnknown<IPathUtils> {
public:
    using CPMUnknown::CPMUnknown;
    // The two unnamed parameters have no effect. An invalid reference is returned when the
    // parent's database has no state, there are fewer than two points, a point is not finite, or
    // the command fails.
    UIDRef CreateLineSpline(const std::vector<PMPoint>& points, const UIDRef& parent, int32, bool16,
                            const PMMatrix& transform) override
    {
        DocState* st = StateOf(parent.GetDataBase());
        if (!st || points.size() < 2) return kInvalidUIDRef;
        // The parent's coordinates: a spread layer's are its spread's, a group's its own.
        const PMMatrix toPasteboard = InnerToPasteboard(*st, parent.GetUID());
        // The command takes its points in pasteboard coordinates, whatever the parent is.
        NewPageItemCmdValues v;
        v.parent = parent;
        v.shape = kPathShape;
        for (const PMPoint& p : points) {
            // Checked before the command is created, so a bad point leaves the document as it was.
            if (!FinitePoint(p)) return kInvalidUIDRef;
            // The caller's transform leads into the parent's coordinates and so comes first. With
            // no transform and a parent shifted by (100, 50), the point (10, 20) becomes (110,
            // 70).
            v.points.push_back(toPasteboard.Apply(transform.Apply(p)));
        }
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kNewPageItemCmdBoss));
        InterfacePtr<INewPageItemCmdData> data(cmd, UseDefaultIID());
        if (!data) return kInvalidUIDRef;
        data->Set(v);
        // One path is expected; another number of items counts as failure.
        if (CmdUtils::ProcessCommand(cmd) != kSuccess || cmd->GetItemList()->Length() != 1) return kInvalidUIDRef;
        return cmd->GetItemList()->GetRef(0);
    }
};

class GeometryFacade : public CPMUnknown<IGeometryFacade> {
public:
    using CPMUnknown::CPMUnknown;
    // The transform is applied after the item's way to the spread, so it leads from spread
    // coordinates to the caller's. The result is the upright box around the transformed corners,
    // and a default rectangle for something that is not a page item.
    PMRect GetItemBounds(const UIDRef& item, const PMMatrix& transform) const override
    {
        DocState* st = StateOf(item.GetDataBase());
        const ItemData* i = st ? st->items.Get(item.GetUID()) : nullptr;
        if (!i) return {};
        return InnerToSpread(*st, item.GetUID()).Then(transform).Apply(i->bounds);
    }
    ErrorCode SetItemBounds(const UIDRef& item, const PMMatrix& transform, const PMRect& bounds) override
    {
        DocState* st = StateOf(item.GetDataBase());
        const ItemData* i = st ? st->items.Get(item.GetUID()) : nullptr;
        // A zero determinant means the transform cannot be undone. Inverse would then answer with
        // the identity, and the bounds would land in the wrong place without an error, so the call
        // is refused first.
        const PMReal det = transform.A() * transform.D() - transform.B() * transform.C();
        if (!i || !(std::isfinite(det) && det != 0) || !FinitePoint(bounds.LeftTop()) ||
            !FinitePoint(bounds.RightBottom()))
            return kFailure;
        // Back from the spread into the parent's coordinates, which the command takes.
        const PMMatrix parentToSpread = i->toParent.Inverse().Then(InnerToSpread(*st, item.GetUID()));
        // Bounds go from the caller's coordinates to the spread and on to the parent. With the
        // shift of 100 above and an identity transform, a left edge at 130 becomes 30.
        const PMRect inParent = transform.Inverse().Then(parentToSpread.Inverse()).Apply(bounds);
        InterfacePtr<ICommand> cmd(MakeCommand(kSetBoundsCmdBoss, UIDList(item)));
        InterfacePtr<ISetBoundsCmdData> data(cmd, UseDefaultIID());
        if (!data) return kFailure;
        SetBoundsCmdValues v;
        v.bounds = {inParent};
        data->Set(v);
        return CmdUtils::ProcessCommand(cmd);
    }
};

class SwatchUtils : public CPMUnknown<ISwatchUtils> {
public:
    using CPMUnknown::CPMUnknown;
    ISwatchList* QuerySwatchList(IDataBase* db) const override
    {
        DocState* st = StateOf(db);
        if (!st || !st->Doc()) return nullptr;
        return static_cast<ISwatchList*>(db->Instantiate(st->Doc()->workspace, ISwatchList::kDefaultIID));
    }
    ISwatchList* QueryActiveSwatchList() const override { return QuerySwatchList(Documents::GetFront()); }
    UID CreateNewSwatch(const IPMUnknown* renderingObject, IDataBase* db, ClassID cls,
                        const PMString& extraName) override
    {
        DocState* st = StateOf(db);
        if (!st || !st->Doc() || cls != kColorRenderingBoss || ::GetClass(renderingObject) != cls) return kInvalidUID;
        InterfacePtr<IRenderingObject> rendering(renderingObject, IID_IRENDERINGOBJECT);
        InterfacePtr<IColorData> colour(renderingObject, IID_ICOLORDATA);
        if (!rendering || !colour) return kInvalidUID;
        NewSwatchCmdValues v;
        v.workspace = UIDRef(db, st->Doc()->workspace);
        v.name = rendering->GetSwatchName();
        v.name.Append(extraName);
        v.space = colour->GetColorSpace();
        v.components = colour->GetComponents();
        if (v.name.IsEmpty()) return kInvalidUID;
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kNewSwatchCmdBoss));
        InterfacePtr<INewSwatchCmdData> data(cmd, UseDefaultIID());
        if (!data) return kInvalidUID;
        data->Set(v);
        if (CmdUtils::ProcessCommand(cmd) != kSuccess) return kInvalidUID;
        const UIDList* made = cmd->GetItemList();
        return made && made->Length() == 1 ? made->At(0) : kInvalidUID;
    }
    UID GetDefaultSwatchUID(IDataBase* db) const override
    {
        InterfacePtr<ISwatchList> list(QuerySwatchList(db));
        return list ? list->GetBlackSwatchUID() : kInvalidUID;
    }
    UID GetStrokeStyleUID(IDataBase* db, ClassID strokeType) const override
    {
        DocState* st = StateOf(db);
        return st && st->Doc() ? StrokeStyleUID(strokeType) : kInvalidUID;
    }
};

class URIUtils : public CPMUnknown<IURIUtils> {
public:
    using CPMUnknown::CPMUnknown;
    ErrorCode IDFileToURI(const IDFile& file, URI& uri) const override
    {
        if (file.IsEmpty() || file.GetPath()[0] != '/') return kFailure;
        uri = FileToURI(file);
        return kSuccess;
    }
    ErrorCode URIToIDFile(const URI& uri, IDFile& file) const override
    {
        return URIToFile(uri, &file) ? kSuccess : kFailure;
    }
};

class PlaceUtils : public CPMUnknown<IPlaceUtils> {
public:
    using CPMUnknown::CPMUnknown;
    // Places a file in one of two ways. A page item other than a group takes it in as content; for
    // another parent, such as a group or a spread layer, a new item is made. Nothing is changed if
    // the URI does not name a local file.
    ErrorCode PlaceFile(IDataBase* db, UID parent, const URI& uri, UID* newItem) override
    {
        DocState* st = StateOf(db);
        IDFile file;
        if (!st || !URIToFile(uri, &file)) return kFailure;
        if (const ItemData* frame = st->items.Get(parent); frame && frame->kind != kGroupItem) {
            InterfacePtr<ICommand> import(CmdUtils::CreateCommand(kImportFileCmdBoss));
            InterfacePtr<IImportCmdData> data(import, UseDefaultIID());
            ImportCmdValues v;
            v.database = db;
            v.uri = uri;
            data->Set(v);
            // Imports first; the command's item list then holds the imported artwork, which is
            // passed on to the placing command. A failure ends here, before the frame is touched.
            if (ErrorCode err = CmdUtils::ProcessCommand(import); err != kSuccess) return err;
            // A frame that already has artwork, and a text frame, need the replacing command; an
            // empty one takes the artwork directly. The two commands keep their target under
            // different interface IDs, so both choices must follow the same flag.
            bool replace = ContentOf(*st, parent).IsValid() || frame->kind == kTextFrameItem;
            InterfacePtr<ICommand> place(MakeCommand(replace ? kReplaceContentCmdBoss : kPlaceIntoFrameCmdBoss,
                                                     *import->GetItemList()));
            InterfacePtr<IUIDData> target(place, replace ? IID_IREPLACECONTENTDATA : IID_IPLACEINTOFRAMEDATA);
            target->Set(UIDRef(db, parent));
            if (ErrorCode err = CmdUtils::ProcessCommand(place); err != kSuccess) return err;
            // In this case the caller gets the frame it passed in, not the artwork inside it.
            if (newItem) *newItem = parent;
            return kSuccess;
        }
        PMReal w = kDefaultArtworkSize, h = kDefaultArtworkSize;
        // Text files have no artwork size to read and keep the default. When reading fails, both
        // values are set again, so no partial result is used.
        if (!IsTextFileName(file.GetPath()) && !ReadArtworkSize(file.GetPath(), &w, &h))
            w = h = kDefaultArtworkSize;
        PMMatrix toPasteboard = InnerToPasteboard(*st, parent);
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kPlaceFileCmdBoss));
        InterfacePtr<IPlacePointsData> points(cmd, UseDefaultIID());
        InterfacePtr<IImportCmdData> data(cmd, UseDefaultIID());
        // The new item starts at the parent's origin and is given by two opposite corners on the
        // pasteboard. Artwork of 200 by 100 in a parent shifted by (50, 50) gets the corners (50,
        // 50) and (250, 150).
        points->Set({UIDRef(db, parent), toPasteboard.Apply(PMPoint(0, 0)), toPasteboard.Apply(PMPoint(w, h))});
        ImportCmdValues v;
        v.database = db;
        v.uri = uri;
        data->Set(v);
        if (ErrorCode err = CmdUtils::ProcessCommand(cmd); err != kSuccess) return err;
        if (newItem) *newItem = cmd->GetItemList()->At(0);
        return kSuccess;
    }
};

// Builds the command that sets attributes on a range of a story's text.
class TextAttrUtils : public CPMUnknown<ITextAttrUtils> {
public:
    using CPMUnknown::CPMUnknown;
    ICommand* BuildApplyTextAttrCmd(const UIDRef& story, int32 start, int32 length,
                                    const AttributeBossList& attributes) override
    {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kApplyTextAttrCmdBoss));
        InterfacePtr<ITextAttrCmdData> data(cmd, UseDefaultIID());
        if (!data) return nullptr;
        data->Set({story, start, length, attributes});
        // The command is returned unprocessed and belongs to the caller.
        return cmd.forget();
    }
};

class MasterOverrideUtils : public CPMUnknown<IMasterOverrideUtils> {
public:
    using CPMUnknown::CPMUnknown;
    // Drops the override pairs in which one of the two items no longer exists. It fails for a UID
    // that is not a page.
    ErrorCode UpdateOverrides(const UIDRef& page) override
    {
        DocState* st = StateOf(page.GetDataBase());
        const PageData* p = st ? st->pages.Get(page.GetUID()) : nullptr;
        if (!p) return kFailure;
        std::vector<std::pair<UID, UID>> kept;
        for (const auto& o : p->overrides)
            if (st->items.Get(o.first) && st->items.Get(o.second)) kept.push_back(o);
        // The kept pairs are a part of the old list in the same order, so equal lengths mean
        // nothing was dropped. The page is then not opened for editing, which leaves an unchanged
        // document untouched.
        if (kept.size() != p->overrides.size()) st->Edit(st->pages, page.GetUID())->overrides = kept;
        return kSuccess;
    }
};

// Requests in the order they came, shared by the whole program. They stay, together with their
// database pointers, until ClearDocumentActionRequests is called.
std::vector<std::pair<IDataBase*, int32>> gActionRequests;

class DocActionHandler : public CPMUnknown<IDocActionHandler> {
public:
    using CPMUnknown::CPMUnknown;
    // Records the request and does not carry it out. Asking twice leaves two entries.
    ErrorCode Run(const UIDRef& document, int32 mode) override
    {
        // Whether the document is open is tested first, since the root UID may be asked for only
        // from an open database. The reference must name the document itself, not an object in it.
        if (!Documents::IsOpen(document.GetDataBase()) || document.GetUID() != document.GetDataBase()->GetRootUID())
            return kFailure;
        gActionRequests.push_back({document.GetDataBase(), mode});
        return kSuccess;
    }
};

class DocActionService : public CPMUnknown<IDocActionService> {
public:
    using CPMUnknown::CPMUnknown;
    // Applies the same test as Run, so a caller gets no handler for a closed document. Each call
    // creates a new handler, which the caller owns.
    IDocActionHandler* QueryHandler(const UIDRef& document) const override
    {
        IDataBase* db = document.GetDataBase();
        if (!Documents::IsOpen(db) || document.GetUID() != db->GetRootUID()) return nullptr;
        return CreateObject2<IDocActionHandler>(kDocActionHandlerBoss);
    }
};

// The object style of that name in the items' document, processed over the items.
ErrorCode ApplyObjectStyle(const UIDList& items, const PMString* name)
{
    DocState* st = StateOf(items.GetDataBase());
    if (!st || !st->Doc() || items.IsEmpty()) return kFailure;
    const std::vector<UID>& styles = st->Doc()->objectStyles;
    // Without a name the first style in the list is used, which is the root style; this is how an
    // object style is cleared.
    UID style = styles.empty() ? kInvalidUID : styles.front();
    if (name) {
        // Forgets the root style, so that an unknown name ends in failure and does not clear the
        // items' style by mistake.
        style = kInvalidUID;
        // The search runs through to the end, so of several styles with the same name the last one
        // counts.
        for (UID u : styles)
            if (const StyleData* s = st->objectStyles.Get(u); s && s->name == *name) style = u;
    }
    if (!style.IsValid()) return kFailure;
    InterfacePtr<ICommand> cmd(MakeCommand(kApplyObjectStyleCmdBoss, items));
    InterfacePtr<IUIDData> data(cmd, IID_IUIDDATA);
    if (!data) return kFailure;
    // The style is looked up in the items' own document, so the reference uses that database.
    data->Set(UIDRef(items.GetDataBase(), style));
    return CmdUtils::ProcessCommand(cmd);
}

class ObjectStyleClearFacility : public CPMUnknown<IObjectStyleClearFacility> {
public:
    using CPMUnknown::CPMUnknown;
    // Clearing means applying the root style, so it needs a document with at least one object
    // style.
    ErrorCode ClearObjectStyle(const UIDList& items) override { return ApplyObjectStyle(items, nullptr); }
};

class ObjectStyleApplyFacility : public CPMUnknown<IObjectStyleApplyFacility> {
public:
    using CPMUnknown::CPMUnknown;
    // The two unnamed flags have no effect.
    ErrorCode ApplyObjectStyleByName(const UIDList& items, const PMString& name, bool16, bool16) override
    {
        return ApplyObjectStyle(items, &name);
    }
};

}  // namespace

// Ties implementations to their IDs and then lists those IDs under the classes that offer them. A
// new utility needs both: a registration here and an entry with its interface ID in one of the
// lists below.
void RegisterUtilityClasses(IObjectModel* om)
{
    RegisterHostImplementation<LayoutUtils>(om, kLayoutUtilsImpl);
    RegisterHostImplementation<PageUtils>(om, kPageUtilsImpl);
    RegisterHostImplementation<FrameContentUtils>(om, kFrameContentUtilsImpl);
    RegisterHostImplementation<FrameUtils>(om, kFrameUtilsImpl);
    RegisterHostImplementation<GraphicAttributeUtils>(om, kGraphicAttrUtilsImpl);
    RegisterHostImplementation<SwatchUtils>(om, kSwatchUtilsImpl);
    RegisterHostImplementation<URIUtils>(om, kURIUtilsImpl);
    RegisterHostImplementation<PlaceUtils>(om, kPlaceUtilsImpl);
    RegisterHostImplementation<TextAttrUtils>(om, kTextAttrUtilsImpl);
    RegisterHostImplementation<MasterOverrideUtils>(om, kMasterOverrideUtilsImpl);
    RegisterHostImplementation<PathUtils>(om, kPathUtilsImpl);
    RegisterHostImplementation<GeometryFacade>(om, kGeometryFacadeImpl);
    RegisterHostImplementation<DocActionHandler>(om, kDocActionHandlerImpl);
    RegisterHostImplementation<DocActionService>(om, kDocActionServiceImpl);
    RegisterHostImplementation<ObjectStyleClearFacility>(om, kObjectStyleClearFacilityImpl);
    RegisterHostImplementation<ObjectStyleApplyFacility>(om, kObjectStyleApplyFacilityImpl);
    // The two style facilities are classes of their own, marked with the object style service, and
    // are not part of the utilities object.
    om->RegisterClass({kObjectStyleClearFacilityBoss, kInvalidClass, "kObjectStyleClearFacilityBoss", kHostPluginID,
                       {{IID_IOBJECTSTYLECLEARFACILITY, kObjectStyleClearFacilityImpl}}, kObjectStyleService});
    om->RegisterClass({kObjectStyleApplyFacilityBoss, kInvalidClass, "kObjectStyleApplyFacilityBoss", kHostPluginID,
                       {{IID_IOBJECTSTYLEAPPLYFACILITY, kObjectStyleApplyFacilityImpl}}, kObjectStyleService});
    // The class that QueryHandler creates; without it there would be no handler to return.
    om->RegisterClass({kDocActionHandlerBoss, kInvalidClass, "kDocActionHandlerBoss", kHostPluginID,
                       {{IID_IDOCACTIONHANDLER, kDocActionHandlerImpl}}, {}});
    // Adds the interfaces to the existing utilities class, so they are reached from that one
    // object.
    om->AddIn(kUtilsBoss,
              {{IID_ILAYOUTUTILS, kLayoutUtilsImpl},
               {IID_IPAGEUTILS, kPageUtilsImpl},
               {IID_IFRAMECONTENTUTILS, kFrameContentUtilsImpl},
               {IID_IFRAMEUTILS, kFrameUtilsImpl},
               {IID_IGRAPHICATTRUTILS, kGraphicAttrUtilsImpl},
               {IID_ISWATCHUTILS, kSwatchUtilsImpl},
               {IID_IURIUTILS, kURIUtilsImpl},
               {IID_IPLACEUTILS, kPlaceUtilsImpl},
               {IID_ITEXTATTRUTILS, kTextAttrUtilsImpl},
               {IID_IMASTEROVERRIDEUTILS, kMasterOverrideUtilsImpl},
               {IID_IPATHUTILS, kPathUtilsImpl},
               {IID_IGEOMETRYFACADE, kGeometryFacadeImpl}},
              kHostPluginID);
    om->AddIn(kSessionBoss, {{IID_IDOCACTIONSERVICE, kDocActionServiceImpl}}, kHostPluginID);
}

}  // namespace host::doc

namespace host {
// Returns a copy, which later requests or a clear do not change.
std::vector<std::pair<IDataBase*, int32>> DocumentActionRequests() { return doc::gActionRequests; }
void ClearDocumentActionRequests() { doc::gActionRequests.clear(); }
}  // namespace host

// ---- free transforms ----

namespace {
// The object's transform matrices; false when it has none.
bool Matrices(const IPMUnknown* object, PMMatrix* toParent, PMMatrix* toPasteboard)
{
    // The outputs are written after the interface is found, so on false they keep what they had.
    InterfacePtr<ITransform> t(object, host::IID_ITRANSFORM);
    if (!t) return false;
    *toParent = t->GetInnerToParentMatrix();
    *toPasteboard = t->GetInnerToPasteboardMatrix();
    return true;
}
}  // namespace

// Like the other functions of this group, it works in place and leaves the value as it was when
// the pointer is null or the object has no transform.
void TransformInnerRectToParent(const IPMUnknown* object, PMRect* rect)
{
    PMMatrix p, b;
    // Under a rotation the result is the upright box around the turned corners, so going there and
    // back can give a larger rectangle.
    if (rect && Matrices(object, &p, &b)) *rect = p.Apply(*rect);
}

void TransformInnerPointToParent(const IPMUnknown* object, PMPoint* point)
{
    PMMatrix p, b;
    if (point && Matrices(object, &p, &b)) *point = p.Apply(*point);
}

void TransformInnerRectToPasteboard(const IPMUnknown* object, PMRect* rect)
{
    PMMatrix p, b;
    // Uses the matrix that leads all the way to the pasteboard, so the parents' transforms are
    // included.
    if (rect && Matrices(object, &p, &b)) *rect = b.Apply(*rect);
}

void TransformInnerPointToPasteboard(const IPMUnknown* object, PMPoint* point)
{
    PMMatrix p, b;
    if (point && Matrices(object, &p, &b)) *point = b.Apply(*point);
}

void TransformParentPointToPasteboard(const IPMUnknown* object, PMPoint* point)
{
    PMMatrix p, b;
    // There is no direct matrix for this, so the point goes back to inner coordinates and from
    // there to the pasteboard. If the object is shifted by 10 in its parent and by 110 on the
    // pasteboard, 15 becomes 5 and then 115.
    if (point && Matrices(object, &p, &b)) *point = p.Inverse().Then(b).Apply(*point);
}

void TransformPasteboardPointToInner(const IPMUnknown* object, PMPoint* point)
{
    PMMatrix p, b;
    // With the same shift of 110, a pasteboard point at 115 comes back as 5.
    if (point && Matrices(object, &p, &b)) *point = b.Inverse().Apply(*point);
}

// ---- preferred bounds ----

PMRect Geometry::ResolvePreferredBounds(const IGeometry* geometry)
{
    // The preferred bounds include the stroke; a null geometry gives a default rectangle.
    return geometry ? geometry->GetStrokeBoundingBox() : PMRect();
}

// Sets the path box so that the box with the stroke comes out as bounds, the counterpart of
// ResolvePreferredBounds.
ErrorCode Geometry::SetPreferredBounds(IGeometry* geometry, const PMRect& bounds)
{
    if (!geometry) return kFailure;
    // The stroke's outset on each side comes off again.
    const PMRect path = geometry->GetPathBoundingBox(), stroke = geometry->GetStrokeBoundingBox();
    // The outset is measured on the current boxes. With a path from 10 to 110 and a stroke box
    // from 8 to 112 it is 2 on each side, so bounds from 0 to 200 set the path from 2 to 198. This
    // relies on the outset staying the same at the new size.
    return geometry->SetPathBoundingBox(PMRect(bounds.Left() + (path.Left() - stroke.Left()),
                                               bounds.Top() + (path.Top() - stroke.Top()),
                                               bounds.Right() - (stroke.Right() - path.Right()),
                                               bounds.Bottom() - (stroke.Bottom() - path.Bottom())));
}
