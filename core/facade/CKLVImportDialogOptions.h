#pragma once

// The importer-side companion of the import facade: one process-wide instance per import
// kind, made by its importer's constructor and deleted by its destructor. It knows its
// importer, owns the page range of a display-ad layout import and holds the current folio list.

#include "host/base/Types.h"
#include "host/text/PMString.h"

class CKLVEdition;
class CKLVFolioList;
class CKLVPreEdition;
class CNRCFileImporter;
class CPageRange;
class ICKLVFileImporter;

class CKLVImportDialogOptions {
public:
    enum Kind { kDisplayAd, kClassified };

    // Display-ad layouts (KLV and JSON): ResetImportFacadeDefaults, overlay start page 1, a
    // new page range. Becomes the display-ad instance.
    explicit CKLVImportDialogOptions(ICKLVFileImporter* importer);
    // Classified layouts: ResetImportFacadeDefaults, no page range. Becomes the classified
    // instance.
    explicit CKLVImportDialogOptions(CNRCFileImporter* importer);
    // Deletes the folio list when it owns it and the page range; clears the process-wide
    // pointer of its kind when it points to this instance.
    virtual ~CKLVImportDialogOptions();
    CKLVImportDialogOptions(const CKLVImportDialogOptions&) = delete;
    CKLVImportDialogOptions& operator=(const CKLVImportDialogOptions&) = delete;

    // The instance of the kind; null when no importer of the kind exists.
    static CKLVImportDialogOptions* Current(Kind kind);

    Kind GetKind() const { return fKind; }
    ICKLVFileImporter* GetImporter() const { return fImporter; }
    CNRCFileImporter* GetClassifiedImporter() const { return fClassifiedImporter; }
    CPageRange* GetPageRange() const { return fPageRange; }

    // The importer's folio list of the edition becomes the current list (null passes through).
    // A KLV importer's lists are the options' own: the previous one is deleted. A JSON
    // importer's list belongs to its model and is only borrowed.
    CKLVFolioList* GetEditionFolioList(int32 edition);
    CKLVFolioList* GetFolioList() const { return fFolioList; }
    bool OwnsFolioList() const { return fOwnsFolioList; }
    // Forgets the current list without deleting it (the JSON import, before its model goes).
    void ClearFolioList();

    void GetEditionName(int32 index, PMString& out);
    int32 GetEditionCount();

    // Swaps first and last page when they are reversed; with an edition, the last page goes no
    // further than the entry's page count (or the edition's without an entry).
    void ClampPageRange(const CKLVEdition* edition, const CKLVPreEdition* entry);
    // The facade's SwitchAllPages.
    void SetAllPages(int16 allPages);

    // The facade's values (0 outside a session).
    int32 GetInsertPosition();
    uint16 GetInsertPage();
    int16 GetMatchPageNumbers();
    int16 GetStartOnLeftPage();
    int16 GetImportMode();
    int16 GetLastPage();
    int16 GetOverlayStartPage();
    int16 GetFirstPage();
    int16 GetAllPages();
    // The first document page the import writes to: overlay, the overlay start page; insert,
    // the insert page before it or at the start, else the page after it; a new document, 1.
    int32 GetFirstTargetPage();

    // Accepted 0, edition 1, pages 1 to 32767, start on left page 0, all pages 1, match page
    // numbers 0; the facade's other values stay.
    static void ResetImportFacadeDefaults();

private:
    void Publish();
    void ReleaseFolioList();

    Kind fKind;
    ICKLVFileImporter* fImporter = nullptr;
    CNRCFileImporter* fClassifiedImporter = nullptr;
    CPageRange* fPageRange = nullptr;
    CKLVFolioList* fFolioList = nullptr;
    bool fOwnsFolioList = false;
};
