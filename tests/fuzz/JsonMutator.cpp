// The mutator of the fuzz targets that read JSON (linked into those libFuzzer targets only).
// An input that parses as JSON has one of its values changed as a hostile writer would: a
// number becomes a boundary value (0, -1, 2^31 - 1, 2^32, +-1e308, 1e-308, a fraction, the
// host's limits and just beyond them), a text becomes empty, long or non-ASCII, an object
// loses a key, has a key written twice or a value of another kind, an array loses or repeats
// an element. Otherwise, and one time in four, libFuzzer's own mutations (with the target's
// dictionary) change the bytes as they are, so that text that is not JSON is reached too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using json = nlohmann::ordered_json;
using Random = std::minstd_rand;

size_t Pick(Random& r, size_t n) { return n ? size_t(r() % n) : 0; }

// Every value of the tree (the root first), at most a few thousand of them.
void Collect(json& j, std::vector<json*>& out, int depth = 0)
{
    if (out.size() >= 4096 || depth > 64) return;
    out.push_back(&j);
    if (j.is_object())
        for (auto& [k, v] : j.items()) Collect(v, out, depth + 1);
    else if (j.is_array())
        for (json& v : j) Collect(v, out, depth + 1);
}

json BoundaryNumber(Random& r, const json& now)
{
    static const json values[] = {
        0,      -1,         1,          2147483647, 2147483648u, -2147483648LL, 4294967295u, 4294967296LL,
        1e308,  -1e308,     1e-308,     0.5,        -0.25,       1.0 / 3,       1e7,         10000001.0,
        -1e7,   1e6,        1000001.0,  1e4,        10000.5,     1000,          1000.5,      9007199254740993LL,
        32767,  65536,      -32768,     1e300,      -1e300,      65535.99998};
    const size_t n = sizeof values / sizeof values[0];
    switch (r() % 4) {
    case 0:  // the value twice, negated, or a fraction of it
        if (now.is_number()) {
            const double d = now.get<double>();
            const double changed[] = {d * 2, -d, d / 3, d + 0.5};
            return changed[Pick(r, 4)];
        }
        [[fallthrough]];
    default: return values[Pick(r, n)];
    }
}

json HostileText(Random& r)
{
    switch (r() % 6) {
    case 0: return "";
    case 1: return std::string(size_t(1) << Pick(r, 17), 'A');  // up to 64 KiB
    case 2: return "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80 \xE2\x80\xAE";  // accents, CJK, emoji, a bidi mark
    case 3: return "1e200";
    case 4: return std::string("\x01\x7F\t\n\"\\", 6);
    default: return "0x7FFFFFFF";
    }
}

json OtherKind(Random& r, const json& now)
{
    switch (r() % 6) {
    case 0: return nullptr;
    case 1: return now.is_string() ? json(1e300) : json(now.dump());
    case 2: return json::array({now});
    case 3: return json::object({{"", now}});
    case 4: return !now.is_boolean();
    default: return now.is_number() ? json(HostileText(r)) : BoundaryNumber(r, now);
    }
}

// One change of the tree; the text afterwards in *text (a key written twice cannot be kept in
// the tree itself).
void Change(json& root, Random& r, std::string* text)
{
    std::vector<json*> nodes;
    Collect(root, nodes);
    json& j = *nodes[Pick(r, nodes.size())];
    if (j.is_number()) {
        j = r() % 8 == 0 ? OtherKind(r, j) : BoundaryNumber(r, j);
    } else if (j.is_string()) {
        j = r() % 8 == 0 ? OtherKind(r, j) : HostileText(r);
    } else if (j.is_object() && !j.empty()) {
        auto it = j.begin();
        std::advance(it, std::ptrdiff_t(Pick(r, j.size())));
        const std::string key = it.key();
        switch (r() % 3) {
        case 0: j.erase(key); break;
        case 1: j[key] = OtherKind(r, j[key]); break;
        default: {
            // The key twice: the value marked in the tree, written out twice in the text.
            const json value = j[key];
            static const std::string mark = "\x01plexa-duplicate-key\x01";
            j[key] = mark;
            std::string out = root.dump();
            const std::string markText = json(mark).dump();
            const size_t at = out.find(markText);
            if (at != std::string::npos)
                out.replace(at, markText.size(), value.dump() + "," + json(key).dump() + ":" + value.dump());
            *text = out;
            return;
        }
        }
    } else if (j.is_array() && !j.empty()) {
        const size_t k = Pick(r, j.size());
        if (r() % 2)
            j.erase(k);
        else
            j.insert(j.begin() + std::ptrdiff_t(k), j[k]);
    } else {
        j = OtherKind(r, j);
    }
    *text = root.dump();
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    Random r(seed);
    if (r() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    json root = json::parse(data, data + size, nullptr, false);
    if (root.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
    std::string text;
    Change(root, r, &text);
    if (text.empty() || text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}
