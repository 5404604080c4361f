#pragma once

// One classified-page file: its issue settings, the field descriptors of each item kind, the
// names and composite files of its pages and, once the page range is known, where each kind's
// items of those pages lie (from the page index at the end of the file).
//
//   0 file header (14 bytes) | 14 int32 presence, issue record image when not 0
//   int32 chunk count, chunks: int32 tag, int32 body length, body
//   ... page index: int16, five tables (int32 kind, int32, int32 offsets[P + 1]), int32 T
//
// Every count, length and offset from the file is checked against what the file, the chunk
// or the record holds before it is used; a file that does not hold what it says fails.

#include <string>
#include <vector>

#include "classified/reader/CBreakablesList.h"
#include "classified/reader/CPageComposite.h"
#include "classified/records/RecordTypes.h"
#include "host/files/IPMStream.h"
#include "host/objmodel/UIDRef.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/text/PMString.h"

class CAd;
class CRecord;

// Item kinds and their numbers.
inline constexpr int16 kNRCKindDisplayAd = 0;  // 'cDAd'
inline constexpr int16 kNRCKindLiner = 1;      // 'cLAd'
inline constexpr int16 kNRCKindHeader = 2;     // 'cHdr'
inline constexpr int16 kNRCKindFiller = 3;     // 'cFlr'
inline constexpr int16 kNRCKindLineRule = 4;   // 'cLnR'
inline constexpr int16 kNRCKindCount = 5;
inline constexpr int32 kNRCKindTags[kNRCKindCount] = {FourChar("cDAd"), FourChar("cLAd"), FourChar("cHdr"),
                                                      FourChar("cFlr"), FourChar("cLnR")};
// The kind number of a chunk tag; -1 for other tags.
int16 NRCKindOfTag(int32 tag);

inline constexpr int32 kNRCChunkFields = FourChar("cFiA");
inline constexpr int32 kNRCChunkPages = FourChar("cPag");
inline constexpr int32 kNRCFileHeaderSize = 14;
inline constexpr int32 kNRCDescriptorSize = 52;
// The most characters of a page name, of a name part, and of a descriptor label.
inline constexpr int32 kNRCMaxPageName = 255;
inline constexpr int32 kNRCMaxLabel = 31;

// The second frame continues the first one's story; 1 when a part is missing.
int16 ThreadTextFrames(const UIDRef& first, const UIDRef& second);
// Moves the piece's placed graphic by offset down and takes the piece's height off offset;
// 1 when the content was moved.
int16 ShiftGraphicContent(const UIDRef& piece, double& offset);

// Unit codes of the issue's rulers.
inline constexpr int16 kNRCUnitInches = 4;
inline constexpr int16 kNRCUnitOther = 5;
inline constexpr int16 kNRCUnitPoints = 6;
inline constexpr int16 kNRCUnitMillimetres = 7;
inline constexpr int16 kNRCUnitAgates = 8;
inline constexpr int16 kNRCUnitCiceros = 9;
inline constexpr int16 kNRCUnitCentimetres = 15;
// The unit code of a ruler enumeration ('tAGA' ...); kNRCUnitOther for any other value.
int16 NRCUnitCode(int32 ruler);

// The list fields that page entries, items and line rules leave out of their records.
inline constexpr int32 kNRCTagCrossRefs = FourChar("pCr#");
inline constexpr int32 kNRCTagUnknownList = FourChar("p??#");
class CRSaveReg;
// A registry that keeps those two fields out of a record.
void RegisterSkippedLists(CRSaveReg& registry);

class KLVStream;
// One item of a kind's span: its head (int32, int32 N, N bytes) and its record image, both
// ending by `end` (where the next page's items begin). kDamaged: the image could not be read
// and the stream stands after it; kLost: the item could not be read and where the next one
// begins is not known.
enum class NRCItemRead { kRead, kDamaged, kLost };
bool SkipNRCItemHead(KLVStream& in, int64 end);
NRCItemRead ReadNRCItemImage(KLVStream& in, IPMStream* stream, CRecord& record, int64 end);

// One [start, end) byte span of a kind's items.
struct NRCSpan {
    int64 start = 0;
    int64 end = 0;
    bool IsEmpty() const { return start >= end; }
};

// The pages whose items of a kind lie in [start, end): one page, or the pages of the whole
// span when the page index does not tell them apart.
struct NRCPageSpan {
    int32 firstPage = 0, lastPage = 0;
    int64 start = 0, end = 0;
};

class CIssue {
public:
    struct Descriptor {
        std::string label;  // at most 31 characters
        int32 tag = 0;
        uint8 flags = 0;    // bit 0: an info field
    };
    struct InfoField {
        int16 descriptorIndex = 0;  // 0-based
        int16 enabled = 0;
    };

    CIssue() = default;
    virtual ~CIssue() = default;

    // Reads the settings, descriptors, page names and composites (the stream stands at the
    // chunk section afterwards) and hands the page count and names to the current import
    // context. -1 when the file is shorter than its header or does not hold what it says.
    int32 Open(IPMStream* stream, const PMString& fileName);
    // From the issue block through the chunk section; 0, or -1 for a damaged file.
    int32 ReadHeader(IPMStream* stream);
    // The five spans (kind order) of the current context's page range, or of all pages; the
    // stream position stays. -1 (and empty spans) when the index is damaged.
    int32 ReadPageIndex(IPMStream* stream, NRCSpan spans[kNRCKindCount]);
    // After ReadPageIndex: the page of the kind's span whose items hold the position, and
    // where they end (the next page's items begin). Where the index's offsets within the span do
    // not rise page by page, the whole span, its pages with it.
    NRCPageSpan PageSpanAt(int16 kind, int64 position, const NRCSpan& span) const;

    bool IsValid() const { return fValid; }
    const PMString& GetFileName() const { return fFileName; }

    int16 GetPageCount() const { return fPageCount; }
    int16 GetFirstPageNumber() const { return fFirstPageNumber; }
    int16 GetHorizontalUnit() const { return fHorizontalUnit; }
    int16 GetVerticalUnit() const { return fVerticalUnit; }
    int16 GetWidthsInColumns() const { return fWidthsInColumns; }
    int16 GetDepthsInRows() const { return fDepthsInRows; }
    // 16.16 fixed points, columns and rows 16.16 counts.
    int32 GetPageWidth() const { return fPageWidth; }
    int32 GetPageDepth() const { return fPageDepth; }
    int32 GetGutter() const { return fGutter; }
    int32 GetTopMargin() const { return fTopMargin; }
    int32 GetLeftMargin() const { return fLeftMargin; }
    int32 GetRightMargin() const { return fRightMargin; }
    int32 GetBottomMargin() const { return fBottomMargin; }
    int32 GetColumns() const { return fColumns; }
    int32 GetRows() const { return fRows; }

    // The page names read (one per page, the length at most kNRCMaxPageName).
    const std::vector<std::string>& GetPageNames() const { return fPageNames; }

    int16 CountDescriptors(int16 kind) const;
    const std::vector<Descriptor>& GetDescriptors(int16 kind) const;
    // Tag of descriptor number (1-based) of the kind; 0 when there is none.
    int32 GetDescriptorTag(int16 kind, int16 number) const;
    // Of the current context's item kind: the descriptor index of info field index (0xFFFF
    // when out of range), its label (emptied when out of range), the info-field count.
    uint16 GetInfoDescriptorIndex(int16 index) const;
    void GetInfoFieldLabel(PMString& label, int16 index) const;
    uint16 CountInfoFields() const;
    // Info fields of a kind by 0-based index; false (nothing changed) when there is none.
    bool GetInfoFieldEnabled(int16 kind, int32 index, int16& enabled) const;
    bool SetInfoFieldEnabled(int16 kind, int32 index, int16 enabled);
    uint16 CountInfoFields(int16 kind) const;

    // The walk of the imported pages' items (under the progress bar): each item read, placed
    // when its page is imported and registered as a piece of its split ad. 0, or -1 when the
    // page index or the chunk section is damaged. An item that cannot be read is left out and
    // counted; the walk goes on with the next one.
    int32 ImportPages(IPMStream* stream);
    int32 GetUnreadableItemCount() const { return fUnreadableItems; }
    // The line rules of the span (the stream at its start) that lie on the imported pages.
    void PlaceLineRules(const NRCSpan& span, IPMStream* stream, CRSaveReg& registry);
    // An item of the kind at the start of the page span could not be read and where the next
    // one begins is not known: it counts as unread once, and the rest of the page span is said
    // to be lost (the import log, standard error and the host's import report).
    void ItemsLost(int16 kind, const NRCPageSpan& lost);
    // The items of the kind in the bytes of the span could not be found at all (why: the file
    // has no chunk of the kind where the page index has their offsets, or the index has no
    // table for a chunk that holds items): said as for ItemsLost, without a count.
    void ItemsNotFound(int16 kind, const NRCSpan& bytes, const char* why);
    // One rule as an open two-point path on the document page numbered targetPage.
    void PlaceLineRule(int32 targetPage, CRecord* record);
    // The host stroke type of a rule's stroke code; 0 for none.
    static ClassID RuleStrokeType(int16 code);
    static void ApplyRuleStroke(const UIDList& rule, int16 type, double weight);
    // Threads the text pieces of each split ad in segment order and moves each graphic
    // piece's content up by the heights of the pieces before it.
    void LinkBreakables();
    // The item joins its story's pieces when it is one.
    void AddBreakable(std::vector<CBreakablesList>& pieces, CAd* item);

    CPageComposite& GetPageComposite() { return fComposite; }
    std::vector<CBreakablesList>& GetTextPieces() { return fTextPieces; }
    std::vector<CBreakablesList>& GetGraphicPieces() { return fGraphicPieces; }
    const UIDRef& GetTargetDocument() const { return fTargetDocument; }
    void SetTargetDocument(const UIDRef& doc) { fTargetDocument = doc; }

private:
    struct Kind {
        std::vector<Descriptor> descriptors;
        std::vector<InfoField> infoFields;
    };

    void TakeSettings(CRecord& issue);
    bool ReadFieldDescriptors(class KLVStream& in, int64 bodyEnd);
    bool ReadPages(class KLVStream& in, int64 bodyLength);
    std::string PageName(CRecord& entry, int32 index) const;
    int16 CurrentKind() const;

    PMString fFileName;
    int16 fPageCount = 0;
    int16 fFirstPageNumber = 1;
    int16 fHorizontalUnit = 0, fVerticalUnit = 0;
    int16 fWidthsInColumns = 0, fDepthsInRows = 0;
    int32 fPageWidth = 0, fPageDepth = 0, fGutter = 0;
    int32 fTopMargin = 0, fLeftMargin = 0, fRightMargin = 0, fBottomMargin = 0;
    int32 fColumns = 0, fRows = 0;
    Kind fKinds[kNRCKindCount];
    std::vector<std::string> fPageNames;
    CPageComposite fComposite;
    std::vector<CBreakablesList> fTextPieces, fGraphicPieces;
    UIDRef fTargetDocument;
    bool fValid = true;
    int32 fUnreadableItems = 0;
    // Per kind, the page index's offsets of the imported pages (offsets[first - 1] to
    // offsets[last]); empty when they do not rise page by page inside the span.
    std::vector<int64> fPageStarts[kNRCKindCount];
    int32 fIndexFirstPage = 1, fIndexLastPage = 0;
    bool fIndexHasTable[kNRCKindCount] = {};  // per kind, whether the page index has its table
    int64 fChunkSectionEnd = 0;  // the first byte after the chunks, once read
};
