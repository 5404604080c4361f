#include "core/importer/ScriptedImportCheck.h"

#include <string>

#include "core/doctools/CKLVFolioList.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/Prompts.h"
#include "core/importer/ICKLVFileImporter.h"
#include "core/importer/ImporterHelpers.h"

namespace ScriptedImportCheck {
namespace {

std::string Quoted(const PMString& s) { return "\"" + s.GetUTF8String() + "\""; }

PMString Message(const std::string& text) { return PMString(text, PMString::kDontTranslateDuringCall); }

// The index is 1-based, like the positions IndexOf returns.
std::string FolioAt(const CKLVFolioList* folios, int32 index)
{
    PMString text;
    folios->GetText(index, text);
    return Quoted(text);
}

std::string FolioSpan(const CKLVFolioList* folios)
{
    if (!folios || folios->GetCount() < 1) return "no pages";
    return "pages from " + FolioAt(folios, 1) + " to " + FolioAt(folios, folios->GetCount());
}

}  // namespace

void WarnUnknownEdition(ICKLVFileImporter* importer, const PMString& name)
{
    if (!importer || name.IsEmpty()) return;
    std::string list;
    for (int32 i = 1; i <= importer->CountEditions(); ++i) {
        PMString edition;
        importer->GetEditionName(i, edition);
        if (edition.Compare(kFalse, name) == 0) return;
        list += (i > 1 ? ", " : "") + Quoted(edition);
    }
    PMString first;
    importer->GetEditionName(1, first);
    const std::string warning = "The file has no edition " + Quoted(name) + " (edition names are compared without " +
                                "regard to case); its editions are " + list + ". The first, " + Quoted(first) +
                                ", is imported.";
    ImportReportHelper::Warn(warning.c_str());
    ShowImportAlert(Message(warning), plexa::prompt::kWarningAlert);
}

bool CheckPages(const CKLVFolioList* folios, const PMString& edition, const PMString& first, const PMString& last)
{
    for (const PMString* page : {&first, &last}) {
        if (page->IsEmpty() || (folios && folios->IndexOf(*page) > 0)) continue;
        klvimport::SayRefused("The edition " + Quoted(edition) + " has no page " + Quoted(*page) + "; it has " +
                              FolioSpan(folios) + " (page names are compared exactly, case included)");
        return false;
    }
    if (first.IsEmpty() || last.IsEmpty() || !folios || folios->IndexOf(first) <= folios->IndexOf(last)) return true;
    klvimport::SayRefused("The page range " + Quoted(first) + " to " + Quoted(last) + " is refused: its first page " +
                          "comes after its last in the edition " + Quoted(edition) + ", which has " +
                          FolioSpan(folios));
    return false;
}

}  // namespace ScriptedImportCheck
