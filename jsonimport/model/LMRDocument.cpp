#include "jsonimport/model/LMRDocument.h"

#include "jsonimport/styles/LMRNotesStyle.h"

LMRDocument::LMRDocument(nlohmann::json tree) : fTree(std::move(tree))
{
    fPreferences = std::make_unique<LMRPreferences>(LMRValue(fTree));
    LMRGuard([&] { fIssue = std::make_unique<LMRIssue>(LMRValue(fTree), this); });
}

LMRDocument::~LMRDocument()
{
    // The import of this model ends: the process-wide notes style forgets its document.
    LMRNotesStyle::ForgetDocument();
}
