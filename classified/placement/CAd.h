#pragma once

// One item of a classified issue (display ad, liner, header or filler): read from its record,
// then placed as one frame on its page with its file, its text slice or its own text, an info
// box and script labels.

#include <string>

#include "classified/records/PortFile.h"
#include "host/base/Geometry.h"
#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"

class CIssue;
class CKLVLayerMgr;
class CRecord;
class IPMStream;

class CAd {
public:
    // A 52-byte descriptor: its short and long names.
    struct Descriptor {
        bool present = false;
        std::string shortName;  // at most 15 characters
        std::string longName;   // at most 31 characters
    };
    // Bits of the flags.
    static constexpr uint8 kCoupon = 2;
    static constexpr uint8 kReverse = 4;
    static constexpr uint8 kInterest = 8;
    // ReadRecord: the record has no usable rectangle, or a field does not hold its type.
    static constexpr int32 kNoSuchField = 18000;

    // Items go on the layer; it becomes the toolkit's target layer.
    explicit CAd(const UIDRef& layer);
    virtual ~CAd() = default;
    CAd(const CAd&) = delete;
    CAd& operator=(const CAd&) = delete;

    // 0, or the first record error that stops the item (the rectangle missing).
    int32 ReadRecord(CRecord* record, CIssue* issue);
    // Always 0.
    int32 Place(CIssue* issue);
    // 1 when content was placed (the item counts as linked).
    int16 PlaceContent(const UIDRef& frame);
    bool PlaceTextSlice(const UIDRef& frame);
    PMString GetFilePath() const;
    // False when some import provider of the host can import the stream.
    static bool CheckImportableFile(IPMStream* stream);

    // Info boxes.
    UIDRef MakeInfoBox(UIDRef& box, const PMPoint& topLeft, const PMPoint& bottomRight);
    int32 MakeInfoBoxFrame(const PMPoint& topLeft, const PMPoint& bottomRight);
    void ApplyInfoBoxStyle(const PMString& style, const UIDRef& box, int16 flag);
    // The box text of the enabled info fields.
    PMString ComposeInfoText();
    // The value an info box prints for built-in field number (0 .. 30); the label is the
    // field's, for the yes/no fields.
    PMString BuiltInFieldValue(int16 number, const PMString& label);

    bool IsTextItem() const { return fTextItem != 0; }
    bool HasInlineText() const { return !fInlineText.empty(); }
    const std::string& GetInlineText() const { return fInlineText; }
    int16 GetPage() const { return fPage; }
    void SetPage(int16 page) { fPage = page; }
    int16 GetPageAsRead() const { return fPageAsRead; }
    int16 GetTargetPage() const { return fTargetPage; }
    void SetTargetPage(int16 page) { fTargetPage = page; }
    const UIDRef& GetFrame() const { return fFrame; }
    const UIDRef& GetInfoBox() const { return fInfoBox; }
    uint32 GetID() const { return fID; }
    CRecord* GetRecord() const { return fRecord; }
    // The rectangle (16.16 points, bleeds included) in points.
    PMRect GetRect() const;
    PMReal GetWidth() const { return fWidth; }
    PMReal GetDepth() const { return fDepth; }
    int32 GetWidthInColumns() const { return fWidthInColumns; }
    int32 GetDepthInRows() const { return fDepthInRows; }
    int32 GetSliceOffset() const { return fSliceOffset; }
    int32 GetSliceSize() const { return fSliceSize; }

private:
    // What became of the item's file when its content was placed.
    enum class FileOutcome { kNone, kFound, kMissing };

    void ComputeColumnsAndRows();
    // Adds the placed item to the host's import report.
    void ReportPlaced() const;
    void PlaceInfoBoxFor(bool linked, const PMPoint& topLeft, const PMPoint& bottomRight);
    // Says in the import log and on standard error that the text slice runs past the end of its
    // file of fileLength bytes, and how many of its bytes are placed.
    void SayShortSlice(int64 fileLength, int32 placed) const;

    CIssue* fIssue = nullptr;
    CRecord* fRecord = nullptr;  // the walk's
    UIDRef fFrame, fInfoBox;
    UID fInfoBoxStory = kInvalidUID;
    std::string fName;       // 'pnam'
    std::string fFilePath;   // 'iFln', else 'pFln'; at most 255 characters
    std::string fInlineText; // 'pPSd'
    int32 fTop = 0, fLeft = 0, fBottom = 0, fRight = 0;
    bool fHasRect = false;
    int16 fPage = -1, fTargetPage = -1, fPageAsRead = -1, fRequestedPage = -1;
    int32 fWidthInColumns = 0, fDepthInRows = 0;
    PMReal fWidth = 0, fDepth = 0;
    int32 fZone = 0, fMarket = 0, fProduct = 0, fStatusCode = 0;
    bool fHasStatusCode = false;
    Descriptor fZoneD, fMarketD, fProductD, fStatusD, fTypeD, fClassD;
    uint8 fFlags = 0;
    int32 fSliceOffset = 0, fSliceSize = 0;
    int16 fTextItem = 0;
    FileOutcome fFileOutcome = FileOutcome::kNone;
    std::string fItemNumber;  // 'pCF1'
    uint32 fID = 0;
    int64 fCreated = 0, fRunsheet = 0;
    bool fHasRunsheet = false;
    std::string fColour;  // 'iKlr'
    PMString fExpiration, fExtRefnum, fSizeCode, fNotes, fPickup, fComment, fPublication, fKeyword, fCustomer,
        fCloneStatus;
    bool fHasExpiration = false;
    PortFile fOwnFile;
};

// Puts the frame into the selection and applies the object style by name; 0 when an
// interface is missing.
int16 ApplyObjectStyleThroughSelection(const UIDRef& frame, const PMString& style);
// The manager's Ad layer becomes the target layer.
void ActivateAdLayer(CKLVLayerMgr* manager);
