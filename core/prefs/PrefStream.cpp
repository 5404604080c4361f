/*
 * One routine both reads and writes a text, the stream's own direction choosing the branch, so the
 * two layouts stay side by side.
 */
#include "core/prefs/PrefStream.h"

#include <string>

namespace prefstream {

bool XferText(IPMStream* stream, PMString& text)
{
    int32 count = text.CharCount();
    stream->XferInt32(count);
    if (stream->IsReading()) {
        if (!Good(stream)) return false;
        // A unit takes two bytes, so a count of 5 needs 10 remaining. Doubling in 64 bits cannot
        // overflow, and testing before the allocation keeps a damaged count from asking for a huge
        // buffer.
        if (count < 0 || int64(count) * 2 > stream->Remaining()) {
            stream->SetStreamState(kStreamStateFailure);
            return false;
        }
        std::u16string units(size_t(count), u'\0');
        for (char16_t& u : units) {
            int16 v = 0;
            stream->XferInt16(v);
            u = char16_t(uint16(v));
        }
        text = PMString(std::move(units), PMString::kDontTranslateDuringCall);
    } else {
        for (char16_t u : text.GetUTF16()) {
            int16 v = int16(uint16(u));
            // The casts only relabel the 16 bits: a unit of 0xFFFD travels as -3 and is read back
            // as 0xFFFD.
            stream->XferInt16(v);
        }
    }
    return Good(stream);
}

}  // namespace prefstream
