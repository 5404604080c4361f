#pragma once

// The data of the host's document commands. A command is created by class
// (CmdUtils::CreateCommand with the class IDs of host/objmodel/HostIDs.h), its data set
// with one value struct, its item list set where noted, and processed. A command that
// fails sets the global error code (kFailure) and changes nothing. Commands that change
// a document are undoable (host::Undo in Documents.h).
//
// Commands with the generic data of the object model:
//   kSetDocNameCmdBoss     IStringData under IID_ISTRINGDATA_NAME; item list: the document.
//   kRenameLayerCmdBoss    IStringData under IID_ISTRINGDATA_NAME; item list: the layers.
//   kLockLayerCmdBoss      IBoolData under IID_IBOOLDATA_LAYER (1 locks); item list: layers.
//   kShowLayerCmdBoss      IBoolData under IID_IBOOLDATA_LAYER (0 hides); item list: layers.
//   kDocumentSetupCmdBoss  item list: the document; checks it and changes nothing.
//   kDeleteSpreadsCmdBoss  item list: the spreads; fails when none would remain.
//   kTextLinkCmdBoss       item list: two text frames; the second joins the first's story.
//   kImportFollowUpCmdBoss IUIDData: the imported item; nothing is left to do in this host.
//   kApplyObjectStyleCmdBoss IUIDData: the object style; item list: the items.
//   kTextFrameOptionCmdBoss IBoolData under IID_IBOOLDATA_TEXTFRAMEOPTION: the text-frame
//                          option of the items, which must all be text frames.
//   kOverrideMasterItemCmdBoss IUIDData under IID_IMASTERITEMDATA (the master item) and
//                          under IID_IUIDDATA (a spread): each page of the spread that shows
//                          the item gets its own copy, recorded in its override list; the
//                          item list afterwards holds the copies.
//   kPlaceIntoFrameCmdBoss IUIDData under IID_IPLACEINTOFRAMEDATA (the frame); item list:
//                          the imported item, which becomes the frame's content.
//   kReplaceContentCmdBoss IUIDData under IID_IREPLACECONTENTDATA (the frame); item list:
//                          the imported item, which replaces the frame's content.

#include <vector>

#include <boost/shared_ptr.hpp>

#include "host/document/DocTypes.h"
#include "host/document/IText.h"
#include "host/text/PMString.h"
#include "host/text/WideString.h"

// kNewDocCmdBoss: a new open document that becomes the front document; its item list
// afterwards holds the document. It starts with one layer, one master spread, the pages
// of pageCount (one spread per pagesPerSpread pages), the swatches "[None]", "Paper",
// "Black", the root paragraph style and the object style "[None]".
struct NewDocCmdValues {
    int32 columns = 1;
    PMReal gutter = 12;
    bool16 wide = kFalse;  // orientation as recorded; the page size is taken as given
    PMReal marginLeft = 36, marginTop = 36, marginRight = 36, marginBottom = 36;
    PMReal pageWidth = 612, pageHeight = 792;
    bool16 facingPages = kFalse;  // pages per spread 2 instead of 1
    bool16 startsLeft = kFalse;   // the first page is a left page (facing pages)
    int32 pageCount = 1;
};
class INewDocCmdData : public ICmdData<NewDocCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_INEWDOCCMDDATA;
};

// kSetPlugInDataCmdBoss: item list: the objects (documents or pages); each must carry the
// interface named; the value is stored in its plug-in data under the data ID.
struct PlugInDataCmdValues {
    PMIID interfaceID;
    uint32 dataID = 0;
    int32 value = 0;
};
class IPlugInDataCmdData : public ICmdData<PlugInDataCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPLUGINDATACMDDATA;
};

// kPageSetupCmdBoss: the document's page set-up. Existing spreads keep their pages; the
// page size is the one new pages take by default; the page positions (left, right,
// single) follow pages per spread.
struct PageSetupCmdValues {
    UIDRef document;
    PMReal pageWidth = 612, pageHeight = 792;
    bool16 wide = kFalse;
    bool16 startsLeft = kFalse;
    int32 pagesPerSpread = 1;
};
class IPageSetupCmdData : public ICmdData<PageSetupCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPAGESETUPCMDDATA;
};

// kSetUnitsCmdBoss: the document's horizontal and vertical measurement units (unit class
// IDs). The ruler settings are taken and not modelled: 0 and -1.0 keep the host's own.
struct UnitsCmdValues {
    UIDRef document;
    ClassID horizontal, vertical;
    int32 rulerSettings[4] = {0, 0, 0, 0};
    PMReal increments[4] = {-1, -1, -1, -1};
};
class IUnitsCmdData : public ICmdData<UnitsCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IUNITSCMDDATA;
};

// kSetDocColumnsCmdBoss: the columns new pages take. Direction 0 is the only one; the two
// reserved values (-1) are not used.
struct DocColumnsCmdValues {
    UIDRef document;
    int32 count = 1;
    PMReal gutter = 12;
    int32 direction = 0;
    int32 reserved[2] = {-1, -1};
};
class IDocColumnsCmdData : public ICmdData<DocColumnsCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDOCCOLUMNSCMDDATA;
};

// kSetMarginsCmdBoss: item list: the pages; with an empty list, the margins new pages
// take. The column positions of each page are spread evenly again. The flag is not used.
struct MarginsCmdValues {
    PMReal left = 0, top = 0, right = 0, bottom = 0;
    int32 flag = 1;
};
class IMarginsCmdData : public ICmdData<MarginsCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IMARGINSCMDDATA;
};

// kSetPageColumnsCmdBoss: item list: the pages; count and gutter, positions spread evenly.
struct PageColumnsCmdValues {
    int32 count = 1;
    PMReal gutter = 12;
};
class IPageColumnsCmdData : public ICmdData<PageColumnsCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPAGECOLUMNSCMDDATA;
};

// kSetColumnPositionsCmdBoss: item list: the pages; (start, end) pairs from the left
// margin, in order; the column count becomes the number of pairs. The two flags are taken
// and not used.
struct ColumnPositionsCmdValues {
    std::vector<PMReal> positions;  // start0, end0, start1, end1, ...
    bool16 flag1 = kFalse, flag2 = kTrue;
};
class IColumnPositionsCmdData : public ICmdData<ColumnPositionsCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_ICOLUMNPOSITIONSCMDDATA;
};

// kAppendSpreadCmdBoss (with IUIDData under IID_IMASTERCMDDATA: the master spread or
// kInvalidUIDRef): a spread after the document's last one with pageCount pages, whatever the
// pages per spread (deleting spreads, too, leaves the other spreads as they are); page i
// takes the size of pageBounds[i] when given, else sizeChoice. Item list afterwards: the
// spread.
struct AppendSpreadCmdValues {
    UIDRef document;
    int32 pageCount = 1;
    std::vector<PMRect> pageBounds;
    PageSizeChoice sizeChoice = kPMPageSizeDefault;
    bool16 startsLeft = kFalse;
};
class IAppendSpreadCmdData : public ICmdData<AppendSpreadCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IAPPENDSPREADCMDDATA;
};

// kInsertPagesCmdBoss (with IUIDData under IID_IMASTERCMDDATA): count pages into the
// spread before page index (0 .. the spread's page count). The pages of that spread and the
// following ones then flow into the spreads (FlowPagesIntoSpreads in SpreadFlow.h): none
// holds more than the document's pages per spread, a facing document's spreads begin with
// a left page, and items stay on their pages. Item list afterwards: the pages.
struct InsertPagesCmdValues {
    UIDRef spread;
    int32 count = 1;
    int32 index = 0;
    PageSizeChoice sizeChoice = kPMPageSizeNeighbor;
};
class IInsertPagesCmdData : public ICmdData<InsertPagesCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IINSERTPAGESCMDDATA;
};

// kSpreadRangeCmdBoss: both spreads must be spreads of one document in this order. The pages
// of the spreads from first to last flow into them as inserted pages do (spreads appended
// with pages of their own join the pages before them); the option is taken and not used.
struct SpreadRangeCmdValues {
    UIDRef first, last;
    int32 option = 2;
};
class ISpreadRangeCmdData : public ICmdData<SpreadRangeCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISPREADRANGECMDDATA;
};

// kNewLayerCmdBoss: a document layer on top of the others, with a spread layer on every
// spread. Item list afterwards: the layer. Visible, locked and printable are kept; the
// guide, wrap and activation settings are taken and not modelled.
struct NewLayerCmdValues {
    UIDRef document;
    PMString name;
    bool16 visible = kTrue;
    bool16 locked = kFalse;
    bool16 guidesVisible = kTrue;
    bool16 guidesLocked = kFalse;
    bool16 ignoreWrapWhenHidden = kFalse;
    bool16 printable = kTrue;
    bool16 activate = kTrue;
};
class INewLayerCmdData : public ICmdData<NewLayerCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_INEWLAYERCMDDATA;
};

// kGroupCmdBoss: groups the items (the data's list, or the command's item list when that
// is empty); they must share one parent. The group takes the place of the topmost item.
// Item list afterwards: the group.
struct GroupCmdValues {
    UIDList items;
};
class IGroupCmdData : public ICmdData<GroupCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IGROUPCMDDATA;
};

// kNewPageItemCmdBoss: a page item of class kSplineItemBoss under the parent (a spread
// layer or group). Points are in pasteboard coordinates: a path runs through them; frames
// cover their bounding box. A text frame gets a new story. Item list afterwards: the item.
enum PageItemShape : int32 { kPathShape = 0, kRectangleFrameShape = 1, kTextFrameShape = 2 };
struct NewPageItemCmdValues {
    UIDRef parent;
    ClassID itemClass = host::kSplineItemBoss;
    std::vector<PMPoint> points;
    PageItemShape shape = kRectangleFrameShape;
    bool16 closed = kFalse;  // paths
};
class INewPageItemCmdData : public ICmdData<NewPageItemCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_INEWPAGEITEMCMDDATA;
};

// kImportFileCmdBoss: imports the file into the database as an item that is not placed
// yet: a text frame with a story for "txt"/"text" files, else placed artwork sized from
// the file (see docs/document-format.md). Item list afterwards: the item.
// kPlaceFileCmdBoss (with IPlacePointsData): a graphic frame between the two points
// holding the file's artwork (or a text frame holding its text). Item list: the frame.
// The options are taken and not used; followUp is always 0 in this host.
struct ImportCmdValues {
    IDataBase* database = nullptr;
    URI uri;
    int32 uiFlags = 0;
    bool16 option1 = kTrue, option2 = kTrue, option3 = kFalse;
    int32 option4 = 0;
    bool16 followUp = kFalse;  // set by the command
};
class IImportCmdData : public ICmdData<ImportCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IIMPORTCMDDATA;
};

struct PlacePointsValues {
    UIDRef parent;
    PMPoint topLeft, bottomRight;  // pasteboard coordinates
};
class IPlacePointsData : public ICmdData<PlacePointsValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPLACEPOINTSDATA;
};

// Text commands made by ITextModelCmds (kInsertTextCmdBoss, kReplaceTextCmdBoss,
// kDeleteTextCmdBoss).
struct TextEditCmdValues {
    UIDRef story;
    int32 position = 0;
    int32 length = 0;
    boost::shared_ptr<WideString> text;
};
class ITextEditCmdData : public ICmdData<TextEditCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITEXTEDITCMDDATA;
};

// kApplyParaStyleCmdBoss.
struct ApplyStyleCmdValues {
    UIDRef story;
    int32 start = 0;
    int32 length = 0;
    UID style;
    bool16 clearOverrides = kFalse;  // also removes the text attributes of the range
};
class IApplyStyleCmdData : public ICmdData<ApplyStyleCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IAPPLYSTYLECMDDATA;
};

// kApplyTextAttrCmdBoss (made by ITextAttrUtils): the attributes over the range.
struct TextAttrCmdValues {
    UIDRef story;
    int32 start = 0;
    int32 length = 0;
    AttributeBossList attributes;
};
class ITextAttrCmdData : public ICmdData<TextAttrCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITEXTATTRCMDDATA;
};

// kNewParaStyleCmdBoss: a paragraph style in the workspace (an existing name fails).
// Item list afterwards: the style.
struct NewParaStyleCmdValues {
    UIDRef workspace;
    PMString name;
    UID basedOn;  // kInvalidUID: the root style
    AttributeBossList paragraphAttributes;
    AttributeBossList textAttributes;
};
class INewParaStyleCmdData : public ICmdData<NewParaStyleCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_INEWPARASTYLECMDDATA;
};

// kGraphicAttrCmdBoss (made by IGraphicAttributeUtils): one attribute of the items.
enum GraphicAttribute : int32 {
    kFillAttr = 0, kStrokeAttr = 1, kStrokeWeightAttr = 2, kStrokeTypeAttr = 3, kNonprintingAttr = 4, kLineEndAttr = 5
};
// The ends of a stroke: cut at the end point, rounded, or squared half the weight beyond it.
enum LineEnd : int32 { kButtLineEnd = 0, kRoundLineEnd = 1, kProjectingLineEnd = 2 };
struct GraphicAttrCmdValues {
    GraphicAttribute attribute = kFillAttr;
    UID swatch;          // fill, stroke
    PMReal weight = 0;   // stroke weight
    ClassID strokeType;  // stroke type
    bool16 flag = kFalse;  // nonprinting
    int32 lineEnd = kButtLineEnd;  // line end
};
class IGraphicAttrCmdData : public ICmdData<GraphicAttrCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IGRAPHICATTRCMDDATA;
};

// kNewSwatchCmdBoss: a swatch in the workspace (an existing name fails). Item list
// afterwards: the swatch.
struct NewSwatchCmdValues {
    UIDRef workspace;
    PMString name;
    SwatchSpace space = kCMYKSpace;
    std::vector<PMReal> components;
};
class INewSwatchCmdData : public ICmdData<NewSwatchCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_INEWSWATCHCMDDATA;
};

// kFitContentCmdBoss (made by IFrameContentUtils): item list: frames.
enum FitOperation : int32 {
    kFitContentProportionally = 0,
    kFillFrameProportionally = 1,
    kFitFrameToContent = 3,
    kFitContentToFrame = 4,
};
struct FitCmdValues {
    FitOperation operation = kFitContentProportionally;
};
class IFitCmdData : public ICmdData<FitCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IFITCMDDATA;
};

// kSetBoundsCmdBoss: item list: page items. Each item takes the rectangle at its place in the
// list (the last one for the items beyond it) as its new bounds in its parent's coordinates;
// its transform is kept. The reference word, the matrix and the flag are carried as the caller
// gives them; this host applies only the rectangles.
struct SetBoundsCmdValues {
    std::vector<PMRect> bounds;
    int32 reference = 0;
    PMMatrix matrix;
    int32 flag = 0;
};
class ISetBoundsCmdData : public ICmdData<SetBoundsCmdValues> {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISETBOUNDSCMDDATA;
};
