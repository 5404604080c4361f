// The import helper: custom fields of KLV and classified layout files into preference sets.
#include "core/facade/IImportHelper.h"

#include <algorithm>

#include "core/doctools/MemBlock.h"

#include "core/klvfile/CKLVIssueHeaderAndLists.h"
#include "core/klvfile/KLVStream.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/registry/Registry.h"
#include "host/files/StreamUtil.h"
#include "host/sdk/SDKFileOpenChooser.h"

class ImportHelper : public CPMUnknown<IImportHelper> {
public:
    explicit ImportHelper(IPMUnknown* boss) : CPMUnknown<IImportHelper>(boss) {}
    ~ImportHelper() override = default;

    void ReadNRCFieldDefinitions(const IDFile& file, IKLVPrefSet* set) override;
    void LoadFieldsFromLayoutFile(IKLVPrefSet* set, const int16* kind) override;

private:
    void ReadKLVColumns(const IDFile& file, IKLVPrefSet* set);
};

PLEXA_REGISTER_IMPLEMENTATION(ImportHelper, plexa::kImportHelperImpl)

namespace {

constexpr int64 kFileHeaderSize = 14;
constexpr int64 kDescriptorSize = 52;
constexpr int64 kDescriptorLabelMax = 31;
constexpr int64 kRecordImageHead = 6;  // marker word and int32 length (counting from the length)

InterfacePtr<IPMStream> OpenForReading(const IDFile& file)
{
    InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(file, 0, FourCC("????"), FourCC("????")));
    if (stream) stream->SetSwapping(kTrue);
    return stream;
}

// A field of the code and name, added when the set has no field of that code. A name that a
// field of the set has already adds nothing: that field keeps its code (the field tree and
// the info boxes find fields by name, so a name must stay one field's).
void AddCustomField(IKLVPrefSet* set, int32 code, const PMString& name)
{
    if (set->FindFieldByCode(code)) return;
    PMString kept(name);
    kept.SetTranslatable(kFalse);
    set->AddField(code, kept);
}

// Skips the issue block: the presence word and, when it is not 0, the issue's record image
// (marker word, int32 length L, then L - 4 more bytes).
bool SkipIssueBlock(KLVStream& in)
{
    int32 presence = 0;
    if (!in.ReadInt32(presence)) return false;
    if (presence == 0) return true;
    int16 marker = 0;
    int32 length = 0;
    if (!in.ReadInt16(marker) || !in.ReadInt32(length)) return false;
    if (length < kRecordImageHead - 2) return in.Fail();
    return in.Skip(int64(length) - (kRecordImageHead - 2));
}

bool IsInfoKind(int32 kind)
{
    return kind == int32(FourCC("cDAd")) || kind == int32(FourCC("cFlr")) || kind == int32(FourCC("cHdr")) ||
           kind == int32(FourCC("cLAd"));
}

// The 'cFiA' body up to bodyEnd: arrays of descriptors; the info fields of the four item
// kinds go into the set. False when the body is damaged.
bool ReadDescriptorArrays(KLVStream& in, int64 bodyEnd, IKLVPrefSet* set)
{
    int32 arrays = 0;
    if (!in.ReadInt32(arrays)) return false;
    if (arrays < 0 || int64(arrays) > (bodyEnd - in.Position()) / 8) return in.Fail();
    for (int32 a = 0; a < arrays; ++a) {
        int32 kind = 0, count = 0;
        if (!in.ReadInt32(kind) || !in.ReadInt32(count)) return false;
        if (count < 0 || int64(count) > (bodyEnd - in.Position()) / kDescriptorSize) return in.Fail();
        const int64 bytes = int64(count) * kDescriptorSize;
        if (!IsInfoKind(kind)) {
            if (!in.Skip(bytes)) return false;
            continue;
        }
        MemHandle block = AllocMemHandle(size_t(bytes));
        if (!block && bytes > 0) return in.Fail();
        auto* p = static_cast<uint8*>(LockMemHandle(block));
        bool ok = bytes == 0 || (p && in.ReadRaw(p, bytes));
        for (int32 d = 0; ok && d < count; ++d) {
            const uint8* desc = p + int64(d) * kDescriptorSize;
            if (!(desc[50] & 1)) continue;
            const int32 tag = klv::GetInt32BE(desc + 32);
            const size_t length = std::min<size_t>(desc[0], size_t(kDescriptorLabelMax));
            AddCustomField(set, tag, klv::TextFromBytes(desc + 1, length));
        }
        UnlockMemHandle(block);
        FreeMemHandle(block);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

void ImportHelper::ReadNRCFieldDefinitions(const IDFile& file, IKLVPrefSet* set)
{
    if (!set) return;
    InterfacePtr<IPMStream> stream = OpenForReading(file);
    if (!stream) return;
    KLVStream in(stream);
    int32 chunks = 0;
    if (in.Skip(kFileHeaderSize) && SkipIssueBlock(in) && in.ReadInt32(chunks) && in.RequireCount(chunks, 8)) {
        // Each chunk is left at its end, whatever its body held; a damaged one ends the walk.
        for (int32 i = 0; i < chunks; ++i) {
            int32 tag = 0, length = 0;
            if (!in.ReadInt32(tag) || !in.ReadInt32(length) || !in.Require(length)) break;
            const int64 bodyEnd = in.Position() + length;
            if (tag == int32(FourCC("cFiA")) && !ReadDescriptorArrays(in, bodyEnd, set)) break;
            if (!in.SeekTo(bodyEnd)) break;
        }
    }
    stream->Close();
}

void ImportHelper::ReadKLVColumns(const IDFile& file, IKLVPrefSet* set)
{
    InterfacePtr<IPMStream> stream = OpenForReading(file);
    if (!stream) return;
    CKLVIssueHeader header(stream, 1);
    const CKLVEditObjList* cols = CKLVEditObjListArray::Instance().FindList(int32(FourCC("Cols")));
    if (header.IsValid() && header.GetVersion() >= 64 && cols)
        for (int32 i = 0; i < cols->Count(); ++i)
            if (const CKLVEditObj* item = cols->GetItem(i)) AddCustomField(set, item->GetKey(), item->GetText());
    stream->Close();
}

void ImportHelper::LoadFieldsFromLayoutFile(IKLVPrefSet* set, const int16* kind)
{
    if (!set) return;
    const bool classified = kind && (*kind == 1 || *kind == 3);
    SDKFileOpenChooser chooser;
    chooser.AddFilter(PMString(classified ? "nrc" : "klv", PMString::kDontTranslateDuringCall),
                      PMString(classified ? "0x15a300kNRCFileTypeName" : "0x15a300kKLVFileTypeName"));
    chooser.ShowDialog();
    if (!chooser.IsChosen()) return;
    if (classified)
        ReadNRCFieldDefinitions(chooser.GetIDFile(), set);
    else
        ReadKLVColumns(chooser.GetIDFile(), set);
}
