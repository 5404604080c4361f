// Sizes of placed artwork from file headers, and the text of text files. The files are
// untrusted: every read is bounded and a damaged header only means "size unknown".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/document/DocModel.h"
#include "host/text/CodePage.h"

namespace host::doc {
namespace {

// Serves for recognising the format and also as the size of the slice searched at either end of an
// EPS file.
constexpr size_t kHeadBytes = 64 * 1024;
constexpr size_t kPDFScanBytes = 8 * 1024 * 1024;
constexpr int64 kMaxTextBytes = 16 * 1024 * 1024;
constexpr PMReal kMaxSize = 1e6;

// A regular file opened for reading, never waiting on it: anything else (a folder, a pipe,
// a device) does not open. Reads are bounded by its size when it was opened.
class InputFile {
public:
    explicit InputFile(const std::string& path)
    {
        // O_NONBLOCK keeps the open from waiting for a writer when the path is a pipe. The
        // descriptor may be valid for something that is no regular file; fSize then stays -1,
        // which is what IsOpen tests, and the destructor still closes it.
        fFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st;
        if (fFd >= 0 && ::fstat(fFd, &st) == 0 && S_ISREG(st.st_mode)) fSize = int64(st.st_size);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile()
    {
        if (fFd >= 0) ::close(fFd);
    }
    bool IsOpen() const { return fSize >= 0; }
    int64 Size() const { return fSize; }

private:
    friend std::string ReadBytes(const InputFile& in, int64 offset, size_t max);
    int fFd = -1;
    int64 fSize = -1;
};

// Up to max bytes from offset; fewer at the end of the file (the buffer is no larger than
// what the file holds there).
std::string ReadBytes(const InputFile& in, int64 offset, size_t max)
{
    std::string out;
    if (!in.IsOpen() || offset < 0 || in.fSize <= offset) return out;
    // The checks above make the difference positive, so the cast to an unsigned size cannot wrap.
    out.resize(std::min(max, size_t(in.fSize - offset)));
    size_t got = 0;
    while (got < out.size()) {
        // pread takes its own offset and leaves the file position alone, so callers can read
        // ranges in any order.
        const ssize_t n = ::pread(in.fFd, out.data() + got, out.size() - got, off_t(offset + int64(got)));
        if (n < 0 && errno == EINTR) continue;
        // An error, or a file that has shrunk since it was opened, ends the loop; the resize below
        // then keeps just the bytes that arrived.
        if (n <= 0) break;
        got += size_t(n);
    }
    out.resize(got);
    return out;
}

// The byte readers do not check bounds: the caller makes sure that the bytes from at on exist.
uint32 BE32(const std::string& s, size_t at)
{
    return uint32(uchar(s[at])) << 24 | uint32(uchar(s[at + 1])) << 16 | uint32(uchar(s[at + 2])) << 8 |
           uint32(uchar(s[at + 3]));
}
uint32 BE16(const std::string& s, size_t at) { return uint32(uchar(s[at])) << 8 | uint32(uchar(s[at + 1])); }
uint32 LE32(const std::string& s, size_t at)
{
    return uint32(uchar(s[at])) | uint32(uchar(s[at + 1])) << 8 | uint32(uchar(s[at + 2])) << 16 |
           uint32(uchar(s[at + 3])) << 24;
}

// Common last check of the formats. The outputs are written only on success, so a rejected size
// leaves the caller's values as they were.
bool Accept(PMReal w, PMReal h, PMReal* width, PMReal* height)
{
    if (!(std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0 && w <= kMaxSize && h <= kMaxSize)) return false;
    *width = w;
    *height = h;
    return true;
}

// count numbers after position at (blanks and an optional '[' skipped).
bool ParseNumbers(const std::string& s, size_t at, int count, PMReal* out)
{
    // at may equal the length of s, which gives an empty window and a failed parse, but must not
    // exceed it, since substr would throw.
    std::string window = s.substr(at, 256);  // bounded and NUL-terminated for strtod
    const char* p = window.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '[') ++p;
    for (int k = 0; k < count; ++k) {
        char* end = nullptr;
        out[k] = std::strtod(p, &end);
        if (end == p) return false;
        p = end;
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    }
    return true;
}

bool PNGSize(const std::string& head, PMReal* w, PMReal* h)
{
    // The first chunk follows the 8-byte signature: length at 8, type at 12, then width at 16 and
    // height at 20, so 24 bytes are needed.
    if (head.size() < 24 || head.compare(12, 4, "IHDR") != 0) return false;
    return Accept(BE32(head, 16), BE32(head, 20), w, h);
}

// Walks the marker segments from just after the start-of-image marker until a frame header gives
// the size. The segments are read from the file, not from the head, because large metadata may
// come before the frame.
bool JPEGSize(const InputFile& in, int64 length, PMReal* w, PMReal* h)
{
    int64 pos = 2;
    for (int guard = 0; guard < 100000 && pos + 4 <= length; ++guard) {
        // Nine bytes reach from the marker to the end of the width in a frame header.
        std::string seg = ReadBytes(in, pos, 9);
        if (seg.size() < 2 || uchar(seg[0]) != 0xFF) return false;
        uchar marker = uchar(seg[1]);
        if (marker == 0xFF) {  // fill byte
            pos += 1;
            continue;
        }
        // These markers stand alone, with no length field to skip by.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            pos += 2;
            continue;
        }
        // The image's end or the start of its scan data, with no frame header before it, leaves
        // the size unknown.
        if (marker == 0xD9 || marker == 0xDA || seg.size() < 4) return false;
        uint32 len = BE16(seg, 2);
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next one at 20. Refusing less than 2 keeps the walk on segment boundaries.
        if (len < 2) return false;
        // C4, C8 and CC lie in the range of the frame markers but do not start a frame.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // The height comes before the width in the frame header.
        if (frame) return seg.size() >= 9 && Accept(BE16(seg, 7), BE16(seg, 5), w, h);
        pos += 2 + int64(len);
    }
    return false;
}

bool PDFSize(const InputFile& in, PMReal* w, PMReal* h)
{
    std::string body = ReadBytes(in, 0, kPDFScanBytes);
    // Searches the raw bytes without parsing objects; the first box with a usable size wins,
    // whichever page it belongs to. A box inside a compressed stream is not found.
    for (size_t at = body.find("/MediaBox"); at != std::string::npos; at = body.find("/MediaBox", at + 1)) {
        PMReal b[4];
        size_t open = at + 9;
        while (open < body.size() && (body[open] == ' ' || body[open] == '\r' || body[open] == '\n')) ++open;
        if (open >= body.size() || body[open] != '[') continue;  // an indirect box
        // The corners may come in either order, hence the absolute values: [0 0 612 792] and [612
        // 792 0 0] both give 612 by 792.
        if (ParseNumbers(body, open, 4, b) && Accept(std::fabs(b[2] - b[0]), std::fabs(b[3] - b[1]), w, h))
            return true;
    }
    return false;
}

bool BoundingBoxIn(const std::string& text, PMReal* w, PMReal* h, bool* atEnd)
{
    static const char key[] = "%%BoundingBox:";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        size_t v = at + sizeof(key) - 1;
        // The comment defers the box to the end of the file. The search goes on, since in a short
        // file the real box may be in this same slice.
        if (text.compare(v, 8, " (atend)") == 0 || text.compare(v, 7, "(atend)") == 0) {
            *atEnd = true;
            continue;
        }
        PMReal b[4];
        if (ParseNumbers(text, v, 4, b) && Accept(b[2] - b[0], b[3] - b[1], w, h)) return true;
    }
    return false;
}

bool EPSSize(const InputFile& in, const std::string& head, int64 length, PMReal* w, PMReal* h)
{
    int64 start = 0, size = length;
    if (head.size() >= 12 && uchar(head[0]) == 0xC5 && uchar(head[1]) == 0xD0 && uchar(head[2]) == 0xD3 &&
        uchar(head[3]) == 0xC6) {  // binary header in front of the PostScript
        // The little-endian offset and length of the PostScript part. They are unsigned 32-bit
        // values held in int64, so their sum below cannot overflow.
        start = LE32(head, 4);
        size = LE32(head, 8);
        if (start >= length || size <= 0) return false;
        size = std::min(size, length - start);
    }
    bool atEnd = false;
    if (BoundingBoxIn(ReadBytes(in, start, size_t(std::min<int64>(size, kHeadBytes))), w, h, &atEnd)) return true;
    if (!atEnd) return false;
    // The last 64 KiB of the PostScript, but nothing before its start: start 30 and size 200000
    // give 134494.
    int64 tail = std::max<int64>(start, start + size - int64(kHeadBytes));
    bool again = false;
    return BoundingBoxIn(ReadBytes(in, tail, size_t(start + size - tail)), w, h, &again);
}

bool ValidUTF8(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        uchar b = uchar(s[i]);
        // The lead byte gives the sequence length, 0 for a byte that cannot lead. In Windows-1252
        // text an accented letter such as E9 looks like a three-byte lead and normally fails on
        // the bytes after it, which is how ReadTextFile tells the encodings apart.
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((uchar(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

// The format is chosen by the leading bytes, not by the file name.
bool ReadArtworkSize(const std::string& path, PMReal* width, PMReal* height)
{
    const InputFile in(path);
    const int64 length = in.Size();
    if (length <= 0) return false;
    std::string head = ReadBytes(in, 0, kHeadBytes);
    static const char png[] = "\x89PNG\r\n\x1a\n";
    if (head.size() >= 8 && std::memcmp(head.data(), png, 8) == 0) return PNGSize(head, width, height);
    if (head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF)
        return JPEGSize(in, length, width, height);
    if (head.rfind("%PDF-", 0) == 0) return PDFSize(in, width, height);
    if (head.rfind("%!PS", 0) == 0 || (head.size() >= 4 && uchar(head[0]) == 0xC5 && uchar(head[1]) == 0xD0))
        return EPSSize(in, head, length, width, height);
    return false;
}

bool ReadTextFile(const std::string& path, std::u16string* text)
{
    const InputFile in(path);
    const int64 length = in.Size();
    // A file that did not open has length -1. An empty one is accepted and gives empty text.
    if (length < 0 || length > kMaxTextBytes) return false;
    std::string bytes = ReadBytes(in, 0, size_t(length));
    // The byte order mark would otherwise decode to a character at the start of the story.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    std::u16string decoded =
        ValidUTF8(bytes) ? codepage::FromUTF8(bytes) : codepage::FromWindows1252(bytes);
    text->clear();
    for (size_t i = 0; i < decoded.size(); ++i) {
        char16_t c = decoded[i];
        // c still holds the CR when the LF is skipped, so the pair gives one character.
        if (c == u'\r' && i + 1 < decoded.size() && decoded[i + 1] == u'\n') ++i;
        text->push_back(c == u'\n' ? kTextChar_EndOfStory : c);
    }
    return true;
}

}  // namespace host::doc
