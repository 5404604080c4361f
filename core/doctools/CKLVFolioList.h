#pragma once

// Folios: the text that heads each page of an edition, read from the folio records of a KLV
// layout file or given by the other layout readers.

#include <vector>

#include "host/base/Types.h"
#include "host/files/IPMStream.h"
#include "host/text/PMString.h"

// The text read as a whole number: decimal digits only, within 0 .. 2^31 - 1.
bool ReadWholeNumber(const PMString& text, int32* out);

class CKLVFolio {
public:
    // Reads the folio record at the stream position (int32 length L, then L bytes: flags byte,
    // a byte, three parts of a length byte and, when the part's flag bit (7, 6, 5) is set and
    // the length is 1 to 127, that many characters) and leaves the stream right behind it.
    // Without a part (or L of 0 or less) the text is the page number. A record whose parts
    // reach past its length or past the stream is damaged: the folio is invalid.
    CKLVFolio(IPMStream* stream, int32 pageNumber);
    CKLVFolio(const PMString& text, int32 pageNumber);
    virtual ~CKLVFolio() = default;

    bool IsValid() const { return fValid; }
    // Marked not to be translated.
    const PMString& GetText() const { return fText; }
    int32 GetPageNumber() const { return fPageNumber; }

private:
    PMString fText;
    int32 fPageNumber;
    bool fValid = true;
};

class CKLVFolioList {
public:
    CKLVFolioList() = default;
    // One folio per stream position, in order, page numbers 1, 2, ...; the stream's position
    // and state are restored afterwards. A damaged record or a position outside the stream
    // leaves the list empty and invalid.
    CKLVFolioList(IPMStream* stream, const std::vector<int64>& positions);
    virtual ~CKLVFolioList() = default;

    bool IsValid() const { return fValid; }
    void Append(const CKLVFolio& folio) { fFolios.push_back(folio); }
    int32 GetCount() const { return int32(fFolios.size()); }
    // The folio with the 1-based index; null outside 1 .. count.
    const CKLVFolio* Get(int32 index) const;
    // The text of the folio with the 1-based index; empty outside 1 .. count.
    void GetText(int32 index, PMString& out) const;
    // The 1-based index of the first folio with exactly this text; else the text read as a
    // whole number n when 1 <= n <= count; else -1.
    int32 IndexOf(const PMString& text) const;

private:
    std::vector<CKLVFolio> fFolios;
    bool fValid = true;
};
