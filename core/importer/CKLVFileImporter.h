#pragma once

// The importer of KLV display-ad layout files, and the base of the JSON importer: it reads
// the file model, fills the import facade, builds or prepares the document and runs the
// record loop.

#include <memory>

#include "core/importer/ICKLVFileImporter.h"
#include "core/importer/KLVImportPagePlan.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "core/klvfile/CKLVIssueHeaderAndLists.h"
#include "host/files/IDFile.h"
#include "host/objmodel/IPMUnknown.h"

class CKLVAd;
class CKLVLayerMgr;
class IKLVPrefSet;
class LMRPlaceable;
class LMRPlacement;

class CKLVFileImporter : public CPMUnknown<ICKLVFileImporter> {
public:
    explicit CKLVFileImporter(IPMUnknown* boss);
    ~CKLVFileImporter() override;

    int32 IsLMRImporter() override { return 0; }
    int32 Import() override;
    void GetResultDocument(UIDRef* out) override;
    int32 CountEditions() override;
    void GetEditionName(int32 index, PMString& out) override;
    PMString GetCurrentEditionName() override;
    int16 GetEditionValue(int32 index) override;
    CKLVFolioList* GetFolioList(int32 edition) override;
    void GetAdFieldText(PMString* out, CKLVAd* ad, PMString fieldName) override;
    int32 PlaceArtworkIfValid(const UIDRef& frame, CKLVAd* ad, const PMRect& bounds) override;
    bool StartsBeyondPageWidth(const PMRect& rect) override;
    int32 PlaceArtwork(CKLVAd* ad, const UIDRef& frame, const PMRect& bounds) override;
    void EditionChanged(int32 edition) override;
    int32 ApplyFrameStyle(const UIDRef& frame) override;
    void SetStream(IPMStream* stream) override { fStream = stream; }
    bool16 SetPageRange(const PMString& rangeText) override;
    int32 AskImportMode(int16* mode, CKLVIssue* issue) override;

    // Document set-up.
    virtual int32 CreateImportDocument();
    int32 AddDocumentPages(int16* spreadCount);
    // The spreads of the import's pages (all of the layout's pages, or the range's) after the
    // document's last spread; *spreadCount: how many were appended.
    int32 AppendImportSpreads(int32 layoutPageCount, const PMRect& pageRect, int16* spreadCount);
    void ApplyPageColumns();
    int32 PlaceMarginTextFrames();
    // Pages for the import inserted into the target, or the target's pages overlaid; 0 when
    // the target is not valid.
    int32 SetupInsert(const UIDRef& target);
    int32 SetupOverlay(const UIDRef& target);
    // The page-size question of an insert (*overlay 0) or an overlay; true only for Yes.
    bool AskSizeMismatch(const int16* overlay);

    // Steps of the driver.
    int32 PrepareImportFacade(int16* mode, UIDRef* target);
    int32 ApplyPrefSetPreferences(int16* placeFolioBoxes);
    // The edition's section lists (files of version 81 and later); false when they could not be read.
    bool ReadSectionPages(IPMStream* stream);
    // The interactive import dialog; 1 when no dialog can be shown.
    virtual int32 RunImportDialog();
    // The page range of the dialog's text over the folios given: the facade's first and last
    // page follow it; whether the text is a valid range.
    bool16 ApplyPageRangeText(CKLVFolioList* folios, const PMString& rangeText);
    // The ad records.
    virtual int32 RunRecordLoop() { return ImportRecords(); }

    // The record loop: 0, or the first non-zero result of a placement.
    int32 ImportRecords();
    int32 PlaceAdOnPages(CKLVAd* ad, uint32 tag);
    // Always 0.
    int32 PlaceAdOnPage(CKLVAd* ad, int32 position, int32 pageOffset, uint32 tag);
    // The ad's rectangle on its page, in the page's coordinates.
    void ComputeAdRect(CKLVAd* ad, PMPoint corners[2], PMRect& rect);
    // The content of a KLV ad or of a JSON placeable (with its placement). True when a graphic
    // file was placed; *frame: the ad's frame (none for a KLV ad without a file; a JSON
    // placeable without a file gets an empty frame, or a text frame for its content text).
    bool PlaceAdContent(LMRPlaceable* placeable, LMRPlacement* placement, CKLVAd* ad, int32 pageIndex, PMString path,
                        UIDRef* page, const PMRect& rect, UIDRef* frame);
    // False when the page has no layer on its spread. A file chosen for a missing one is
    // stored back into the ad or the placeable.
    bool LocateAdFile(LMRPlaceable* placeable, CKLVAd* ad, int32 pageIndex, PMRect& rect, UIDRef* layer,
                      UIDRef* page, IDFile& file, PMString& path, bool& hasFile, bool& fileFound);
    // The file of a path that is not there, asked for when the set prompts for missing files
    // (the too-many-links question once, at the second): true with the chosen file in file
    // and its path in path, which goes back into the ad or the placeable.
    bool AskForMissingFile(LMRPlaceable* placeable, CKLVAd* ad, IDFile& file, PMString& path);
    static IDFile& FileFromPathText(IDFile& file, const PMString& path, PMString& used);
    // A graphic frame over the rectangle (page coordinates) holding the file; *frame stays
    // empty when the file cannot be placed.
    void PlaceLinkedGraphic(UIDRef* frame, const IDFile& file, int32 pageIndex, const PMRect& rect);
    // Clears the frame's object style and applies the named one through the host's
    // object-style facilities; 1 for a frame without UID or without the facilities.
    virtual int32 ApplyObjectStyleByName(const UIDRef& frame, const PMString& name);
    // The info box of a KLV ad (inside its corners) or of a JSON placeable (inside the
    // rectangle, once per placement), then the script labels on the placed frame.
    void PlaceInfoBoxAndLabels(const UIDRef& placed, CKLVAd* ad, LMRPlaceable* placeable, LMRPlacement* placement,
                               const PMPoint corners[2], const PMRect& rect, int32 pageIndex, bool graphicPlaced,
                               const PMString& name, const PMString& path, const PMString& idText,
                               const PMString& fieldText, bool16 doubleTruck);
    // The info box inside a placed ad's corners, filled with the set's fields; *infoBox: its
    // frame, empty when none was made or its filling failed.
    virtual void PlaceAdInfoBox(CKLVAd* ad, const PMPoint corners[2], int32 pageIndex, UIDRef* infoBox);
    // An info box whose frame the host refused (a place beyond its limits) is left out with
    // the host's reason and counted as not placed: true when that happened.
    static bool InfoBoxLeftOut(const UIDRef& frame, const PMString& adName, int32 pageIndex);
    // The set's info-box paragraph style, the companion record and the non-printing flag.
    virtual void ApplyInfoBoxStyle(const UIDRef& infoBox, bool graphicPlaced);
    // The named paragraph style over the whole story of the frames' text: 1 after an
    // attempt, -1 without the document, the style or the text.
    virtual int32 ApplyParagraphStyleToFrame(const PMString& style, const UIDList& frames);
    // The named paragraph style (or, with useDefault, the document's default paragraph style)
    // over the frame's whole story: the style command's result; 1 without the document, the
    // style or the frame's text.
    int32 ApplyParagraphStyleByName(const UIDRef& frame, const PMString& name, bool useDefault);
    // The target layer's part of the page's spread and the page of that index; false when
    // either is missing.
    bool GetPageAndLayer(int32 pageIndex, UIDRef* layer, UIDRef* page);
    // The manager's Editorial layer becomes the target layer; nothing for null.
    static void ActivateEditorialLayer(CKLVLayerMgr* manager);

    // The JSON import's steps of the shared placement; here they place nothing.
    // The info box of a placeable inside the bounds (page coordinates); 0.
    virtual int32 PlaceLMRInfoBox(LMRPlaceable*, int32, const PMRect&, UIDRef* frame)
    {
        *frame = UIDRef();
        return 0;
    }
    // The placeable's content text and its text item, after its file or empty frame.
    virtual void PlaceLMRContent(LMRPlaceable*, LMRPlacement*, int32, const UIDRef&, const PMRect&, bool, UIDRef*) {}

    int32 GetRecordIndex() const { return fRecordIndex; }

    IKLVPrefSet* GetPrefSet() const { return fPrefSet; }
    const CKLVEdition* GetEdition() const { return fEdition.get(); }
    const CKLVSectionList& GetSections() const { return fSections; }
    CKLVLayerMgr* GetLayerMgr() const { return fLayerMgr.get(); }
    // The pages the import covers, worked out once by the document set-up.
    const KLVImportPagePlan& GetPagePlan() const { return fPlan; }

protected:
    void SetPrefSet(IKLVPrefSet* set);  // takes over the reference
    // Steps shared by SetupInsert and SetupOverlay.
    int32 PrepareTarget(const UIDRef& target);
    int32 FinishTargetSetup(int16 basePage);
    // Works out the page plan from the facade and the options; the set-up calls it once,
    // when the pages are settled.
    void ComputePagePlan() { fPlan = KLVImportPagePlan::FromFacade(fEdition.get()); }

    IPMStream* fStream = nullptr;  // not owned
    IDFile fFile;
    ICKLVFileImporter* fSelf = nullptr;
    std::unique_ptr<CKLVIssueHeader> fHeader;
    std::unique_ptr<CKLVIssue> fIssue;
    std::unique_ptr<CPreEditionList> fPreEditions;
    std::unique_ptr<CKLVEdition> fEdition;
    std::unique_ptr<CKLVLayerMgr> fLayerMgr;
    IKLVPrefSet* fPrefSet = nullptr;  // one reference
    int16 fStopPrompting = 0;
    int32 fMissingFiles = 0;
    bool fAdLeftOut = false;  // the last ad's frame was refused by the host: nothing else of it is placed
    int16 fFolioBoxesPlaced = 0;
    int16 fTargetIsFacing = 0;
    CKLVSectionList fSections;
    int32 fRecordIndex = 0;
    int32 fAdsBeyondLimit = 0;  // ads of this import on pages beyond the document's page limit
    int16 fImportMode = 0;
    KLVImportPagePlan fPlan;
};
