// The importer's answers to the import dialog and the import options: editions, folio
// lists, the page range.
#include "core/importer/CKLVFileImporter.h"

#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/CPageRange.h"
#include "core/importer/ImporterHelpers.h"
#include "host/app/Session.h"
#include "core/klvfile/KLVStream.h"

using klvimport::FolioText;
using klvimport::Options;

// Answers the import dialog from the pre-editions, the header and the stream, and passes the
// chosen page range on to the options and the facade. Queries without a matching pre-edition fall
// back to plain defaults. Folio lists are built from the pre-edition or read from the file's
// sections, depending on the header's version. The edition and range handlers take the list from
// the options for the edition the facade currently names; a range text then goes through
// SetPageRange to ApplyPageRangeText.
void CKLVFileImporter::GetResultDocument(UIDRef* out)
{
    if (!out) return;
    Utils<ITarnDocUtils> tk;
    *out = tk ? tk->GetDocument() : UIDRef();
}

int32 CKLVFileImporter::CountEditions() { return fPreEditions ? fPreEditions->Count() : 0; }

void CKLVFileImporter::GetEditionName(int32 index, PMString& out)
{
    const CKLVPreEdition* entry = fPreEditions ? fPreEditions->Item(index) : nullptr;
    out = entry ? entry->GetName() : PMString();
}

PMString CKLVFileImporter::GetCurrentEditionName() { return fEdition ? fEdition->GetName() : PMString(); }

int16 CKLVFileImporter::GetEditionValue(int32 index)
{
    const CKLVPreEdition* entry = fPreEditions ? fPreEditions->Item(index) : nullptr;
    // An edition without an entry counts as one page, not zero.
    return entry ? entry->GetPageCount() : 1;
}

CKLVFolioList* CKLVFileImporter::GetFolioList(int32 edition)
{
    if (!fHeader || !fPreEditions || fPreEditions->Count() < 1 || !fStream) return nullptr;
    // Below this version the pre-edition itself supplies the stream and the folio positions, so
    // fStream is not moved.
    if (fHeader->GetVersion() < klv::kSectionListVersion) {
        const CKLVPreEdition* entry = fPreEditions->Item(edition);
        return entry ? new CKLVFolioList(entry->GetStream(), entry->GetFolioPositions()) : nullptr;
    }
    KLVStreamRestorer restore(fStream);
    // A failed state left by an earlier read is cleared before the seek.
    fStream->SetStreamState(kStreamStateGood);
    fStream->Seek(fHeader->GetOffset(8), kSeekFromStart);
    CKLVEdition temporary(fStream, edition);
    if (!temporary.IsValid()) return nullptr;
    // Sections that cannot be read give the folios read before them (none at worst).
    ReadSectionPages(fStream);
    auto* list = new CKLVFolioList();
    // Positions run on across sections: sections of 4 and 3 pages give 0 to 3, then 4 to 6.
    int32 position = 0;
    for (int32 s = 0; s < fSections.Count(); ++s)
        for (int32 p = 0; p < fSections.Get(s)->Count(); ++p)
            list->Append(CKLVFolio(fSections.Get(s)->Get(p)->GetFolio(), position++));
    return list;
}

// The argument is ignored; the facade is asked for the edition.
void CKLVFileImporter::EditionChanged(int32)
{
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    if (!facade || !options) return;
    const CKLVFolioList* list = options->GetEditionFolioList(facade->GetEdition());
    facade->SetFirstFolio(FolioText(list, false));
    facade->SetLastFolio(FolioText(list, true));
}

bool16 CKLVFileImporter::SetPageRange(const PMString& rangeText)
{
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    if (!facade || !options) return kFalse;
    return ApplyPageRangeText(options->GetEditionFolioList(facade->GetEdition()), rangeText);
}

bool16 CKLVFileImporter::ApplyPageRangeText(CKLVFolioList* list, const PMString& rangeText)
{
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    CPageRange* range = options ? options->GetPageRange() : nullptr;
    if (!facade || !range) return kFalse;
    // The bounds span the whole list while the text is set, then shrink to its result: with 12
    // folios and a text resolving to pages 3 to 5, they go from 1 and 12 to 3 and 5. Without a
    // list the upper bound starts at 0.
    range->LowerBound = 1;
    range->UpperBound = list ? list->GetCount() : 0;
    range->SetFolioList(list);
    range->SetText(rangeText);
    range->LowerBound = range->GetMinPage();
    range->UpperBound = range->GetMaxPage();
    range->MatchPageNumbers = facade->GetMatchPageNumbers();
    facade->SetFirstPage(int16(range->GetMinPage()));
    facade->SetLastPage(int16(range->GetMaxPage()));
    return range->Valid ? kTrue : kFalse;
}
