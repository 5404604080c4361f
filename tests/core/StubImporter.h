/*
 * Lets a test implement just the importer operations it cares about, since each override here
 * gives a fixed answer and keeps no state. Out parameters are left as the caller set them, so a
 * derived class has to override whatever should fill them.
 */
#pragma once

// An importer that answers every operation with nothing; tests derive from it and answer
// what they look at.

#include "core/importer/ICKLVFileImporter.h"
#include "host/objmodel/IPMUnknown.h"

class StubImporter : public CPMUnknown<ICKLVFileImporter> {
public:
    explicit StubImporter(IPMUnknown* boss) : CPMUnknown<ICKLVFileImporter>(boss) {}
    int32 IsLMRImporter() override { return 0; }
    int32 Import() override { return klvimport::kImportDone; }
    void GetResultDocument(UIDRef*) override {}
    int32 CountEditions() override { return 0; }
    void GetEditionName(int32, PMString&) override {}
    PMString GetCurrentEditionName() override { return PMString(); }
    // Answers 1, unlike the zeros around it.
    int16 GetEditionValue(int32) override { return 1; }
    // Code driven by a bare stub gets no folio list, so it must cope with null.
    CKLVFolioList* GetFolioList(int32) override { return nullptr; }
    void GetAdFieldText(PMString*, CKLVAd*, PMString) override {}
    int32 PlaceArtworkIfValid(const UIDRef&, CKLVAd*, const PMRect&) override { return 0; }
    bool StartsBeyondPageWidth(const PMRect&) override { return false; }
    int32 PlaceArtwork(CKLVAd*, const UIDRef&, const PMRect&) override { return 0; }
    void EditionChanged(int32) override {}
    int32 ApplyFrameStyle(const UIDRef&) override { return 0; }
    void SetStream(IPMStream*) override {}
    bool16 SetPageRange(const PMString&) override { return kFalse; }
    int32 AskImportMode(int16*, CKLVIssue*) override { return 0; }
};
