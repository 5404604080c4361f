/*
 * Parses a page range text into sorted, unique page numbers with position labels. SetText cuts the
 * text at commas, ParseRange cuts a piece at hyphens, and LookupName turns the names into pages,
 * asking the classified import's names first, then the folio list, then plain digits. Because
 * names may themselves hold commas or hyphens, a cut counts only when the names around it are
 * found. The bounds and the name source must therefore be set before SetText; changing them later
 * does not parse the text again.
 */
#include "core/doctools/CPageRange.h"

#include <algorithm>

#include "core/doctools/CKLVFolioList.h"

namespace {

// Shared by all page ranges: while it is set, LookupName asks it alone and leaves their folio
// lists aside.
IClassifiedPageNames* gClassifiedPageNames = nullptr;

constexpr int32 kMaxTextLength = 255;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string StripLeading(const std::u16string& s)
{
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b])) ++b;
    return s.substr(b);
}

std::u16string StripTrailing(const std::u16string& s)
{
    size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1])) --e;
    return s.substr(0, e);
}

std::u16string Strip(const std::u16string& s) { return StripTrailing(StripLeading(s)); }

PMString Text(const std::u16string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }

}  // namespace

IClassifiedPageNames* GetCurrentClassifiedPageNames() { return gClassifiedPageNames; }

void SetCurrentClassifiedPageNames(IClassifiedPageNames* names) { gClassifiedPageNames = names; }

void CPageRange::SetFolioList(CKLVFolioList* list)
{
    if (list) fFolioList = list;
}

void CPageRange::DropFolioList(const CKLVFolioList* list)
{
    if (list && fFolioList == list) fFolioList = nullptr;
}

int32 CPageRange::LookupName(const PMString& name) const
{
    if (IClassifiedPageNames* classified = GetCurrentClassifiedPageNames())
        return classified->FindPageName(name.GetPlatformString());
    if (fFolioList) return fFolioList->IndexOf(name);
    int32 n = 0;
    return ReadWholeNumber(name, &n) ? n : -1;
}

int32 CPageRange::PageNumberOf(const PMString& name) const
{
    int32 page = LookupName(name);
    // Only the two ends of a hyphen pair get this second reading as digits; a single name has
    // LookupName alone. With eight folios, none of them called "12", and no classified names, the
    // end of "7-12" is 12, but a lone "12" gives -1.
    if (page != -1) return page;
    int32 n = 0;
    return ReadWholeNumber(name, &n) ? n : -1;
}

void CPageRange::ResolvePageName(const PMString& name, int32& out) const
{
    int32 page = LookupName(name);
    if (page != -1) out = page;
}

int32 CPageRange::ParseRange(const PMString& partText, int32& last, bool& valid) const
{
    const std::u16string part = Strip(partText.GetUTF16());
    last = 0;
    int32 first = -1;
    // Each hyphen from the left, so that names holding hyphens themselves are found.
    for (size_t h = part.find(u'-'); h != std::u16string::npos; h = part.find(u'-', h + 1)) {
        const std::u16string left = StripTrailing(part.substr(0, h));
        const std::u16string right = StripLeading(part.substr(h + 1));
        if (left.empty() || right.empty()) {
            valid = false;
            return -1;
        }
        first = PageNumberOf(Text(left));
        int32 to = PageNumberOf(Text(right));
        if (first == -1 || to == -1) continue;
        ResolvePageName(Text(left), first);
        ResolvePageName(Text(right), to);
        // A reversed pair such as "8-3" still counts as found: it returns 8 and 3 with valid
        // false, and AppendPages then adds nothing.
        valid = LowerBound <= first && first <= to && to <= UpperBound && first > 0;
        last = to;
        return first;
    }
    // No pair: the whole part as one name; else what the last hyphen gave for its left side.
    int32 whole = LookupName(Text(part));
    if (whole != -1) first = whole;
    valid = LowerBound <= first && first <= UpperBound && first > 0;
    return first;
}

void CPageRange::AppendPages(int32 first, int32 last)
{
    // The cap keeps a text such as "1-2000000000" from filling memory; pages above it are dropped
    // without touching Valid.
    const int64 cap = UpperBound > 0 ? std::min<int64>(UpperBound, kMaxDocumentPages) : kMaxDocumentPages;
    for (int64 p = std::max<int64>(first, 1); p <= std::min<int64>(last, cap); ++p) {
        fPages.push_back(int32(p));
        ++PageCount;
    }
}

bool CPageRange::ParsePiece(const PMString& piece, bool& valid)
{
    int32 last = 0;
    int32 first = ParseRange(piece, last, valid);
    if (first == -1) return false;
    // A last of 0 marks a single page, which becomes a range of one.
    AppendPages(first, last == 0 ? first : last);
    return true;
}

int32 CPageRange::SetText(const PMString& text)
{
    if (text.IsEmpty()) {
        fText.Clear();
        return 0;
    }
    // The parser below works on this stored text, so whatever stands beyond the cut adds no pages.
    fText = text.CharCount() > kMaxTextLength ? text.Substring(0, kMaxTextLength) : text;
    PageCount = 0;
    fEntries.clear();
    fPages.clear();

    // Comma pieces from the left: a piece that parses is removed with its comma and the walk
    // starts again; one that does not keeps its comma and grows to the next comma.
    std::u16string rest = Strip(fText.GetUTF16());
    bool allValid = true;
    // With a page named "A,1" and none named "A", the text "A,1,5" fails at the first comma, grows
    // to "A,1", which parses, and leaves "5" as the rest.
    for (size_t from = 0;;) {
        const size_t c = rest.find(u',', from);
        if (c == std::u16string::npos) break;
        // Fresh for each attempt: a failed piece sets it to false, but is tried again in a longer
        // form and must not spoil allValid.
        bool valid = true;
        if (ParsePiece(Text(rest.substr(0, c)), valid)) {
            allValid = allValid && valid;
            rest = rest.substr(c + 1);
            from = 0;
        } else {
            from = c + 1;
        }
    }
    // The rest behind the last parsed piece has no further comma to grow to, so its failure
    // counts. Without a name source, "3," leaves an empty rest that gives -1: Valid becomes 0,
    // although page 3 was already added.
    bool valid = true;
    int32 last = 0;
    const int32 first = ParseRange(Text(rest), last, valid);
    allValid = allValid && valid;
    if (first != -1) AppendPages(first, last == 0 ? first : last);
    Valid = allValid ? 1 : 0;

    // Sorting must come first, as unique drops only neighbouring repeats, and the binary searches
    // in Contains and GetPageLabel need ascending entries. "5,3-6" collects 5, 3, 4, 5, 6 and ends
    // as 3, 4, 5, 6; the count falls from 5 to 4, and page 5 gets the label "3".
    std::sort(fPages.begin(), fPages.end());
    fPages.erase(std::unique(fPages.begin(), fPages.end()), fPages.end());
    PageCount = int32(fPages.size());
    for (size_t i = 0; i < fPages.size(); ++i) fEntries.push_back({fPages[i], PMString::AsNumber(int32(i + 1))});
    return PageCount;
}

int32 CPageRange::GetFirstPage() const { return fPages.empty() ? -1 : fPages.front(); }

int32 CPageRange::GetLastPage() const { return fPages.empty() ? -1 : fPages.back(); }

int32 CPageRange::GetMinPage() const
{
    int32 best = -1;
    for (int32 p : fPages)
        if (p >= 0 && (best < 0 || p < best)) best = p;
    return best < 0 ? 0 : best;
}

int32 CPageRange::GetMaxPage() const
{
    int32 best = 0;
    for (int32 p : fPages)
        if (p > best) best = p;
    return best;
}

bool CPageRange::Contains(int32 page) const
{
    if (page == 0) return false;
    auto it = std::lower_bound(fEntries.begin(), fEntries.end(), page,
                               [](const Entry& e, int32 p) { return e.page < p; });
    return it != fEntries.end() && it->page == page;
}

bool CPageRange::GetPageLabel(int32 page, PMString& out) const
{
    out.Clear();
    auto it = std::lower_bound(fEntries.begin(), fEntries.end(), page,
                               [](const Entry& e, int32 p) { return e.page < p; });
    if (it != fEntries.end() && it->page == page) out = it->label;
    out.SetTranslatable(kFalse);
    return out.IndexOfString(PMString(",", PMString::kDontTranslateDuringCall)) >= 0;
}
