#pragma once

// Folio boxes: the folio text of each placed page stored on the page, shown in a thin text
// frame above the page's top edge, and filled into the frames of the document layer
// "Folio", whose script label "Folio" keeps their template text ("<FOLIO>" marks the place
// of the folio text).

#include "host/base/Geometry.h"
#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"

class CKLVFolioList;
class CPageRange;

class CFolioBox {
public:
    // page: the 1-based index of the document page that receives the box. pageWidth, first
    // and last page and startOnLeft are kept for the callers; the frame takes the page's width.
    CFolioBox(const PMString& folioText, PMReal pageWidth, int16 firstPage, int16 lastPage, int16 page,
              int16 startOnLeft);
    virtual ~CFolioBox() = default;

    // Stores the folio text on the page (the folio command) and, when place is set, makes the
    // folio box on the toolkit's target layer with the companion's record. Without place the
    // import log says so. Nothing happens without the page. Always 0.
    int32 PlaceFolioBox(int16 place);
    // Gives the page its own copies of its master's "Folio"-layer frames, keeps each frame's
    // template text in its "Folio" label and sets its text to the template filled with the
    // folio text. Nothing without a layer named "Folio".
    void FillFolioPlaceholders();

    const PMString& GetFolioText() const { return fText; }
    PMReal GetPageWidth() const { return fPageWidth; }
    int16 GetFirstPage() const { return fFirstPage; }
    int16 GetLastPage() const { return fLastPage; }
    int16 GetPage() const { return fPage; }
    int16 GetStartOnLeft() const { return fStartOnLeft; }
    // The frame's corners in page coordinates and, once placed, the frame and its story.
    PMPoint GetTopLeft() const { return fTopLeft; }
    PMPoint GetBottomRight() const { return fBottomRight; }
    const UIDRef& GetFrame() const { return fFrame; }
    const UIDRef& GetStory() const { return fStory; }

private:
    PMString fText;
    PMReal fPageWidth;
    int16 fFirstPage;
    int16 fLastPage;
    int16 fPage;
    int16 fStartOnLeft;
    PMPoint fTopLeft, fBottomRight;
    UIDRef fFrame;
    UIDRef fStory;
};

// One folio box for each page p of the range (in order): the list's folio p (empty beyond
// the list) on document page start + n - 1, where start is firstPage when matchPageNumbers
// is set, else basePage, and n is p's label in the range. A document whose first page is a
// single page is switched to facing pages first. The result of the last box (0).
int32 PlaceFolioBoxes(const CKLVFolioList* folios, PMReal pageWidth, int16 firstPage, int16 lastPage,
                      int16 startOnLeft, int16 matchPageNumbers, const CPageRange& range, int16 basePage, int16 place);

// Each run from "<" to the next ">" is removed; a run naming exactly "FOLIO" is replaced by
// the folio text. A "<" without a later ">" and the text outside runs stay.
void ReplaceFolioPlaceholder(PMString& text, const PMString& folioText);
