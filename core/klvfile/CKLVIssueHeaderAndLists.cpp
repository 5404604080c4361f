/*
 * Reads a layout file's header with its edit-object lists, and the issue record. Building a
 * CKLVIssueHeader refills the one shared CKLVEditObjListArray, so the lookups there answer for the
 * header read last. CKLVIssue needs a header that is already read, since FindUISQ uses its offsets
 * to search a chunk list elsewhere in the stream for a 'UISQ' tag.
 */
#include "core/klvfile/CKLVIssueHeaderAndLists.h"

#include "core/klvfile/KLVStream.h"

namespace {

constexpr int32 kMinEditObjListBytes = 4 + 1 + 4;  // key, empty name, item count
constexpr int32 kMinEditObjBytes = 4 + 4 + 1;      // key, value, empty text

}  // namespace

// ---- Edit-object lists ----

const CKLVEditObj* CKLVEditObjList::GetItem(int32 index) const
{
    return index >= 0 && index < Count() ? fItems[size_t(index)].get() : nullptr;
}

// A linear search in file order: when keys repeat, the first item wins. The item stays owned by
// the list, so the pointer ends with its removal.
const CKLVEditObj* CKLVEditObjList::FindItem(int32 key) const
{
    for (const auto& item : fItems)
        if (item->GetKey() == key) return item.get();
    return nullptr;
}

const CKLVEditObj* CKLVEditObjList::FindItemByText(const PMString& text) const
{
    for (const auto& item : fItems)
        if (item->GetText() == text) return item.get();
    return nullptr;
}

bool CKLVEditObjList::RemoveItem(int32 key)
{
    for (auto it = fItems.begin(); it != fItems.end(); ++it) {
        if ((*it)->GetKey() == key) {
            // Erasing invalidates the iterator, so the method returns at once and a second item
            // with the same key would stay.
            fItems.erase(it);
            return true;
        }
    }
    return false;
}

CKLVEditObjListArray& CKLVEditObjListArray::Instance()
{
    static CKLVEditObjListArray array;
    return array;
}

bool CKLVEditObjListArray::Read(KLVStream& in)
{
    Clear();
    int32 listCount = 0;
    if (!in.ReadInt32(listCount) || !in.RequireCount(listCount, kMinEditObjListBytes)) return false;
    // Lists are gathered here and handed over only when all are read. As the array was cleared
    // first, a failure leaves it empty, not half filled.
    std::vector<std::unique_ptr<CKLVEditObjList>> lists;
    for (int32 l = 0; l < listCount; ++l) {
        int32 key = 0, itemCount = 0;
        PMString name;
        if (!in.ReadInt32(key) || !in.ReadShortText(name) || !in.ReadInt32(itemCount) ||
            !in.RequireCount(itemCount, kMinEditObjBytes))
            return false;
        auto list = std::make_unique<CKLVEditObjList>(key, name);
        for (int32 j = 0; j < itemCount; ++j) {
            int32 itemKey = 0, value = 0;
            PMString text;
            if (!in.ReadInt32(itemKey) || !in.ReadInt32(value) || !in.ReadShortText(text)) return false;
            list->Append(std::make_unique<CKLVEditObj>(itemKey, value, text));
        }
        lists.push_back(std::move(list));
    }
    fLists = std::move(lists);
    return true;
}

const CKLVEditObjList* CKLVEditObjListArray::GetList(int32 index) const
{
    return index >= 0 && index < Count() ? fLists[size_t(index)].get() : nullptr;
}

const CKLVEditObjList* CKLVEditObjListArray::FindList(int32 key) const
{
    for (const auto& list : fLists)
        if (list->GetKey() == key) return list.get();
    return nullptr;
}

CKLVEditObjList* CKLVEditObjListArray::FindList(int32 key)
{
    // Casting const away is allowed because this overload runs only on a non-const array.
    return const_cast<CKLVEditObjList*>(static_cast<const CKLVEditObjListArray*>(this)->FindList(key));
}

PMString CKLVEditObjListArray::TypeName(int32 code) const
{
    // Codes are looked up in the 'klas' list, so names exist only after a header with lists was
    // read. A missing list or an unknown code both fall through to the translated fallback text.
    if (const CKLVEditObjList* list = FindList(int32(FourCC("klas"))))
        if (const CKLVEditObj* item = list->FindItem(code)) return item->GetText();
    PMString text("0x44400NO DATA");
    text.Translate();
    return text;
}

void CKLVEditObjListArray::RemoveBuiltInFieldCodes()
{
    // Only the 'Cols' list is pruned; the same codes in other lists remain. Without a 'Cols' list
    // there is nothing to do.
    CKLVEditObjList* cols = FindList(int32(FourCC("Cols")));
    if (!cols) return;
    for (uint32 code : BuiltInFieldCodes()) cols->RemoveItem(int32(code));
}

const std::vector<uint32>& BuiltInFieldCodes()
{
    // Built on the first call and then shared. Order does not matter, as each code is removed on
    // its own. A code must fill four characters, hence the two spaces in 'ID  '.
    static const std::vector<uint32> codes = {
        FourCC("pCF0"), FourCC("pCF1"), FourCC("pCF2"), FourCC("pCF3"), FourCC("pCF4"), FourCC("pCF5"),
        FourCC("pCF6"), FourCC("pnam"), FourCC("pCom"), FourCC("pTyp"), FourCC("ARCT"), FourCC("ATOP"),
        FourCC("ALFT"), FourCC("pCrt"), FourCC("pPag"), FourCC("pRqP"), FourCC("AgTB"), FourCC("UrTB"),
        FourCC("pBkd"), FourCC("CaVW"), FourCC("pClr"), FourCC("pCl#"), FourCC("pCol"), FourCC("pCnf"),
        FourCC("pCou"), FourCC("pDth"), FourCC("pFln"), FourCC("pFID"), FourCC("pAFB"), FourCC("pALM"),
        FourCC("pATM"), FourCC("pGua"), FourCC("pAdA"), FourCC("pAdB"), FourCC("pAdC"), FourCC("pAdN"),
        FourCC("pInr"), FourCC("pAdI"), FourCC("pIsh"), FourCC("pLay"), FourCC("pLRp"), FourCC("pLoc"),
        FourCC("pMrk"), FourCC("pMod"), FourCC("pMst"), FourCC("pPoB"), FourCC("PrTB"), FourCC("pPrd"),
        FourCC("pART"), FourCC("pRpl"), FourCC("pRqS"), FourCC("p$$$"), FourCC("pRev"), FourCC("SlTB"),
        FourCC("pRq2"), FourCC("p2St"), FourCC("pSec"), FourCC("pSR#"), FourCC("pASC"), FourCC("pSts"),
        FourCC("pASI"), FourCC("pASL"), FourCC("pAT#"), FourCC("ID  "), FourCC("pWth"), FourCC("WSTB"),
        FourCC("pZon"), FourCC("pXcd"), FourCC("Conv"),
    };
    return codes;
}

// ---- Header ----

CKLVIssueHeader::CKLVIssueHeader(IPMStream* stream, int16 prune)
{
    CKLVEditObjListArray& lists = CKLVEditObjListArray::Instance();
    // Cleared before the first read, so a header that fails cannot leave an earlier file's lists
    // in place.
    lists.Clear();
    KLVStream in(stream);
    if (!in.ReadInt16(fVersion)) return;
    for (int32& offset : fOffsets)
        if (!in.ReadInt32(offset)) return;
    // Takes what remains of the header after the 2-byte version and the 4-byte offsets, which puts
    // the stream at the start of the lists.
    if (!in.ReadBytes(klv::kHeaderSize - 2 - 4 * klv::kOffsetCount, fBlock)) return;
    // Below version 64 no lists are read here: the array stays empty and the header is still
    // valid.
    if (fVersion >= 64) {
        if (!lists.Read(in)) return;
        if (prune) lists.RemoveBuiltInFieldCodes();
    }
    fValid = true;
}

int32 CKLVIssueHeader::GetOffset(int32 index) const
{
    // An index out of range gives 0, which FindUISQ treats like an absent offset.
    return index >= 0 && index < klv::kOffsetCount ? fOffsets[index] : 0;
}

// ---- Issue ----

namespace {

// Three results are needed because a nested list that ends without a match lets the outer walk go
// on, while a match or a failure stops it.
enum class WalkResult { kNotFound, kFound, kFailed };

// Walks one chunk list at the stream position: int32 count, then {tag, kind, size, body}.
WalkResult WalkChunkList(KLVStream& in, int32 depth)
{
    // Lists nest as deep as the file says, so the limit is what bounds the recursion.
    if (depth > klv::kMaxChunkDepth) return WalkResult::kFailed;
    int32 count = 0;
    if (!in.ReadInt32(count) || !in.RequireCount(count, 12)) return WalkResult::kFailed;
    for (int32 i = 0; i < count; ++i) {
        uint32 tag = 0, kind = 0;
        int32 size = 0;
        if (!in.ReadUInt32(tag) || !in.ReadUInt32(kind) || !in.ReadInt32(size)) return WalkResult::kFailed;
        // Tested before the kind, so a chunk with this tag counts whatever its body is, and the
        // body is not read.
        if (tag == FourCC("UISQ")) return WalkResult::kFound;
        bool ok = true;
        if (kind == FourCC("CFob")) {
            uint32 subKind = 0;
            ok = in.ReadUInt32(subKind);
            // The sub-kind is not part of size: for these two, size bytes follow it. For other
            // sub-kinds the walk goes on right after the sub-kind.
            if (ok && (subKind == FourCC("cfst") || subKind == FourCC("CFSt"))) ok = in.Skip(size);
        } else if (kind == FourCC("Tobj")) {
            int32 ignored = 0, n = 0;
            // This kind carries its own length in the second value, and that is used in place of
            // size.
            ok = in.ReadInt32(ignored) && in.ReadInt32(n) && in.Skip(n);
        } else if (kind == FourCC("meta")) {
            WalkResult nested = WalkChunkList(in, depth + 1);
            // After kNotFound the nested list has been read to its end, so the stream already
            // stands at the next chunk and size is not needed.
            if (nested != WalkResult::kNotFound) return nested;
        } else {
            ok = in.Skip(size);  // 'hndl' and any other kind
        }
        if (!ok) return WalkResult::kFailed;
    }
    return WalkResult::kNotFound;
}

bool FindUISQ(IPMStream* stream, const CKLVIssueHeader& header)
{
    int64 at12 = header.GetOffset(12);
    // The block at offset 12 must end exactly where offset 3 points, 64 bytes on: 4096 and 4160
    // pass, 4096 and 4200 do not.
    if (at12 == 0 || int64(header.GetOffset(3)) - at12 != 64) return false;
    // Lives until the function ends, so its destructor runs on every return after the seeks below.
    KLVStreamRestorer restore(stream);
    KLVStream in(stream);
    int32 a = 0, b = 0, c = 0;
    // Only the third value is used: it is the position of the chunk list, and 0 means there is
    // none.
    if (!in.SeekTo(at12) || !in.ReadInt32(a) || !in.ReadInt32(b) || !in.ReadInt32(c) || c == 0) return false;
    if (!in.SeekTo(c)) return false;
    // A walk that fails counts as not found, so a damaged chunk list does not make the issue
    // invalid.
    return WalkChunkList(in, 0) == WalkResult::kFound;
}

}  // namespace

CKLVIssue::CKLVIssue(IPMStream* stream, const CKLVIssueHeader* header)
{
    KLVStream in(stream);
    // The 8 bytes and the 32-byte name make up the 40 subtracted here, so the stream ends just
    // past the issue record.
    if (!in.Skip(8) || !in.ReadStr31(fName) || !in.Skip(klv::kIssueRecordSize - 40)) return;
    if (header && header->IsValid()) fUISQ = FindUISQ(stream, *header) ? kTrue : kFalse;
    fValid = true;
}
