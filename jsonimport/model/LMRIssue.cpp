/*
 * Builds the issue from the export's top level: metadata, geometry, pages with their folios,
 * manifest and column models. The lists have separate guards, so a failure in one keeps what it
 * had read so far and the next is still tried. The document must have its preferences before this
 * runs, as the metadata takes them.
 */
#include "jsonimport/model/LMRIssue.h"

#include "jsonimport/model/LMRDocument.h"

LMRIssue::LMRIssue(LMRValue top, LMRDocument* document)
    : fDocument(document), fMetadata(top["metadata"]["contents"], document ? &document->GetPreferences() : nullptr)
{
    LMRGuard([&] { fColumnModelId = top["columnmodelid"].Text(); });
    LMRGuard([&] { fNotesField = top["notesfield"].Text(); });
    fColumnSystem = std::make_unique<LMRColumnSystem>(top["structure"]);
    LMRGuard([&] {
        const std::vector<LMRValue> pages = top["pages"].Elements();
        // Set before the loop, so it is the export's page count even if a page fails and fPages
        // ends up shorter.
        fPageCount = int32(pages.size());
        for (const LMRValue& element : pages) {
            fPages.push_back(std::make_unique<LMRPage>(element));
            const LMRPage& page = *fPages.back();
            fFolios.Append(CKLVFolio(PMString(page.GetFolio(), PMString::kDontTranslateDuringCall), page.GetSequence()));
        }
    });
    LMRGuard([&] {
        for (const LMRValue& element : top["manifest"].Elements())
            fManifest.push_back(std::make_unique<LMRPlaceable>(element, this));
    });
    LMRGuard([&] {
        for (const LMRValue& element : top["issuemodels"].Elements())
            fModels.push_back(std::make_unique<LMRColumnModel>(element));
    });
}

LMRIssue::~LMRIssue() = default;

const LMRPreferences* LMRIssue::GetPreferences() const { return fDocument ? &fDocument->GetPreferences() : nullptr; }
