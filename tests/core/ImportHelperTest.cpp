// The import helper on KLV and classified files with custom fields, answered through the
// host's file chooser.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "core/facade/IImportHelper.h"
#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/app/Session.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/SDKFileOpenChooser.h"
#include "tests/core/KlvTestSupport.h"
#include "tests/fixtures/NrcWriter.h"

namespace {

using namespace klvtest;
namespace fs = std::filesystem;

// Every test starts with no queued chooser answers and a scratch folder that is deleted
// afterwards. A test writes a file there, queues it as the next chooser answer, lets the helper
// read it into a field set, and then looks at which fields were appended.
class ImportHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The answers are static, so one left over from an earlier test would be handed to the
        // first chooser of this one. TearDown clears them again for the same reason.
        host::FileChooserAnswers::Clear();
        // The process id keeps two runs at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("plexa-helper-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        host::FileChooserAnswers::Clear();
        fs::remove_all(dir);
    }

    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the path is returned. Writing a name again replaces the file, which the damaged-file
    // loop relies on.
    std::string Write(const std::string& name, const std::vector<uint8>& bytes)
    {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // Chooses the file in the next chooser and loads it into the set as a set of the kind.
    void Load(IKLVPrefSet* set, const std::string& path, const int16* kind)
    {
        // The answer has to be queued first, because the helper opens the chooser inside the call.
        // One load uses one answer.
        host::FileChooserAnswers::Push(IDFile(path));
        Utils<IImportHelper> helper;
        ASSERT_TRUE(helper);
        helper->LoadFieldsFromLayoutFile(set, kind);
    }

    // The fields after the first `from`, as "code=name".
    static std::vector<std::string> FieldsFrom(IKLVPrefSet* set, int32 from)
    {
        std::vector<std::string> out;
        for (int32 i = from; i < set->GetFieldCount(); ++i) {
            CKLVFieldInfo* f = set->GetFieldAt(i);
            std::string code(4, ' ');
            // The code is unpacked from its high byte down: b = 0 shifts by 24 and b = 3 by 0, so
            // 'xReg' comes out in reading order.
            for (int b = 0; b < 4; ++b) code[size_t(b)] = char(uint32(f->Code) >> (8 * (3 - b)));
            // An enabled field gets a trailing "+". Expected values without it therefore also
            // check that the added fields arrive disabled.
            out.push_back(code + "=" + f->Name.GetUTF8String() + (f->Enabled ? "+" : ""));
        }
        return out;
    }

    fs::path dir;
};

InterfacePtr<IKLVPrefSet> DisplaySet()
{
    InterfacePtr<IKLVPrefSet> set(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss));
    set->AddDefaultDisplayFields();
    return set;
}

Bytes KlvWithColumns(int16_t version)
{
    Builder b;
    b.version = version;
    b.editObjLists = {{kListCols,
                       "Columns",
                       {{int32_t(Code("pnam")), 0, "Name"},
                        {int32_t(Code("xReg")), 0, "Region"},
                        {int32_t(Code("xCus")), 0, "Customer"},
                        {int32_t(Code("pCF4")), 0, "Client"}}}};
    return b.Build();
}

TEST_F(ImportHelperTest, KLVColumnsOfCustomCodesAreAddedOnce)
{
    InterfacePtr<IKLVPrefSet> set = DisplaySet();
    // New fields go at the end of the set, so the old count doubles as the index of the first
    // added one.
    const int32 before = set->GetFieldCount();
    const std::string path = Write("custom.klv", KlvWithColumns(87));
    const int16 displayKind = 2;
    Load(set, path, &displayKind);
    // 'pnam' is built in; 'pCF4' is a field of the set already. "Customer" is the name of the
    // set's 'pCF4' field: its new code adds nothing, and that field keeps its code.
    EXPECT_EQ(FieldsFrom(set, before), (std::vector<std::string>{"xReg=Region"}));
    PMString customer("Customer", PMString::kDontTranslateDuringCall);
    EXPECT_EQ(set->GetFieldIndexByName(customer), set->GetFieldIndexByCode(int32(Code("pCF4"))));
    EXPECT_EQ(set->GetFieldIndexByCode(int32(Code("xCus"))), -1);
    // A name taken from a file is plain text and must not be looked up as a string key.
    EXPECT_FALSE(set->FindFieldByName(PMString("Region", PMString::kDontTranslateDuringCall))->Name.GetTranslatable());

    // The second load passes no kind and finds 'xReg' already in the set, so the count stays one
    // above the start.
    Load(set, path, nullptr);
    EXPECT_EQ(set->GetFieldCount(), before + 1);

    auto shown = host::FileChooserAnswers::ShownChoosers();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].filterCount, 1);
    EXPECT_FALSE(shown[0].allFiles);
}

TEST_F(ImportHelperTest, NothingIsAddedWithoutAFileOrColumns)
{
    InterfacePtr<IKLVPrefSet> set = DisplaySet();
    const int32 before = set->GetFieldCount();
    Utils<IImportHelper> helper;
    // Load always queues a file, so the cancelled chooser is set up by hand.
    host::FileChooserAnswers::PushCancel();
    helper->LoadFieldsFromLayoutFile(set, nullptr);
    Load(set, (dir / "missing.klv").string(), nullptr);
    Load(set, Write("old.klv", KlvWithColumns(63)), nullptr);  // before version 64: no lists
    EXPECT_EQ(set->GetFieldCount(), before);
    // Three choosers prove that each call got as far as asking. The unchanged count is thus not
    // the result of an early return.
    EXPECT_EQ(host::FileChooserAnswers::ShownChoosers().size(), 3u);
}

// Chunk 0 is filler and chunk 1 holds the three descriptor arrays. The damage cases address
// chunks[1] and arrays[0] to arrays[2] by index, so a change of order here changes what they
// damage.
nrcfix::File NrcWithDescriptors()
{
    using nrcfix::Descriptor;
    using nrcfix::DescriptorArray;
    nrcfix::File f;
    f.chunks.push_back(nrcfix::Chunk::Of(Code("xtra"), Bytes(40, 0x7F)));  // skipped by its length
    nrcfix::Chunk fields;
    fields.tag = nrcfix::kFiA;
    Descriptor longLabel = Descriptor::Of(std::string(31, 'L'), Code("xLng"), 1);
    // The label itself has 31 letters. The tests expect exactly those 31 back, so a reader that
    // trusted the 200 would fail them.
    longLabel.labelLength = 200;  // more than a descriptor holds
    fields.arrays = {
        DescriptorArray::Of(nrcfix::kDAd, {Descriptor::Of("Region", Code("xReg"), 1),
                                           Descriptor::Of("Hidden", Code("xHid"), 0),
                                           Descriptor::Of("Name", Code("pnam"), 1), longLabel}),
        DescriptorArray::Of(nrcfix::kLnR, {Descriptor::Of("Rule", Code("xRul"), 1)}),
        DescriptorArray::Of(nrcfix::kLAd, {Descriptor::Of("Region again", Code("xReg"), 3),
                                           Descriptor::Of("Section", Code("xSec"), 1)}),
    };
    f.chunks.push_back(fields);
    return f;
}

TEST_F(ImportHelperTest, ClassifiedDescriptorsGiveTheirInfoFields)
{
    InterfacePtr<IKLVPrefSet> set(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss));
    set->AddDefaultClassifiedFields();
    const int32 before = set->GetFieldCount();
    const std::string path = Write("custom.nrc", NrcWithDescriptors().Build());
    const int16 classifiedKind = 3;
    Load(set, path, &classifiedKind);
    // Three of the seven descriptors come through. 'xHid' has a 0 as its last value, 'pnam' adds
    // nothing, 'xRul' sits in the kLnR array, and the second 'xReg' repeats a code, so the first
    // name, "Region", stays.
    EXPECT_EQ(FieldsFrom(set, before),
              (std::vector<std::string>{"xReg=Region", "xLng=" + std::string(31, 'L'), "xSec=Section"}));
    // Another kind with the same file: all three codes are known by now, so nothing more is added.
    const int16 newClassified = 1;
    Load(set, path, &newClassified);
    EXPECT_EQ(set->GetFieldCount(), before + 3);
}

TEST_F(ImportHelperTest, DamagedChunkTablesEndCleanly)
{
    // The damage is done to the description before it is built, so a wrong count or length ends up
    // in front of otherwise intact data. The fields are those still expected: with arrays[2].count
    // too large, the first array's 'xReg' and 'xLng' stay and only 'xSec' of the third is lost.
    struct Case {
        const char* what;
        std::function<void(nrcfix::File&)> damage;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"chunk count beyond the file", [](nrcfix::File& f) { f.chunkCount = 0x7FFFFFFF; }, {}},
        {"chunk length beyond the file", [](nrcfix::File& f) { f.chunks[1].bodyLength = 0x7FFFFFF0; }, {}},
        {"array count beyond the body", [](nrcfix::File& f) { f.chunks[1].arrayCount = 0x40000000; }, {}},
        {"descriptor count beyond the body",
         [](nrcfix::File& f) { f.chunks[1].arrays[2].count = 0x7FFFFFFF; },
         {"xReg=Region", "xLng=" + std::string(31, 'L')}},
        {"negative descriptor count", [](nrcfix::File& f) { f.chunks[1].arrays[0].count = -1; }, {}},
        {"no issue record", [](nrcfix::File& f) { f.presence = 0; },
         {"xReg=Region", "xLng=" + std::string(31, 'L'), "xSec=Section"}},
        // Fewer arrays than the body holds: the rest of the body is skipped, and a later
        // descriptor chunk is read from its own start.
        {"short array count, then another chunk",
         [](nrcfix::File& f) {
             // With a count of 1 only the first array is read, so 'xSec' is missing. 'xHed' in the
             // added chunk is found only if the reader moves on by the body's length and not from
             // where it stopped reading.
             f.chunks[1].arrayCount = 1;
             nrcfix::Chunk more;
             more.tag = nrcfix::kFiA;
             more.arrays = {nrcfix::DescriptorArray::Of(nrcfix::kHdr, {nrcfix::Descriptor::Of("Heading", Code("xHed"), 1)})};
             f.chunks.push_back(more);
         },
         {"xReg=Region", "xLng=" + std::string(31, 'L'), "xHed=Heading"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nrcfix::File f = NrcWithDescriptors();
        c.damage(f);
        // The set starts with 'pnam' alone. The file's "Name" descriptor is then a repeat, and
        // whatever was added starts at index 1.
        InterfacePtr<IKLVPrefSet> set = PrefSetWithFields({{"Name", Code("pnam")}});
        Utils<IImportHelper> helper;
        // This entry point takes the file directly, so no chooser answer is queued.
        helper->ReadNRCFieldDefinitions(IDFile(Write("damaged.nrc", f.Build())), set);
        EXPECT_EQ(FieldsFrom(set, 1), c.fields);
    }
    // A file cut inside its descriptors.
    Bytes bytes = NrcWithDescriptors().Build();
    bytes.resize(NrcWithDescriptors().Build().size() / 2);
    InterfacePtr<IKLVPrefSet> set(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss));
    Utils<IImportHelper>()->ReadNRCFieldDefinitions(IDFile(Write("short.nrc", bytes)), set);
    // How many descriptors survive depends on where the halfway point falls, so only an upper
    // bound is checked.
    EXPECT_LE(set->GetFieldCount(), 2);
}

}  // namespace
