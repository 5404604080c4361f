// Writes the sample ads' artwork files: make_sample_artwork DIR
//
// Small EPS, PDF and PNG files, each a framed panel with the advertiser's name, in the
// proportions of the ad sizes they are mostly booked at. The files in samples/artwork/ were
// written by this program (build/bin/make_sample_artwork samples/artwork); run it again
// after changing the list.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Artwork {
    const char* file;
    const char* text;
    int width, height;  // points (PNG: pixels at 72 dpi)
};

// The ending of the file name picks the format in main: .eps and .pdf have their own writers, and
// any other ending is written as PNG. The sizes are used as they stand, so they have to leave room
// for the frame and the band.
const Artwork kArtwork[] = {
    {"harbor-savings-bank.eps", "Harbor Savings Bank", 258, 360},
    {"lindqvist-motors.pdf", "Lindqvist Motors", 172, 288},
    {"maple-street-bakery.png", "Maple Street Bakery", 86, 144},
    {"northside-hardware.eps", "Northside Hardware", 86, 288},
    {"riverbend-dental.png", "Riverbend Dental", 172, 144},
    {"blue-heron-travel.eps", "Blue Heron Travel", 258, 216},
    {"pinecrest-furniture.pdf", "Pinecrest Furniture", 756, 360},
    {"valley-florist.png", "Valley Florist", 172, 144},
    {"crescent-cinema.eps", "Crescent Cinema", 86, 216},
    {"fairview-garden-center.png", "Fairview Garden Center", 172, 216},
    {"metro-tire-auto.pdf", "Metro Tire & Auto", 172, 288},
    {"westbrook-mall.pdf", "Westbrook Mall", 756, 360},
    {"lakeshore-grocers.eps", "Lakeshore Grocers", 258, 360},
};

// PostScript string literal.
std::string PSString(const std::string& s)
{
    // Parentheses and backslashes get a backslash in front, since they would otherwise end or
    // change the literal: A (B) becomes (A \(B\)). PDF strings follow the same rule, so the PDF
    // writer uses this too.
    std::string out = "(";
    for (char c : s) {
        if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + ")";
}

// The drawing shared by EPS and PDF: a frame, a band and the name.
std::string EPS(const Artwork& a)
{
    // The frame's path is inset by 2 and its stroke is 4 wide, so its outer edge meets the
    // bounding box. At a width of 86 the path runs from 2 to 84 and the ink from 0 to 86.
    std::ostringstream o;
    o << "%!PS-Adobe-3.0 EPSF-3.0\n"
      << "%%BoundingBox: 0 0 " << a.width << ' ' << a.height << "\n"
      << "%%Title: " << a.text << "\n%%EndComments\n"
      << "4 setlinewidth 2 2 " << a.width - 4 << ' ' << a.height - 4 << " rectstroke\n"
      << "0.2 setgray 8 8 " << a.width - 16 << " 24 rectfill\n"
      << "/Helvetica-Bold findfont 11 scalefont setfont 0 setgray\n"
      << "10 " << a.height - 22 << " moveto " << PSString(a.text) << " show\n"
      << "showpage\n%%EOF\n";
    return o.str();
}

std::string PDF(const Artwork& a)
{
    std::ostringstream content;
    content << "4 w 2 2 " << a.width - 4 << ' ' << a.height - 4 << " re S\n"
            << "0.2 g 8 8 " << a.width - 16 << " 24 re f\n"
            << "0 g BT /F1 11 Tf 10 " << a.height - 22 << " Td " << PSString(a.text) << " Tj ET\n";
    // The drawing is finished before the objects are put together, because the stream's object has
    // to state its length in bytes.
    const std::string stream = content.str();
    // An object's number is its position in this list plus one, and the references inside the
    // texts rely on that: 4 0 R is the content stream and 5 0 R the font. Putting an object in
    // between means renumbering them.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(a.width) + " " + std::to_string(a.height) +
            "] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>",
    };
    std::string out = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t k = 0; k < objects.size(); ++k) {
        // The offset is taken before the object is written, so it points at the first digit of its
        // "1 0 obj" line, where the cross-reference table must lead.
        offsets.push_back(out.size());
        out += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    const size_t xref = out.size();
    // The table has one entry more than there are objects, because number 0 is the head of the
    // free list: five objects give "0 6".
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t off : offsets) {
        // A cross-reference entry must be exactly 20 bytes: ten digits, a space, five digits, a
        // space, the letter, a space and the line feed. The buffer holds that and the closing
        // zero.
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// Works out the CRC-32 that PNG uses, bit by bit and without a table. The bytes are read as
// unsigned, as a negative char would spread its sign over the upper bits.
uint32_t Crc32(const std::string& s)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial is
        // applied just when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

// Appends the number with its high byte first, as PNG and the zlib checksum need it: 258 becomes
// 00 00 01 02.
void BE32(std::string& s, uint32_t v)
{
    for (int k = 3; k >= 0; --k) s.push_back(char((v >> (8 * k)) & 0xFF));
}

// The length counts the data alone, while the checksum covers the type and the data. The type must
// have four characters, as exactly four are read from it.
void Chunk(std::string& png, const char* type, const std::string& data)
{
    BE32(png, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    BE32(png, Crc32(body));
}

// A black-and-white PNG (one bit per pixel): a frame and a band, in stored (uncompressed)
// deflate blocks, so that no compression library is needed.
std::string PNG(const Artwork& a)
{
    std::string raw;
    // Rows are padded to whole bytes: 86 pixels need (86 + 7) / 8 = 11 bytes, which leaves two
    // unused bits at the end.
    const int rowBytes = (a.width + 7) / 8;
    for (int y = 0; y < a.height; ++y) {
        raw.push_back(0);  // filter: none
        // A row starts all black, as a 0 bit is black in this format; the loop sets the bits of
        // the white pixels.
        std::string row(size_t(rowBytes), '\0');
        for (int x = 0; x < a.width; ++x) {
            const bool frame = x < 4 || y < 4 || x >= a.width - 4 || y >= a.height - 4;
            const bool band = y >= 8 && y < 32 && x >= 8 && x < a.width - 8;
            // The leftmost pixel is the highest bit of its byte: x = 10 falls in byte 1 with the
            // mask 0x80 >> 2, which is 0x20.
            if (!(frame || band)) row[size_t(x / 8)] = char(row[size_t(x / 8)] | (0x80 >> (x % 8)));  // white
        }
        raw += row;
    }
    // The two bytes of the zlib header, read as one number, have to be a multiple of 31: 0x7801 is
    // 30721, or 31 times 991.
    std::string z = "\x78\x01";
    // A stored block has a 16-bit length, so longer data is split at 65535 bytes. The second
    // condition lets the loop run once even for no data, since a stream needs a final block.
    for (size_t at = 0; at < raw.size() || at == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(char(last ? 1 : 0));
        // The length goes low byte first, followed by its complement as a check. An image of 172
        // by 216 has 23 bytes a row, 4968 in all or 0x1368, and so writes 68 13 97 EC.
        z.push_back(char(n & 0xFF));
        z.push_back(char(n >> 8));
        z.push_back(char(~n & 0xFF));
        z.push_back(char((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        at += n;
        if (last) break;
    }
    // The Adler-32 checksum is taken over the plain rows, not over the blocks with their headers,
    // and closes the zlib stream.
    uint32_t s1 = 1, s2 = 0;
    for (unsigned char b : raw) {
        s1 = (s1 + b) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    BE32(z, (s2 << 16) | s1);

    std::string ihdr;
    BE32(ihdr, uint32_t(a.width));
    BE32(ihdr, uint32_t(a.height));
    // The length is given because the bytes include zeros, at which a plain C string would end.
    ihdr += std::string("\x01\x00\x00\x00\x00", 5);  // 1-bit grey, no interlace
    // The zero byte separates the keyword from its text; it is added as a character so that it is
    // not taken for the end of a string.
    std::string text = std::string("Title") + '\0' + a.text;
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The format needs IHDR first and IEND last, with the image data in between.
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "tEXt", text);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}

bool EndsWith(const std::string& s, const std::string& end)
{
    // The length is compared first, since the subtraction would wrap round for a string shorter
    // than the ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_artwork DIR\n");
        return 64;
    }
    for (const Artwork& a : kArtwork) {
        const std::string path = std::string(argv[1]) + "/" + a.file;
        const std::string bytes = EndsWith(path, ".eps") ? EPS(a) : EndsWith(path, ".pdf") ? PDF(a) : PNG(a);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Flushing before the test brings out errors that would otherwise show up only when the
        // stream closes, such as a full disk. The first file that fails ends the run.
        out.flush();
        if (!out) {
            std::fprintf(stderr, "make_sample_artwork: %s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
