// Script labels on placed ads and their info boxes, and the companion helper with and
// without the companion plug-in.
#include <bit>
#include <map>

#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ScriptLabels.h"
#include "core/doctools/WDXHelper.h"
#include "tests/core/CompanionStandIn.h"
#include "tests/host/DocTestSupport.h"

using namespace doctest;

namespace {

using Labels = std::map<std::string, std::string>;

PMString P(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// Asks for labels by index until GetNthLabel reports that there is none. An item without the label
// interface gives an empty map too, so an empty result does not tell the two apart.
Labels LabelsOf(const UIDRef& item)
{
    Labels out;
    InterfacePtr<IScriptLabels> labels = Get<IScriptLabels>(item);
    PMString key, value;
    for (int32 i = 0; labels && labels->GetNthLabel(i, &key, &value); ++i)
        out[key.GetUTF8String()] = value.GetUTF8String();
    return out;
}

// Gives each test a new document of two spreads, so that page indexes 0 and 1 lie on different
// spreads. The target layer is set here because CreateRectangleFrame is not told a layer.
class LabelTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(tk);
        ASSERT_EQ(tk->NewDocument(1, 12, PMRect(36, 36, 36, 36), PMRect(0, 0, 612, 792)), kSuccess);
        ASSERT_EQ(tk->AppendSpread(1, PMRect(0, 0, 612, 792), kFalse, -1), kSuccess);
        UIDRef layer;
        ASSERT_EQ(tk->GetDefaultLayer(&layer), kSuccess);
        tk->SetTargetLayer(layer);
    }
    // The default rectangle runs from left 10, top 20 to right 110, bottom 70, which makes it 100
    // wide and 50 high.
    UIDRef Frame(int32 page, PMRect r = PMRect(10, 20, 110, 70))
    {
        UIDRef frame;
        EXPECT_EQ(tk->CreateRectangleFrame(page, r, &frame), kSuccess);
        return frame;
    }
    UIDRef Page(int32 index)
    {
        UIDRef page;
        EXPECT_EQ(tk->GetPage(index, &page), kSuccess);
        return page;
    }
    Utils<ITarnDocUtils> tk;
};

TEST_F(LabelTest, AdFramesAndTheirInfoBoxes)
{
    struct Case {
        const char* name;
        bool16 doubleTruck, header, rule;
        Labels frame;
    };
    // Each case lists the complete set of labels. Whole maps are compared, so an extra key fails
    // as surely as a missing one: the double truck must have VTRDblTrkID and must not have VTRID.
    // Header and rule are expected as empty labels when they are off, not as absent ones.
    const std::vector<Case> cases = {
        {"plain ad", kFalse, kFalse, kFalse,
         {{"VTRName", "Ad 7"}, {"VTRPath", "/art/7.pdf"}, {"VTRAdNumber", "1007"}, {"VTRID", "X7"},
          {"VTRHeader", ""}, {"VTRRule", ""}}},
        {"double truck: its own ID key", kTrue, kFalse, kFalse,
         {{"VTRName", "Ad 7"}, {"VTRPath", "/art/7.pdf"}, {"VTRAdNumber", "1007"}, {"VTRDblTrkID", "X7"},
          {"VTRHeader", ""}, {"VTRRule", ""}}},
        {"header without rule", kFalse, kTrue, kFalse,
         {{"VTRName", "Ad 7"}, {"VTRPath", "/art/7.pdf"}, {"VTRAdNumber", "1007"}, {"VTRID", "X7"},
          {"VTRHeader", "HEADER"}, {"VTRRule", ""}}},
        {"rule", kFalse, kFalse, kTrue,
         {{"VTRName", "Ad 7"}, {"VTRPath", "/art/7.pdf"}, {"VTRAdNumber", "1007"}, {"VTRID", "X7"},
          {"VTRHeader", ""}, {"VTRRule", "RULE"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pair for each case, so labels from the case before cannot show up in the
        // comparison.
        UIDRef frame = Frame(0), infoBox = Frame(0, PMRect(10, 80, 110, 120));
        WriteAdScriptLabels(frame, P("Ad 7"), P("/art/7.pdf"), infoBox, P("X7"), P("1007"), c.doubleTruck, c.header,
                            c.rule);
        EXPECT_EQ(LabelsOf(frame), c.frame);
        // The info box carries VTRID for a double truck as well; the other key is for the ad
        // frame.
        EXPECT_EQ(LabelsOf(infoBox), (Labels{{"VTRID", "X7"}}));
    }
}

TEST_F(LabelTest, InvalidFramesGetNoLabels)
{
    UIDRef infoBox = Frame(0);
    // A real database with an invalid UID, which is a different case from the UIDRef() used below,
    // where there is no database either.
    UIDRef noUID(infoBox.GetDataBase(), kInvalidUID);
    WriteAdScriptLabels(noUID, P("A"), P(""), infoBox, P("7"), P("1"), kFalse, kFalse, kFalse);
    EXPECT_EQ(LabelsOf(infoBox), (Labels{{"VTRID", "7"}}));

    UIDRef frame = Frame(1);
    WriteAdScriptLabels(frame, P("A"), P(""), UIDRef(), P("7"), P("1"), kFalse, kFalse, kFalse);
    // The six are name, path, ad number, ID, header and rule. The path passed in is empty and
    // still counts as a label.
    EXPECT_EQ(LabelsOf(frame).size(), 6u);
    // Nothing can be labelled here, so the check is just that the call returns.
    WriteAdScriptLabels(UIDRef(), P("A"), P(""), UIDRef(), P("7"), P("1"), kFalse, kFalse, kFalse);
}

TEST_F(LabelTest, LabelListsAndSingleLabels)
{
    UIDRef frame = Frame(0);
    // The key k comes twice, with 1 and then 3. The list is applied in order, so the later value
    // stays.
    EXPECT_EQ(ApplyScriptLabels(frame, {{P("k"), P("1")}, {P("j"), P("2")}, {P("k"), P("3")}}), kSuccess);
    EXPECT_EQ(LabelsOf(frame), (Labels{{"j", "2"}, {"k", "3"}}));
    EXPECT_EQ(SetScriptLabel(frame, P("Folio"), P("Page <FOLIO>")), kSuccess);
    EXPECT_EQ(LabelsOf(frame).at("Folio"), "Page <FOLIO>");
    // Objects without labels, and no object at all.
    EXPECT_EQ(ApplyScriptLabels(Page(0), {{P("k"), P("1")}}), kFailure);
    EXPECT_EQ(SetScriptLabel(UIDRef(), P("k"), P("1")), kFailure);
    // The database is real, but the UID is meant to name no object in it.
    EXPECT_EQ(SetScriptLabel(UIDRef(frame.GetDataBase(), UID(999999)), P("k"), P("1")), kFailure);
    // Label changes are undoable.
    ASSERT_TRUE(host::Undo(frame.GetDataBase()));
    EXPECT_FALSE(Get<IScriptLabels>(frame)->HasLabel(P("Folio")));
}

// ---- the companion record and helper ----

void PutLE(std::vector<uint8>& b, size_t at, uint64 v, int bytes)
{
    for (int k = 0; k < bytes; ++k) b[at + size_t(k)] = uint8(v >> (8 * k));
}

TEST(WDXRecord, ByteLayout)
{
    // The expected bytes are built low byte first, so they match the record's memory on a
    // little-endian machine alone.
    static_assert(std::endian::native == std::endian::little, "the host platform is little-endian");
    WDXItemRecord r;
    r.mode = 2;
    r.left = 1.5;
    r.top = -16.0;
    r.right = 613.5;
    // 0.1 has no exact binary form, so a detour through float would change its bits and fail the
    // comparison.
    r.bottom = 0.1;
    r.flag = 1;
    // Starts as zeros, and the fields then fill bytes 0 to 1, 8 to 39 and 40 to 41. The gaps at 2
    // to 7 and 42 to 47 are compared as well, so the padding has to be zero, and the record has to
    // be 48 bytes long.
    std::vector<uint8> expected(48, 0);
    PutLE(expected, 0, 2, 2);
    PutLE(expected, 8, std::bit_cast<uint64>(1.5), 8);
    PutLE(expected, 16, std::bit_cast<uint64>(-16.0), 8);
    PutLE(expected, 24, std::bit_cast<uint64>(613.5), 8);
    PutLE(expected, 32, std::bit_cast<uint64>(0.1), 8);
    PutLE(expected, 40, 1, 2);
    EXPECT_EQ(companion::Bytes(r), expected);
}

TEST_F(LabelTest, BoundsOnThePasteboard)
{
    UIDRef frame = Frame(1, PMRect(10, 20, 110, 70));
    // Negative start values make an output that was never written stand out.
    PMReal x = -1, y = -1, w = -1, h = -1;
    ASSERT_EQ(GetItemBoundsOnPasteboard(frame, &x, &y, &w, &h), 1);
    PMRect expected = Get<IGeometry>(frame)->GetBoundingBox(Get<ITransform>(frame)->GetInnerToPasteboardMatrix());
    EXPECT_EQ(PMRect(x, y, x + w, y + h), expected);
    EXPECT_DOUBLE_EQ(w, 100);
    EXPECT_DOUBLE_EQ(h, 50);
    EXPECT_GT(y, 792);  // the second spread lies below the first
    // The record keeps edges where the function above gives a size, so its right edge must equal x
    // + w and its bottom y + h.
    WDXItemRecord r = MakeWDXItemRecord(frame, kWDXModeInfoBox, 1);
    EXPECT_EQ(PMRect(r.left, r.top, r.right, r.bottom), expected);
    EXPECT_EQ(r.mode, kWDXModeInfoBox);
    EXPECT_EQ(r.flag, 1);

    // Without geometry (the document itself) the outputs stay as they were.
    PMReal untouched = 42;
    // The same variable stands for all four outputs, so a write to any one of them would show in
    // the check that follows.
    EXPECT_EQ(GetItemBoundsOnPasteboard(tk->GetDocument(), &untouched, &untouched, &untouched, &untouched), 0);
    EXPECT_EQ(untouched, 42);
    EXPECT_EQ(GetItemBoundsOnPasteboard(UIDRef(), &untouched, &untouched, &untouched, &untouched), 0);
}

TEST_F(LabelTest, WithoutTheCompanionNothingHappens)
{
    UIDRef a = Frame(0), b = Frame(1);
    UIDList items(a);
    items.Append(b.GetUID());
    WDXHelper helper;
    EXPECT_EQ(helper.HasCompanionData(items), 0);
    EXPECT_EQ(helper.HasCompanionData(UIDList()), 0);
    std::vector<WDXItemRecord> records(3);
    // The return value counts the items in the list, not the records copied: two items give 2
    // although the vector ends up empty. The three records put in beforehand show that old
    // contents are cleared.
    EXPECT_EQ(helper.CopyRecords(items, &records), 2);
    EXPECT_TRUE(records.empty());
    CommandHistory::Clear();
    EXPECT_EQ(helper.Apply(items, MakeWDXItemRecord(a, 4, 1)), 1);
    EXPECT_EQ(helper.Apply(UIDList(), WDXItemRecord()), 1);
    // Zero commands run, so neither Apply call above scheduled anything; their result of 1 is the
    // sign that nothing was done.
    EXPECT_EQ(CmdUtils::ProcessScheduledCmds(), 0);
    EXPECT_TRUE(companion::RecordOf(a).empty());
    helper.DropItemsWithout(&items);
    EXPECT_TRUE(items.IsEmpty());
}

// Runs the label fixture with the companion installed around it. TearDown goes in reverse, so the
// base fixture is torn down while the companion is still there.
class CompanionTest : public LabelTest {
protected:
    void SetUp() override
    {
        companion::Install();  // before the items are made
        LabelTest::SetUp();
    }
    void TearDown() override
    {
        LabelTest::TearDown();
        companion::Remove();
    }
};

TEST_F(CompanionTest, RecordsGoToTheItemsThroughTheScheduledCommand)
{
    UIDRef a = Frame(0), b = Frame(1, PMRect(0, 0, 50, 50));
    UIDList both(a);
    both.Append(b.GetUID());
    WDXHelper helper;
    EXPECT_EQ(helper.HasCompanionData(both), 1);
    EXPECT_EQ(helper.HasCompanionData(UIDList(Page(0))), 0);

    // Made from frame a but applied to both, so b ends up with the bounds of a and not its own.
    const WDXItemRecord record = MakeWDXItemRecord(a, 5, 0);
    CommandHistory::Clear();
    EXPECT_EQ(helper.Apply(both, record), kSuccess);
    EXPECT_TRUE(companion::RecordOf(a).empty()) << "scheduled, not yet run";
    // One command serves both items, so the count is 1 and the history holds a single record.
    EXPECT_EQ(CmdUtils::ProcessScheduledCmds(), 1);
    ASSERT_EQ(CommandHistory::Records().size(), 1u);
    EXPECT_EQ(CommandHistory::Records()[0].commandClass, plexa::kWDXApplyCmdBoss);
    EXPECT_EQ(companion::RecordOf(a), companion::Bytes(record));
    EXPECT_EQ(companion::RecordOf(b), companion::Bytes(record));

    // Items without the interface are skipped when copying and dropped from lists.
    UIDList mixed(a);
    // The list becomes frame a, page, frame b, document: the items to keep are mixed with ones
    // that lack the interface, so skipping and order are tested together.
    for (UID u : {Page(0).GetUID(), b.GetUID(), tk->GetDocument().GetUID()}) mixed.Append(u);
    std::vector<WDXItemRecord> records;
    // Four items looked at and two records copied. With the page skipped, b's record moves up to
    // index 1.
    EXPECT_EQ(helper.CopyRecords(mixed, &records), 4);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(companion::Bytes(records[1]), companion::Bytes(record));
    helper.DropItemsWithout(&mixed);
    ASSERT_EQ(mixed.Length(), 2);
    EXPECT_EQ(mixed.At(0), a.GetUID());
    EXPECT_EQ(mixed.At(1), b.GetUID());
}

}  // namespace
