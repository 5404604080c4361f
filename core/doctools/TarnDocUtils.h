#pragma once

#include <vector>

#include "core/doctools/ITarnDocUtils.h"
#include "host/commands/Subject.h"
#include "host/sdk/SDKLayoutHelper.h"

class ISession;

// The document toolkit on the utilities object. The current document and the target layer
// persist between imports; both are cleared when their document closes (the session's
// kDocumentClosingMessage), so that no operation reaches a closed document.
class TarnDocUtils : public CPMUnknown<ITarnDocUtils> {
public:
    explicit TarnDocUtils(IPMUnknown* boss);
    ~TarnDocUtils() override;

    bool16 IsFacingPages() override;
    void SetDocument(const UIDRef& document) override;
    UIDRef GetDocument() override;
    int32 GetPage(int32 index, UIDRef* page) override;
    int32 GetSpread(int32 index, UIDRef* spread) override;
    int32 FindSpreadOfPage(UID page, UIDRef* spread) override;
    int32 FindOrCreateLayer(UIDRef* layer, const PMString& name) override;
    int32 GetDefaultLayer(UIDRef* layer) override;
    void SetTargetLayer(const UIDRef& layer) override;
    UIDRef GetTargetLayer() override;
    int32 SetLayerName(const UIDRef& layer, const PMString& name) override;
    void ApplyLayerPostAction1(const UIDRef& layer) override;
    void ApplyLayerPostAction2(const UIDRef& layer) override;
    int32 SetDocumentFlag(int16 value) override;
    int32 NewDocument(PMReal columns, PMReal gutter, const PMRect& margins, const PMRect& pageSize) override;
    int32 SetDocumentName(const PMString& name) override;
    int32 AppendSpread(int32 pages, const PMRect& pageBounds, bool16 startLeft, int32 master) override;
    int32 RunDocumentCommand() override;
    int32 GetSpreadCount(int32* count) override;
    int32 RemoveLeadingSpreads(int32 keep) override;
    int32 CreateMarginTextFrames(int32 first, int16 last) override;
    int32 SetPageMargins(const PMRect& margins) override;
    int32 SetColumns(PMReal count, PMReal gutter) override;
    int32 SetMeasurementUnits(ClassID horizontal, ClassID vertical) override;
    UIDRef GetPageLayer(int32 pageIndex, UIDRef* page) override;
    int32 CreateRectangleFrame(int32 pageIndex, const PMRect& bounds, UIDRef* frame) override;
    int32 CreatePathItem(int32 pageIndex, const std::vector<PMPoint>& points, UIDRef* item) override;
    int32 FitFrameContent(const UIDRef& item, int16 kind) override;
    int32 SetDisplayQuality(int16 value) override;
    int32 PlaceFile(const UIDRef& parent, const IDFile& file, UIDRef* item, int16 fitKind, int32 recordTag) override;
    int32 ApplyFillSwatch(const PMString& name, const UIDRef& item) override;
    int32 ApplyStrokeSwatch(const PMString& name, const UIDRef& item) override;
    int32 InsertText(const UIDRef& anyItem, UID story, const WideString& text) override;
    int32 FormatTextRange(UID story, int32 start, int32 length, int32 value) override;
    int32 RunDocumentAction() override;
    int32 GetPageWidth(int32 index, PMReal* width, UIDRef* page) override;
    int32 EnsurePageCount(int32 rangeCount, int32 lastPage, int16 matchPageNumbers, uint16 startPage,
                          int32 master) override;
    int32 InsertPages(const int32* count, const InsertPosition* position, const int32* pageNumber,
                      const int32* master) override;
    int32 GroupItems(const UIDList& items, const UIDRef& item) override;
    int32 FindSwatch(const PMString& name) override;
    int32 GetFirstPageSize(IPMUnknown* document, PMReal* width, PMReal* height) override;
    int32 GrowTextFrameToFit(int32 edge, const UIDRef& frame, const UIDRef& boundingItem, PMReal limit) override;
    void SetNonprinting(UID item, int16 value) override;
    void SetFacingPages(const UIDRef& ignored, const int16* facing) override;
    void MarkDocument(const UIDRef& document) override;
    void SetTextFrameInsets(const UIDRef& frame, const PMRect& insets) override;
    int32 ImportFileIntoFrame(const IDFile& file, const UIDRef& frame) override;
    UIDRef CreateTextFrame(const PMRect& bounds, int32 pageIndex, UID* story) override;
    int32 GetPageParent(UIDRef* parent, const int32* index) override;

private:
    // A page with its spread and its place in that spread's page list.
    struct PageSlot {
        UID page;
        UID spread;
        int32 indexInSpread;
    };
    // Clears what belongs to a closing document.
    class ClosingObserver : public CPMUnknown<IObserver> {
    public:
        ClosingObserver(IPMUnknown* boss, TarnDocUtils* owner) : CPMUnknown<IObserver>(boss), fOwner(owner) {}
        void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

    private:
        TarnDocUtils* fOwner;
    };

    // The document's pages in spread order (spread list 0x501, each spread's page list 0x502);
    // false without a document or its spread list.
    bool CollectPages(std::vector<PageSlot>* pages) const;
    // The document's master spread with the 1-based index; none below 1 or outside the list.
    UIDRef MasterSpread(int32 master) const;
    int32 ApplySwatch(const PMString& name, const UIDRef& item, bool16 fill);
    void Watch();
    void DocumentClosing(IDataBase* database);

    UIDRef fTargetLayer;
    SDKLayoutHelper fLayoutHelper;
    UIDRef fDocument;
    IDataBase* fDocumentDataBase = nullptr;
    ClosingObserver fObserver;
    ISession* fWatchedSession = nullptr;  // the session whose subject the observer is attached to
};
