/*
 * Splits text at CR or LF, wraps each paragraph by character count, and checks every line against
 * the height before adding it, stopping as overset at the first that fails.
 */
#include "host/document/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace host::doc {

TextLines LayOutText(const std::u16string& text, PMReal size, PMReal width, PMReal height)
{
    TextLines set;
    if (text.empty()) return set;
    const PMReal inner = std::max<PMReal>(width - 2 * kTextSidePadding, 0);
    // At least 1, so that each cut shortens the paragraph; width 100 at size 12 gives 96 / 6 = 16.
    const size_t perLine = std::max<size_t>(1, size_t(std::floor(inner / (size * 0.5))));
    // A line fits while its descenders stay above the frame's foot.
    auto fits = [&](size_t line) {
        return FirstBaseline(size) + PMReal(double(line)) * LineStep(size) + size * 0.2 <= height;
    };
    size_t start = 0;
    // With <=, text ending in a separator still yields a last empty line.
    while (start <= text.size() && !set.overset) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string paragraph = text.substr(start, end - start);
        start = end + 1;
        do {
            if (!fits(set.lines.size())) {
                set.overset = true;
                break;
            }
            if (paragraph.size() <= perLine) {
                set.lines.push_back(paragraph);
                paragraph.clear();
                break;
            }
            // Index perLine is included: at 5, "hello world" gives "hello", then "world".
            size_t cut = paragraph.rfind(u' ', perLine);
            // A break at index 0 would add an empty line.
            const bool atSpace = cut != std::u16string::npos && cut > 0;
            if (!atSpace) cut = perLine;
            set.lines.push_back(paragraph.substr(0, cut));
            paragraph.erase(0, atSpace ? cut + 1 : cut);
        } while (!paragraph.empty());
        if (!paragraph.empty()) set.overset = true;
    }
    if (start <= text.size()) set.overset = true;
    return set;
}

}  // namespace host::doc
