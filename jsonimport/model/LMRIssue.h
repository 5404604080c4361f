#pragma once

// The issue of an LMR export: its metadata, its column system, its pages, its manifest of
// placeables, its column models and the folio list of its pages.

#include <memory>
#include <string>
#include <vector>

#include "core/doctools/CKLVFolioList.h"
#include "host/base/Types.h"
#include "jsonimport/model/LMRColumnModel.h"
#include "jsonimport/model/LMRColumnSystem.h"
#include "jsonimport/model/LMRMetadata.h"
#include "jsonimport/model/LMRPage.h"
#include "jsonimport/model/LMRPlaceable.h"
#include "jsonimport/model/LMRValue.h"

class LMRDocument;
class LMRPreferences;

class LMRIssue {
public:
    // Throws LMRReadError when the top level is not an object, or its metadata is neither an
    // object nor null; everything else leaves defaults.
    LMRIssue(LMRValue top, LMRDocument* document);
    virtual ~LMRIssue();
    LMRIssue(const LMRIssue&) = delete;
    LMRIssue& operator=(const LMRIssue&) = delete;

    bool IsValid() const { return true; }
    LMRDocument* GetDocument() const { return fDocument; }
    const LMRPreferences* GetPreferences() const;
    const LMRMetadata& GetMetadata() const { return fMetadata; }
    const std::string& GetColumnModelId() const { return fColumnModelId; }
    const std::string& GetNotesField() const { return fNotesField; }
    const LMRColumnSystem& GetColumnSystem() const { return *fColumnSystem; }
    // The number of elements of the export's pages list.
    int32 GetPageCount() const { return fPageCount; }
    const std::vector<std::unique_ptr<LMRPage>>& GetPages() const { return fPages; }
    const std::vector<std::unique_ptr<LMRPlaceable>>& GetManifest() const { return fManifest; }
    const std::vector<std::unique_ptr<LMRColumnModel>>& GetColumnModels() const { return fModels; }
    CKLVFolioList* GetFolioList() { return &fFolios; }
    const CKLVFolioList* GetFolioList() const { return &fFolios; }

private:
    LMRDocument* fDocument;
    LMRMetadata fMetadata;
    std::string fColumnModelId, fNotesField;
    std::unique_ptr<LMRColumnSystem> fColumnSystem;
    int32 fPageCount = 0;
    std::vector<std::unique_ptr<LMRPage>> fPages;
    std::vector<std::unique_ptr<LMRPlaceable>> fManifest;
    std::vector<std::unique_ptr<LMRColumnModel>> fModels;
    CKLVFolioList fFolios;
};
