#pragma once

// The importer of classified-page files: opens the issue, publishes the run's import context,
// decides mode, preference set and pages, prepares the document (new, inserted or overlaid
// pages), walks the items of the imported pages and finishes with split ads, folio boxes and
// the layers' after-import actions.

#include <memory>

#include "classified/reader/CIssue.h"
#include "host/files/IPMStream.h"

class CKLVLayerMgr;
class CPageRange;
class IDisplayPerformancePrefs;
class CNRCImportContext;
class IKLVPrefSet;

class CNRCFileImporter {
public:
    explicit CNRCFileImporter(IPMStream* stream);
    virtual ~CNRCFileImporter();
    CNRCFileImporter(const CNRCFileImporter&) = delete;
    CNRCFileImporter& operator=(const CNRCFileImporter&) = delete;

    // 0 done, 1 failed, 2 declined (the import result codes).
    int32 Import();
    void LoadContextFromSet();

    // Document set-up.
    int32 SetUpNewDocument();
    int32 AddPages(int16* spreadCount);
    void ApplyHostPreferences();
    void PlaceFolioBoxes(int16 placeLabels);
    void PlaceFolioBox(int32 targetPage, int16 issuePage, int16 placeLabels);

    CIssue& GetIssue() { return fIssue; }
    IKLVPrefSet* GetPrefSet() const { return fPrefSet; }

private:
    void SetPrefSet(IKLVPrefSet* set);  // takes over the reference
    // Steps 3 on of Import while the context is published.
    int32 Run(CNRCImportContext& context, CPageRange& range, IDisplayPerformancePrefs* display,
              const PMString& fileName);
    int32 ChoosePrefSet(bool scripted);
    // Insert (overlay 0) or overlay pages of the target; 1 without a valid target.
    int32 SetUpTarget(const UIDRef& target, bool overlay);
    int32 MakeLayers();
    void FinishRun(CNRCImportContext& context, int32 result);

    IPMStream* fStream = nullptr;  // not owned
    CIssue fIssue;
    IKLVPrefSet* fPrefSet = nullptr;  // one reference
    std::unique_ptr<CKLVLayerMgr> fLayerMgr;
};

// The document page (1-based) that issue page goes on; false when it has none.
bool MapIssuePage(int32 issuePage, int32& targetPage);
// The document's default layer becomes the manager's Default layer and the target layer.
void ActivateDefaultLayer(CKLVLayerMgr* manager);
// Text frames over the margins of the imported pages.
int32 CreateNRCMarginTextFrames();
// The page-size question of an insert (overlay 0) or an overlay; true only for Yes.
bool AskNRCSizeMismatch(int16 overlay);
// The scripted import properties back to their defaults; the edition name stays.
void ResetNRCScriptedImportProperties();
