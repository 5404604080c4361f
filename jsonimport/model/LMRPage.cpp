/*
 * Reads one page record and keeps as much of it as can be read. The outer guard decides whether
 * the page is valid, while inner guards confine a failure in the folio, columns, placements or
 * notes to that part.
 */
#include "jsonimport/model/LMRPage.h"

#include "core/doctools/ImportLog.h"

LMRPage::LMRPage(LMRValue e)
{
    fValid = LMRGuard([&] {
        fId = e["id"].Text();
        fSequence = e["sequence"].Integer();
        LMRGuard([&] {
            fFolioFormat = e["folio"]["formatStr"].Text();
            fFolio = e["folio"]["folio"].Text();
        });
        if (!LMRGuard([&] {
                fColumns = std::make_unique<LMRColumnSystem>(e["columns"]);
                fModelId = e["modelid"].Text();
            })) {
            WriteImportLog("import column model failed\r");
            fModelId.clear();
        }
        LMRGuard([&] {
            for (const LMRValue& element : e["placements"].Elements()) {
                // A placement whose required keys failed keeps kind 0 and so lands among the
                // ordinary ones.
                auto placement = std::make_unique<LMRPlacement>(element);
                (placement->GetPlacementKind() >= LMRPlacement::kFirstGroupKind ? fGroups : fPlacements)
                    .push_back(std::move(placement));
            }
        });
        LMRGuard([&] {
            for (const LMRValue& element : e["notes"].Elements()) {
                LMRNote note;
                // A note with a bad key is still added, with the fields read before the failure.
                LMRGuard([&] {
                    note.timestamp = element["timestamp"].Real();
                    note.note = element["note"].Text();
                    note.datestring = element["datestring"].Text();
                });
                fNotes.push_back(std::move(note));
            }
        });
        // These keys come last, so a failure here makes the page invalid but keeps its placements
        // and notes.
        fOpen = e["open"].Flag();
        fLocked = e["locked"].Flag();
        fColorKind = e["colorkind"].Integer();
    });
}

std::string LMRPage::GetNotesText() const
{
    std::string text;
    for (const auto& n : fNotes) text += n.datestring + ": " + n.note + "\r";
    return text;
}
