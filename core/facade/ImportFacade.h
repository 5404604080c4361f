/*
 * Keeps the import options as independent fields, so that dialogs and importers can exchange them
 * through the interface without knowing each other. Values are stored as given, with no range
 * check; putting reversed pages in order and limiting them to an edition is left to
 * CKLVImportDialogOptions::ClampPageRange. Because the values outlast an import, each new importer
 * has to reset those it relies on before it reads them.
 */
#pragma once

#include "core/facade/IImportFacade.h"

// The plain value store behind IImportFacade. Every number starts at 0 and every text empty.
class ImportFacade : public CPMUnknown<IImportFacade> {
public:
    explicit ImportFacade(IPMUnknown* boss) : CPMUnknown<IImportFacade>(boss) {}
    ~ImportFacade() override = default;

    int16 SetAccepted() override { return fAccepted = 1; }
    // The options object of a new importer calls this through its reset, so an acceptance from an
    // earlier import does not count for the next one.
    int16 ClearAccepted() override { return fAccepted = 0; }
    void SetEdition(int32 edition) override { fEdition = edition; }
    // The -1 written here is the value that IsEditionCleared tests; a new facade holds 0 and so
    // does not count as cleared.
    void ClearEdition() override { SetEdition(-1); }
    void SwitchAllPages(int16 allPages) override;
    void SetFirstPage(int16 page) override { fFirstPage = page; }
    void SetLastPage(int16 page) override { fLastPage = page; }
    void SetPageCount(int16 count) override { fPageCount = count; }
    void SetStartOnLeftPage(int16 value) override { fStartOnLeftPage = value; }
    void SetMatchPageNumbers(int16 value) override { fMatchPageNumbers = value; }
    void SetOverlayStartPage(int16 page) override { fOverlayStartPage = page; }
    void SetMasterIndex(const int32* index) override;
    void SetInsertPosition(const int32* position) override;
    uint16 SetInsertPage(const uint16* page) override;
    int16 GetAllPages() override { return fAllPages; }
    void SetAllPages(const int16* allPages) override;
    // The display-ad importer reads this after its dialog and gives up on 0, whatever the dialog
    // itself answered.
    int16 IsAccepted() override { return fAccepted; }
    bool IsEditionCleared() override { return fEdition == -1; }
    int32 GetEdition() override { return fEdition; }
    int16 GetFirstPage() override { return fFirstPage; }
    int16 GetLastPage() override { return fLastPage; }
    int16 GetPageCount() override { return fPageCount; }
    int16 GetStartOnLeftPage() override { return fStartOnLeftPage; }
    int16 GetMatchPageNumbers() override { return fMatchPageNumbers; }
    int16 GetOverlayStartPage() override { return fOverlayStartPage; }
    int32 GetMasterIndex() override { return fMasterIndex; }
    int32 GetInsertPosition() override { return fInsertPosition; }
    uint16 GetInsertPage() override { return fInsertPage; }
    // Stored unchecked; CKLVImportDialogOptions::GetFirstTargetPage treats a value other than
    // insert or overlay as a new document.
    void SetImportMode(int16 mode) override { fImportMode = mode; }
    int16 GetImportMode() override { return fImportMode; }
    PMString GetFirstFolio() override { return fFirstFolio; }
    void SetFirstFolio(const PMString& folio) override { fFirstFolio = folio; }
    PMString GetLastFolio() override { return fLastFolio; }
    void SetLastFolio(const PMString& folio) override { fLastFolio = folio; }
    int16 GetEditionCount() override { return fEditionCount; }
    void SetEditionNames(const int16* count, const EditionNameList& names) override;
    // The caller gets a copy, so changing it leaves the stored names as they are.
    EditionNameList GetEditionNames() override { return fEditionNames; }
    void SetRangeFlag(const int16* flag) override;
    void SetRangePageCount(const int16* count) override;
    void SetRangeText(PMString text) override { fRangeText = std::move(text); }
    int16 GetRangeFlag() override { return fRangeFlag; }
    int16 GetRangePageCount() override { return fRangePageCount; }
    PMString GetRangeText() override { return fRangeText; }
    bool CheckPageRange(const PMString& range) override;
    int16 GetKLVInfoBoxOnAdLayer() override { return fKLVInfoBoxOnAdLayer; }
    void SetKLVInfoBoxOnAdLayer(int16 value) override { fKLVInfoBoxOnAdLayer = value; }
    int16 GetNRCInfoBoxOnAdLayer() override { return fNRCInfoBoxOnAdLayer; }
    void SetNRCInfoBoxOnAdLayer(int16 value) override { fNRCInfoBoxOnAdLayer = value; }

private:
    int16 fAccepted = 0;
    int32 fEdition = 0;
    // For a scripted import, first and last page hold positions in the edition's folio list, while
    // fFirstFolio and fLastFolio hold the texts printed for them. The two pairs are set separately
    // and nothing here keeps them in step.
    int16 fFirstPage = 0;
    int16 fLastPage = 0;
    int16 fStartOnLeftPage = 0;
    int16 fAllPages = 0;
    int16 fMatchPageNumbers = 0;
    int16 fImportMode = 0;
    int16 fOverlayStartPage = 0;
    int16 fPageCount = 0;
    int32 fMasterIndex = 0;
    // Unsigned, unlike the other page numbers here, so it reaches 65535 where they stop at 32767.
    uint16 fInsertPage = 0;
    int32 fInsertPosition = 0;
    PMString fFirstFolio;
    PMString fLastFolio;
    // Supplied by the caller of SetEditionNames and not derived from the names.
    int16 fEditionCount = 0;
    EditionNameList fEditionNames;
    int16 fRangeFlag = 0;
    int16 fRangePageCount = 0;
    PMString fRangeText;
    int16 fKLVInfoBoxOnAdLayer = 0;
    int16 fNRCInfoBoxOnAdLayer = 0;
};
