/*
 * Turns length-prefixed stream records into page texts and looks them up both ways. The list
 * constructor seeks to a position, lets a folio read its own record there and numbers it by its
 * place in the vector. One failed seek or damaged record empties the whole list, so a list read
 * from a stream has no gaps between index and page number.
 */
#include "core/doctools/CKLVFolioList.h"

#include "core/klvfile/KLVStream.h"

bool ReadWholeNumber(const PMString& text, int32* out)
{
    const std::u16string& s = text.GetUTF16();
    if (s.empty()) return false;
    int64 n = 0;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9') return false;
        n = n * 10 + (c - u'0');
        // Tested after every digit, so n is at most 2^31 - 1 before the next multiplication and
        // the int64 cannot overflow, however long the text is.
        if (n > 0x7FFFFFFF) return false;
    }
    if (out) *out = int32(n);
    return true;
}

CKLVFolio::CKLVFolio(IPMStream* stream, int32 pageNumber) : fPageNumber(pageNumber)
{
    // The whole record is read first (bounded by the stream), so the stream ends right
    // behind it whatever its content; the parts are then bounded by the record.
    KLVStream in(stream);
    std::vector<uint8> record;
    fValid = in.ReadBlob(record);
    std::vector<uint8> chars;
    if (fValid && !record.empty()) {
        size_t at = 2;  // flags byte, unused byte
        fValid = record.size() >= at;
        const uint8 flags = fValid ? record[0] : 0;
        for (int part = 0; part < 3 && fValid; ++part) {
            if (at >= record.size()) {
                fValid = false;
                break;
            }
            const uint8 n = record[at++];
            // A skipped part uses up its length byte only. With flags 0xA0, parts 0 and 2 are
            // taken, and part 1 moves at by one whatever its n says.
            if ((flags & (0x80 >> part)) == 0 || n < 1 || n > 127) continue;
            // Here at is no larger than the record size, so the subtraction cannot wrap.
            if (record.size() - at < n) {
                fValid = false;
                break;
            }
            chars.insert(chars.end(), record.begin() + ptrdiff_t(at), record.begin() + ptrdiff_t(at + n));
            at += n;
        }
    }
    fText = fValid && !chars.empty() ? klv::TextFromBytes(chars) : PMString::AsNumber(pageNumber);
    fText.SetTranslatable(kFalse);
}

CKLVFolio::CKLVFolio(const PMString& text, int32 pageNumber) : fText(text), fPageNumber(pageNumber)
{
    fText.SetTranslatable(kFalse);
}

CKLVFolioList::CKLVFolioList(IPMStream* stream, const std::vector<int64>& positions)
{
    if (!stream) {
        fValid = false;
        return;
    }
    KLVStreamRestorer restore(stream);
    KLVStream in(stream);
    for (size_t i = 0; i < positions.size(); ++i) {
        if (!in.SeekTo(positions[i])) {
            fValid = false;
            break;
        }
        CKLVFolio folio(stream, int32(i + 1));
        if (!folio.IsValid()) {
            fValid = false;
            break;
        }
        fFolios.push_back(folio);
    }
    if (!fValid) fFolios.clear();
}

const CKLVFolio* CKLVFolioList::Get(int32 index) const
{
    return index >= 1 && index <= GetCount() ? &fFolios[size_t(index - 1)] : nullptr;
}

void CKLVFolioList::GetText(int32 index, PMString& out) const
{
    const CKLVFolio* f = Get(index);
    out = f ? f->GetText() : PMString();
    out.SetTranslatable(kFalse);
}

int32 CKLVFolioList::IndexOf(const PMString& text) const
{
    // Texts win over numbers: with folios "5", "6", "7", the text "7" gives 3, while "2" matches
    // no text and gives index 2.
    for (size_t i = 0; i < fFolios.size(); ++i)
        if (fFolios[i].GetText() == text) return int32(i + 1);
    int32 n = 0;
    if (ReadWholeNumber(text, &n) && n >= 1 && n <= GetCount()) return n;
    return -1;
}
