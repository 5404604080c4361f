// The record loop: every ad record of the file, placed in turn under the host's progress bar.
#include "core/importer/CKLVFileImporter.h"

#include "core/doctools/CPageRange.h"
#include "core/doctools/Prompts.h"
#include "core/importer/ImporterHelpers.h"
#include "host/app/Session.h"
#include "core/klvfile/CKLVRecordReader.h"
#include "host/app/ProgressBar.h"

using klvimport::Options;

int32 CKLVFileImporter::ImportRecords()
{
    if (!fStream || !fHeader || !fEdition) return 0;
    CKLVImportDialogOptions* options = Options();
    const CPageRange* range = options ? options->GetPageRange() : nullptr;

    // Every read is bounded: the loop ends at the first record that cannot be read.
    CKLVRecordReader records(fStream, fHeader.get(), fEdition.get(), fPrefSet);
    records.Begin();

    RangeProgressBar bar(PMString("0x15a300kImportProcessing"), range ? range->GetFirstPage() - 1 : 0,
                         range ? range->GetLastPage() : 0, kTrue, kTrue);
    auto showPage = [&bar](int16 page) {
        PMString text("0x15a300kImportPageNumber");
        text.Translate();
        text.AppendNumber(page);
        bar.SetTaskText(text, 1);
    };

    int32 result = 0;
    while (records.GetNextNumber() <= records.GetCount()) {
        fRecordIndex = records.GetNextNumber();
        if (bar.WasCancelled()) break;
        CKLVRecord record;
        const CKLVRecordReader::Status status = records.Next(record);
        if (status == CKLVRecordReader::Status::kUnknownTag)
            ShowImportAlert(PMString("This File Format is not supported.", PMString::kDontTranslateDuringCall),
                            plexa::prompt::kWarningAlert);
        if (status != CKLVRecordReader::Status::kRecord) break;
        CKLVAd& ad = *record.ad;
        if ((result = PlaceAdOnPages(&ad, record.tag)) != 0) break;
        if (record.tag == klv::kTagTrevanic || ad.GetPage() != 0) showPage(ad.GetPage());
        bar.SetPosition(ad.GetPage());
    }
    return result;
}
