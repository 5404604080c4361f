// The record loop: every ad record of the file, placed in turn under the host's progress bar.
#include "core/importer/CKLVFileImporter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/doctools/CKLVFolioList.h"
#include "core/doctools/CPageRange.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/Prompts.h"
#include "core/importer/ImporterHelpers.h"
#include "host/app/Session.h"
#include "core/klvfile/CKLVRecordReader.h"
#include "host/app/ProgressBar.h"

using klvimport::Options;
using klvimport::SayPagesBeyondLimit;

namespace {

// Says which record ended the loop before the records' end, and why: in the import log, on
// standard error and in the host's import report. The import goes on with what was placed.
void SayWhereRecordsStopped(const CKLVRecordReader& records, CKLVRecordReader::Status status)
{
    const int32 count = records.GetCount(), number = records.GetNextNumber();
    const std::string offset = std::to_string(records.GetStopOffset());
    std::string text;
    int32 unread = 0;
    if (number > count) {
        // The count itself could not be read: how many records the file holds is not known.
        text = "The record count at offset " + offset + " could not be read: no ad record was read.";
        unread = 1;
    } else {
        unread = count - number + 1;
        text = "Record " + std::to_string(number) + " of " + std::to_string(count) + " (offset " + offset +
               ") ended the ad records: " + records.GetStopReason() + ". " + std::to_string(unread) +
               (unread == 1 ? " record was" : " records were") + " not read; the ads before it are placed.";
    }
    WriteImportLog((text + "\n").c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
    ImportReportHelper::Add(IImportReport::kRecordsUnread, unread);
    if (status == CKLVRecordReader::Status::kUnknownTag) ImportReportHelper::Add(IImportReport::kUnknownTags);
}

}  // namespace

namespace klvimport {

// The spans of pages beyond the page limit, as "10000 to 10001 (folios P10000 to P10001)";
// a page without a folio text goes by its number.
static std::string DescribePages(const CPageRange& range, const CKLVFolioList* folios)
{
    auto folio = [folios](int32 page) {
        PMString text;
        if (folios) folios->GetText(page, text);
        return text.IsEmpty() ? std::to_string(page) : text.GetUTF8String();
    };
    std::string out;
    for (const auto& [first, last] : range.GetPagesBeyondLimit()) {
        if (!out.empty()) out += ", ";
        if (first == last)
            out += std::to_string(first) + " (folio " + folio(first) + ")";
        else
            out += std::to_string(first) + " to " + std::to_string(last) + " (folios " + folio(first) + " to " +
                   folio(last) + ")";
    }
    return out;
}

// Says which pages of the edition lay beyond the document's page limit and were left out,
// with how many ads: in the import log, on standard error and in the host's import report.
void SayPagesBeyondLimit(const CPageRange& range, const CKLVFolioList* folios, int32 ads)
{
    const int64 pages = range.CountPagesBeyondLimit();
    if (pages < 1) return;
    const std::string adsOn = ads == 0   ? "no ads"
                              : ads == 1 ? "1 ad"
                                         : std::to_string(ads) + " ads";
    const std::string text = "A document holds at most " + std::to_string(DocumentPageLimit()) + " pages: " +
                             (pages == 1 ? "page " : "pages ") + DescribePages(range, folios) + " of the edition " +
                             (pages == 1 ? "was" : "were") + " left out, with " + adsOn + " on " +
                             (pages == 1 ? "it" : "them") + "; the pages that fit are placed.";
    WriteImportLog((text + "\n").c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
    ImportReportHelper::Add(IImportReport::kPagesLeftOut, int32(std::min<int64>(pages, INT32_MAX)));
    ImportReportHelper::Add(IImportReport::kAdsLeftOut, ads);
}

}  // namespace klvimport

int32 CKLVFileImporter::ImportRecords()
{
    if (!fStream || !fHeader || !fEdition) return 0;
    CKLVImportDialogOptions* options = Options();
    const CPageRange* range = options ? options->GetPageRange() : nullptr;

    // Every read is bounded: the loop ends at the first record that cannot be read.
    // Custom-data references that cannot be read leave the ads' custom fields empty; the ads
    // are placed all the same.
    CKLVRecordReader records(fStream, fHeader.get(), fEdition.get(), fPrefSet);
    const bool counted = records.Begin();
    if (!counted) SayWhereRecordsStopped(records, CKLVRecordReader::Status::kUnreadable);

    RangeProgressBar bar(PMString("0x15a300kImportProcessing"), range ? range->GetFirstPage() - 1 : 0,
                         range ? range->GetLastPage() : 0, kTrue, kTrue);
    auto showPage = [&bar](int16 page) {
        PMString text("0x15a300kImportPageNumber");
        text.Translate();
        text.AppendNumber(page);
        bar.SetTaskText(text, 1);
    };

    int32 result = 0;
    fAdsBeyondLimit = 0;
    while (records.GetNextNumber() <= records.GetCount()) {
        fRecordIndex = records.GetNextNumber();
        if (bar.WasCancelled()) break;
        CKLVRecord record;
        const CKLVRecordReader::Status status = records.Next(record);
        if (status == CKLVRecordReader::Status::kUnknownTag)
            ShowImportAlert(PMString("This File Format is not supported.", PMString::kDontTranslateDuringCall),
                            plexa::prompt::kWarningAlert);
        if (status != CKLVRecordReader::Status::kRecord) {
            if (status != CKLVRecordReader::Status::kEnd) SayWhereRecordsStopped(records, status);
            break;
        }
        CKLVAd& ad = *record.ad;
        if ((result = PlaceAdOnPages(&ad, record.tag)) != 0) break;
        if (record.tag == klv::kTagTrevanic || ad.GetPage() != 0) showPage(ad.GetPage());
        bar.SetPosition(ad.GetPage());
    }
    if (range) SayPagesBeyondLimit(*range, options->GetFolioList(), fAdsBeyondLimit);
    return result;
}
