// Fuzz entry point of the JSON export's model: any bytes, parsed as JSON and read as an export
// (preferences, metadata, column models, pages, placements and the manifest).
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "jsonimport/model/LMRDocument.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nlohmann::json tree = nlohmann::json::parse(data, data + size, nullptr, false);
    if (tree.is_discarded()) return 0;
    LMRDocument document(std::move(tree));
    LMRIssue* issue = document.GetIssue();
    if (!issue) return 0;
    size_t seen = issue->GetManifest().size() + issue->GetColumnModels().size();
    for (const auto& page : issue->GetPages()) {
        if (!page) continue;
        seen += page->GetPlacements().size() + page->GetGroupPlacements().size();
        seen += page->GetNotesText().size();
    }
    return seen == size_t(-1) ? 1 : 0;
}
