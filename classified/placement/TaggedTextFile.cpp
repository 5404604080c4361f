#include "classified/placement/TaggedTextFile.h"

#include <filesystem>

#include "classified/importer/CNRCImportContext.h"
#include "core/doctools/ITarnDocUtils.h"
#include "host/app/Session.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/IPageItems.h"
#include "host/document/TextFilter.h"
#include "host/files/TempFiles.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/ObjectModel.h"

namespace {
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr size_t kHeaderLength = 11;  // "<ASCII-MAC>"
const std::string kMacHeader = "<ASCII-MAC>";

bool FoundAfterStart(const std::string& text, const char* tag)
{
    const size_t at = text.find(tag);
    return at != std::string::npos && at > 0;
}

// The set asks for the optional tagged-text filter.
bool UsesTaggedTextFilter()
{
    const CNRCImportContext* context = GetCurrentNRCImportContext();
    PMString tagwell("0x15a300kTagwell");
    tagwell.Translate();
    return context && context->TextFilter == tagwell;
}

// The file into the frame's story through the optional tagged-text filter; false when the
// filter cannot be made (it is not installed), the frame has no story or the filter fails.
bool ImportThroughFilter(const IDFile& file, const UIDRef& frame)
{
    InterfacePtr<ITaggedTextFileImport> filter(CreateObject2<ITaggedTextFileImport>(host::kTextFilterBoss));
    IDataBase* db = frame.GetDataBase();
    InterfacePtr<IPageItem> item(db ? static_cast<IPageItem*>(db->Instantiate(frame.GetUID(), IPageItem::kDefaultIID))
                                    : nullptr);
    if (!filter || !item || !item->GetStoryUID().IsValid()) return false;
    const bool imported = filter->ImportFile(UIDRef(db, item->GetStoryUID()), 2, file) == kSuccess;
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return imported;
}
}  // namespace

std::string TaggedTextContent(const std::string& text)
{
    if (const size_t h = text.find("<ASCII-"); h != std::string::npos) {
        std::string content = text;
        // The header check looks only at characters the text has.
        if (h + kHeaderLength < content.size() && content[h + kHeaderLength] != kCR)
            content.insert(content.begin() + std::ptrdiff_t(h + kHeaderLength), kCR);
        for (int i = 0; i < 2; ++i)
            if (!content.empty() && (content[0] == kCR || content[0] == kLF)) content.erase(0, 1);
        if (content.find(kMacHeader) != std::string::npos) std::erase(content, kLF);
        return content;
    }
    const bool tagged = FoundAfterStart(text, "<pstyle:") || FoundAfterStart(text, "<parastyle:") ||
                        text.compare(0, 11, "<ParaStyle:") == 0;
    if (tagged) return kMacHeader + (!text.empty() && text[0] == kCR ? "" : std::string(1, kCR)) + text;
    return !text.empty() && text[0] == kCR ? text.substr(1) : text;
}

int64 TaggedTextFileLength(const std::string& path)
{
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? -1 : int64(n);
}

int32 WriteTaggedTextFile(const std::string& text, int32 start, int32 end, const UIDRef& frame)
{
    const int64 from = std::max<int64>(start, 0), to = std::min<int64>(end, int64(text.size()));
    if (to - from <= 0 || !frame.IsValid()) return 1;
    IDFile file;
    if (!TempFiles::CreateUnique("plexa-text-", ".txt", file)) return 1;
    int32 result = 1;
    if (TempFiles::WriteAll(file, TaggedTextContent(text.substr(size_t(from), size_t(to - from))))) {
        // Through the tagged-text filter when the set asks for it and it can be made, else
        // through the host's own file import.
        if (UsesTaggedTextFilter() && ImportThroughFilter(file, frame)) {
            result = 0;
        } else {
            Utils<ITarnDocUtils> tk;
            if (tk && tk->ImportFileIntoFrame(file, frame) == tarn::kImportedIntoFrame) result = 0;
            ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        }
    }
    // The text is in the story now: the file is not needed any longer.
    TempFiles::Remove(file);
    return result;
}
