#pragma once

// The document toolkit: the one service through which the importers change a document. It
// keeps the current document and the target layer (the layer new items go on) and wraps the
// host's commands and interfaces for documents, pages, spreads, layers, frames, text, placed
// files and swatches. It lives on the host's utilities object (Utils<ITarnDocUtils>).
//
// Results: 0 success; 1 for a missing document, page, layer or interface; otherwise the host
// command's own result. The few operations with another convention name it with a constant
// below. Page indices are 0-based over all pages in spread order (the pages of spread 0 in
// its page order, then those of spread 1, ...); page numbers are 1-based in the same order.
//
// The order of the operations is fixed (the destructor's place is IPMUnknown's).

#include <vector>

#include "core/registry/PlexaIDs.h"
#include "host/base/Geometry.h"
#include "host/files/IDFile.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"
#include "host/text/WideString.h"

// Where InsertPages puts the new pages, relative to the page it is given.
enum InsertPosition : int32 {
    kInsertAfterPage = 0,
    kInsertBeforePage = 1,
    kInsertAtStart = 2,  // before the given page (the caller passes page 1)
    kInsertAtEnd = 3,    // after the given page (the caller passes the last page)
};

namespace tarn {
// CreateRectangleFrame: the page has no spread layer of the target layer.
constexpr int32 kNoPageLayer = -1;
// PlaceFile always answers this; whether an item was placed shows in its item reference.
constexpr int32 kPlaceFileDone = 1;
// ImportFileIntoFrame: the file's content is in the frame, or it is not.
constexpr int32 kImportedIntoFrame = 1;
constexpr int32 kNotImportedIntoFrame = 0;
// The data ID of the import marker on documents.
constexpr uint32 kImportMarkerDataID = 0x44407;
// EnsurePageCount never grows a document beyond this many pages (the page limit in force,
// DocumentPageLimit in CPageRange.h, which a test may lower).
constexpr int32 kMaxDocumentPages = 9999;
// The column counts a page (and a new document) of the host takes: 1 to this many.
constexpr int32 kMaxPageColumns = 1000;

// GrowTextFrameToFit moves an edge at most this many steps (10,000 or 12,000 points): a
// text that no height can hold never makes it grow without end.
constexpr int32 kMaxGrowSteps = 1000;
// The edges of GrowTextFrameToFit.
constexpr int32 kTopEdge = 3, kBottomEdge = 4, kLeftEdge = 5, kRightEdge = 6;
}  // namespace tarn

class ITarnDocUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = plexa::IID_ITARNDOCUTILS;

    // More than one page per spread in the document's page set-up; false without one.
    virtual bool16 IsFacingPages() = 0;
    // The document becomes current.
    virtual void SetDocument(const UIDRef& document) = 0;
    virtual UIDRef GetDocument() = 0;
    virtual int32 GetPage(int32 index, UIDRef* page) = 0;
    virtual int32 GetSpread(int32 index, UIDRef* spread) = 0;
    // 0 and the first spread whose page list holds the page; 1 when none does.
    virtual int32 FindSpreadOfPage(UID page, UIDRef* spread) = 0;

    // The document layer of that name, made with the host's new-layer command when missing.
    virtual int32 FindOrCreateLayer(UIDRef* layer, const PMString& name) = 0;
    virtual int32 GetDefaultLayer(UIDRef* layer) = 0;
    virtual void SetTargetLayer(const UIDRef& layer) = 0;
    virtual UIDRef GetTargetLayer() = 0;
    virtual int32 SetLayerName(const UIDRef& layer, const PMString& name) = 0;
    // The after-import actions: the layer is locked (1) or hidden (2).
    virtual void ApplyLayerPostAction1(const UIDRef& layer) = 0;
    virtual void ApplyLayerPostAction2(const UIDRef& layer) = 0;

    // Writes the document's 16-bit value (interface 0x1012) inside a transaction.
    virtual int32 SetDocumentFlag(int16 value) = 0;
    // A new document with one page of pageSize's size; on success it is marked and current.
    virtual int32 NewDocument(PMReal columns, PMReal gutter, const PMRect& margins, const PMRect& pageSize) = 0;
    virtual int32 SetDocumentName(const PMString& name) = 0;
    // One spread of `pages` pages of pageBounds' size after the last spread; master is the
    // 1-based index of a master spread, none when below 0.
    virtual int32 AppendSpread(int32 pages, const PMRect& pageBounds, bool16 startLeft, int32 master) = 0;
    virtual int32 RunDocumentCommand() = 0;
    virtual int32 GetSpreadCount(int32* count) = 0;
    // Deletes all spreads but the last `keep`; 1 when there is nothing to delete.
    virtual int32 RemoveLeadingSpreads(int32 keep) = 0;
    // A text frame over the margin area of every page numbered first .. last.
    virtual int32 CreateMarginTextFrames(int32 first, int16 last) = 0;
    // The margins (left, top, right, bottom) of every page.
    virtual int32 SetPageMargins(const PMRect& margins) = 0;
    // The columns new pages take: the whole part of count, and the gutter.
    virtual int32 SetColumns(PMReal count, PMReal gutter) = 0;
    // Host measurement-unit classes.
    virtual int32 SetMeasurementUnits(ClassID horizontal, ClassID vertical) = 0;

    // The spread layer of the target layer on the page's spread (*page: the page); empty when
    // the page, its spread or that spread layer is missing.
    virtual UIDRef GetPageLayer(int32 pageIndex, UIDRef* page) = 0;
    // An empty rectangle frame; bounds in the page's coordinates. kNoPageLayer, 0 made, 1 not.
    virtual int32 CreateRectangleFrame(int32 pageIndex, const PMRect& bounds, UIDRef* frame) = 0;
    // A path through the points, given in the page's coordinates.
    virtual int32 CreatePathItem(int32 pageIndex, const std::vector<PMPoint>& points, UIDRef* item) = 0;
    // Fits a frame's placed content: kind 1 fills the frame proportionally, 3 fits the frame
    // to the content, 4 fits the content to the frame, any other kind fits the content
    // proportionally. Always 0.
    virtual int32 FitFrameContent(const UIDRef& item, int16 kind) = 0;
    // Does nothing; 0.
    virtual int32 SetDisplayQuality(int16 value) = 0;
    // Places the file into the parent (a frame, a spread layer or a group); *item receives the
    // placed item (no UID when nothing was placed). The content is fitted with fitKind when
    // fitKind >= 0, recordTag is not 'DTRK' and the item is a graphic frame. kPlaceFileDone.
    virtual int32 PlaceFile(const UIDRef& parent, const IDFile& file, UIDRef* item, int16 fitKind,
                            int32 recordTag) = 0;
    virtual int32 ApplyFillSwatch(const PMString& name, const UIDRef& item) = 0;
    virtual int32 ApplyStrokeSwatch(const PMString& name, const UIDRef& item) = 0;
    // Inserts the text at the start of the story of anyItem's database.
    virtual int32 InsertText(const UIDRef& anyItem, UID story, const WideString& text) = 0;
    // The default paragraph style and the alignment attribute (class 0x1B7E) = value over
    // start .. start + length of the story in the document.
    virtual int32 FormatTextRange(UID story, int32 start, int32 length, int32 value) = 0;
    // Runs the session's document action for the document (mode 2); 1 without a handler.
    virtual int32 RunDocumentAction() = 0;
    virtual int32 GetPageWidth(int32 index, PMReal* width, UIDRef* page) = 0;
    // Appends pages so that an overlay has a target for every imported page.
    virtual int32 EnsurePageCount(int32 rangeCount, int32 lastPage, int16 matchPageNumbers, uint16 startPage,
                                  int32 master) = 0;
    // *count pages at *position relative to the page numbered *pageNumber; nothing and 0 when
    // *count < 1; 1 when that page does not exist.
    virtual int32 InsertPages(const int32* count, const InsertPosition* position, const int32* pageNumber,
                              const int32* master) = 0;
    // Groups items followed by item; 1 when item has no UID.
    virtual int32 GroupItems(const UIDList& items, const UIDRef& item) = 0;
    // The 0-based index of the swatch in the document's swatch list; -1 when none.
    virtual int32 FindSwatch(const PMString& name) = 0;
    // The size of the first page of the first spread of the document (any of its interfaces).
    virtual int32 GetFirstPageSize(IPMUnknown* document, PMReal* width, PMReal* height) = 0;
    // Moves one edge of a text frame whose text does not fit outward (3 top and 4 bottom in
    // steps of 10 points, 5 left and 6 right in steps of 12) until the text fits, the edge
    // reaches the bounding item's (none: no bound) or it has moved limit points (0: no limit;
    // the last step ends at the limit), and at most tarn::kMaxGrowSteps steps. 0 when the text fits
    // at the end; 1 when it does not, for another edge or an item that is no text frame.
    virtual int32 GrowTextFrameToFit(int32 edge, const UIDRef& frame, const UIDRef& boundingItem, PMReal limit) = 0;
    virtual void SetNonprinting(UID item, int16 value) = 0;
    // Two pages per spread when *facing is not 0, else one. The first argument is not used.
    virtual void SetFacingPages(const UIDRef& ignored, const int16* facing) = 0;
    // Sets the import marker (plug-in data 0x44407 = 1) on the document.
    virtual void MarkDocument(const UIDRef& document) = 0;
    // Nothing when all four insets are within 1e-8 of 0; otherwise the host's inset setting
    // (3) and the insets (top, left, bottom, right from the rectangle) on the text frame.
    virtual void SetTextFrameInsets(const UIDRef& frame, const PMRect& insets) = 0;
    // Imports the file into the frame. kImportedIntoFrame or kNotImportedIntoFrame.
    virtual int32 ImportFileIntoFrame(const IDFile& file, const UIDRef& frame) = 0;
    // A text frame; bounds in the page's coordinates; *story receives its story. Empty when
    // the page or its page layer is missing or the frame cannot be made.
    virtual UIDRef CreateTextFrame(const PMRect& bounds, int32 pageIndex, UID* story) = 0;
    // The hierarchy parent (the spread) of the page with that index.
    virtual int32 GetPageParent(UIDRef* parent, const int32* index) = 0;

    ~ITarnDocUtils() override = default;
};
