// The JSON-aware mutator of the fuzz targets, with libFuzzer's own mutation stood in for (it
// marks the input, so that a fallback shows).
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed);

namespace {
size_t gFallbacks = 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize)
{
    ++gFallbacks;
    if (maxSize > 0) data[0] = '#';
    return size ? size : (maxSize > 0 ? 1 : 0);
}

namespace {

using json = nlohmann::ordered_json;

std::string Mutate(const std::string& in, unsigned seed, size_t maxSize = 1 << 20)
{
    std::vector<uint8_t> buf(maxSize);
    std::memcpy(buf.data(), in.data(), in.size());
    const size_t n = LLVMFuzzerCustomMutator(buf.data(), in.size(), maxSize, seed);
    return std::string(reinterpret_cast<const char*>(buf.data()), n);
}

TEST(JsonMutator, ChangesJSONIntoJSONWithBoundaryValuesAndFallsBackOtherwise)
{
    const std::string input = R"({"pages":[{"width":612,"name":"A1","ads":[{"y":10},{"y":20}]}],"count":3})";
    std::set<std::string> seen;
    size_t parsed = 0;
    gFallbacks = 0;
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        const std::string out = Mutate(input, seed);
        seen.insert(out);
        if (!json::parse(out, nullptr, false).is_discarded()) ++parsed;
    }
    // Most mutations keep JSON; about one in four is libFuzzer's own.
    EXPECT_GT(parsed, 1200u);
    EXPECT_GT(gFallbacks, 300u);
    EXPECT_LT(gFallbacks, 700u);
    EXPECT_GT(seen.size(), 200u);
    // The boundary values and hostile texts are reached.
    auto reached = [&](const std::string& needle) {
        for (const std::string& s : seen)
            if (s.find(needle) != std::string::npos) return true;
        return false;
    };
    for (const char* v : {"2147483647", "4294967296", "1e+308", "-1e+308", "1e-308", "0.5", "10000001.0", "\"\"",
                          "\xF0\x9F\x98\x80", "null"})
        EXPECT_TRUE(reached(v)) << v;
    // A key written twice in one object.
    EXPECT_TRUE(reached(R"("width":612,"width":612)") || reached(R"("count":3,"count":3)") ||
                reached(R"("name":"A1","name":"A1")"));
    // A text that is not JSON, and a result beyond the room given, go to libFuzzer's mutation.
    gFallbacks = 0;
    EXPECT_EQ(Mutate("{not json", 7)[0], '#');
    EXPECT_EQ(gFallbacks, 1u);
    for (unsigned seed = 1; seed <= 50; ++seed) EXPECT_LE(Mutate(input, seed, input.size() + 8).size(), input.size() + 8);
}

}  // namespace
