// Info boxes of scripted KLV imports: the box's page, bounds and text, its layer, the
// nonprinting flag, grouping with the ad frame and the "VTRID" label.
#include <gtest/gtest.h>

#include "core/doctools/CInfoBox.h"
#include "tests/core/ScriptedImportFixture.h"

using namespace scriptedimport;

namespace {

using InfoBoxTest = ScriptedImportTest;

// The default ad rectangle (52, 64, 178, 164) less (16, 28): 126 x 100 pt.
const PMRect kAdRect(36, 36, 162, 136);
const uint32 kName = FourCC("pnam"), kComment = FourCC("pCom"), kID = FourCC("ID  ");

// Expected texts and layer names are looked up by their keys, so the tests hold whatever wording
// the string table has.
PMString Tr(const char* key)
{
    PMString s(key);
    s.Translate();
    return s;
}

// Sets up imports of one ad that gets a frame but no artwork, so the box settings for unlinked ads
// apply. BoxSet must be called before ImportAd, and a test changes the set between the two.
class InfoBoxImport : public InfoBoxTest {
protected:
    // A display set with info boxes for ads without artwork and the fields name, comment
    // (no data) and ID, all enabled.
    IKLVPrefSet* BoxSet()
    {
        IKLVPrefSet* set = UseSet(true);
        set->SetUseInfoboxLayer(kTrue);
        set->SetInfoBoxForUnlinked(kTrue);
        // Boxes for linked ads are off, so a box in these tests can only come from the unlinked
        // setting.
        set->SetInfoBoxForLinked(kFalse);
        // Without labels and with all fields on one line, the box text is just the values with
        // separators between them.
        set->SetShowFieldLabels(kFalse);
        set->SetOneFieldPerLine(kFalse);
        // The default fields go first, so that the text has exactly the three fields below, in the
        // order they are added.
        set->ClearFields();
        set->AddField(int32(kName), PMString("Name", PMString::kDontTranslateDuringCall));
        set->AddField(int32(kComment), PMString("Comment", PMString::kDontTranslateDuringCall));
        set->AddField(int32(kID), PMString("ID", PMString::kDontTranslateDuringCall));
        for (uint32 code : {kName, kComment, kID}) set->SetFieldEnabled(int32(code), kTrue);
        return set;
    }
    // Imports ad 7 on page 2 with an artwork path that does not exist; the ad frame and the box.
    std::vector<Frame> ImportAd(klvfix::AdRecord ad = Ad(7, 2))
    {
        // The path has to be there but lead nowhere: an ad with no path at all gets no frame, as a
        // later test shows.
        ad.ad.fileName = "/no/such/art.png";
        EXPECT_EQ(Import(FourPages({ad}).Build()), 0);
        return Frames();
    }
    // Gives the first text frame, or null if there is none. The pointer leads into the caller's
    // vector, which must therefore outlive it.
    static const Frame* Box(const std::vector<Frame>& frames)
    {
        for (const Frame& f : frames)
            if (f.isText) return &f;
        return nullptr;
    }
    std::u16string Text(const Frame& box)
    {
        return StoryText(UIDRef(doc.GetDataBase(), Get<IPageItem>(box.ref)->GetStoryUID()));
    }
};

TEST_F(InfoBoxImport, BoxOverTheAdWithItsFields)
{
    BoxSet()->SetInfoBoxFlagUnlinked(kTrue);
    std::vector<Frame> frames = ImportAd();
    ASSERT_EQ(frames.size(), 2u);
    const Frame* box = Box(frames);
    ASSERT_TRUE(box);
    // Pages are counted from 0 here, so the ad's page 2 is 1.
    EXPECT_EQ(box->page, 1);
    EXPECT_EQ(box->bounds, PMRect(46, 46, 152, 66));  // 106 x 20 at (x0 + 10, y0 + 10)
    EXPECT_EQ(box->layer, Tr("0x15a300kImportInfoboxLayerName").GetUTF8String());
    EXPECT_NE(box->layer, "Ads");
    EXPECT_EQ(Label(box->ref, "VTRID"), "7");
    EXPECT_TRUE(Get<IGraphicAttributes>(box->ref)->IsNonprinting());
    EXPECT_TRUE(Get<IPageItem>(box->ref)->GetTextFrameOption());
    const PMString s = Tr("0x15a300ITEM_SEPARATOR");
    // The comment field is enabled but has no data, so it shows the "no data" text between two
    // separators instead of being dropped.
    const PMString expected = PMString("Ad 7") + s + Tr("0x44400NO DATA") + s + PMString("7");
    EXPECT_EQ(Text(*box), expected.GetUTF16() + u"\r");
    // Not grouped: the box lies on its layer.
    EXPECT_FALSE(Get<IPageItem>(UIDRef(doc.GetDataBase(), box->parent)));
}

TEST_F(InfoBoxImport, PrintingUnlessTheFlagIsSet)
{
    // Leaves the nonprinting flag as the set has it, in contrast to the test above, which switches
    // it on.
    BoxSet();
    const Frame* box = nullptr;
    std::vector<Frame> frames = ImportAd();
    box = Box(frames);
    ASSERT_TRUE(box);
    EXPECT_FALSE(Get<IGraphicAttributes>(box->ref)->IsNonprinting());
}

TEST_F(InfoBoxImport, OneFieldPerLineWithoutSeparators)
{
    IKLVPrefSet* set = BoxSet();
    set->SetOneFieldPerLine(kTrue);
    set->SetFieldEnabled(int32(kComment), kFalse);
    std::vector<Frame> frames = ImportAd();
    const Frame* box = Box(frames);
    ASSERT_TRUE(box);
    // Each value ends with its own line break, the last one too, and the story's closing return
    // follows. The disabled comment field leaves no line and no "no data" text.
    EXPECT_EQ(Text(*box), u"Ad 7\n7\n\r");
}

// -1 means that the direction is not chosen. The ad spans 36 to 162 by 36 to 136, and the box
// keeps 10 pt from its edges. A horizontal strip is a fifth of the height, 20 pt: at the bottom
// 106 to 126, in the middle 76 to 96. A vertical strip is a fifth of the width, 25.2 cut to 25 pt:
// on the right 127 to 152, centred on 99 from 86.5 to 111.5. A chosen vertical alignment wins over
// the horizontal one.
TEST_F(InfoBoxImport, AlignmentsFromTheDisplaySet)
{
    struct Case {
        const char* what;
        int16 v, hz;
        PMRect bounds;
    };
    const Case cases[] = {
        {"bottom", 2, -1, PMRect(46, 106, 152, 126)},
        {"middle", 1, -1, PMRect(46, 76, 152, 96)},
        {"top, horizontal ignored", 0, 2, PMRect(46, 46, 152, 66)},
        {"vertical strip, centred", -1, 1, PMRect(86.5, 46, 111.5, 126)},
        {"vertical strip, right", -1, 2, PMRect(127, 46, 152, 126)},
        {"vertical strip, left", -1, 0, PMRect(46, 46, 71, 126)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IKLVPrefSet* set = BoxSet();
        set->SetInfoBoxVertAlign(c.v);
        set->SetInfoBoxHorzAlign(c.hz);
        std::vector<Frame> frames = ImportAd();
        const Frame* box = Box(frames);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->bounds, c.bounds);
        // Each case starts without open documents, so its import and frames do not mix with those
        // of the case before.
        host::CloseAllDocuments();
    }
}

TEST_F(InfoBoxImport, GroupedWithTheAdFrame)
{
    struct Case {
        const char* what;
        bool ownLayers;  // the ad and the box each on the set's layer
    };
    const Case cases[] = {{"both on the default layer", false}, {"ad and box on their layers", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IKLVPrefSet* set = BoxSet();
        set->SetGroupInfoBox(kTrue);
        set->SetUseAdLayer(c.ownLayers ? kTrue : kFalse);
        set->SetUseInfoboxLayer(c.ownLayers ? kTrue : kFalse);
        std::vector<Frame> frames = ImportAd();
        ASSERT_EQ(frames.size(), 2u);
        const Frame* box = Box(frames);
        ASSERT_TRUE(box);
        // The order of the two frames is not relied on; the one that is not text is the ad's.
        const Frame& ad = frames[0].isText ? frames[1] : frames[0];
        EXPECT_EQ(ad.bounds, kAdRect);
        EXPECT_EQ(box->parent, ad.parent);
        EXPECT_EQ(Get<IPageItem>(UIDRef(doc.GetDataBase(), box->parent))->GetKind(), kGroupItem);
        // The group lies on the topmost of the two layers: the last of them in the list.
        InterfacePtr<ILayerList> layers = Get<ILayerList>(doc);
        std::string topmost;
        // The last match wins, which gives the topmost layer. With both items on the default layer
        // every name is accepted, so the result is the last layer in the list.
        for (int32 l = 0; l < layers->GetLayerCount(); ++l) {
            const std::string name =
                Get<IDocumentLayer>(UIDRef(doc.GetDataBase(), layers->GetNthLayerUID(l)))->GetName().GetUTF8String();
            if (!c.ownLayers || name == "Ads" || name == Tr("0x15a300kImportInfoboxLayerName").GetUTF8String())
                topmost = name;
        }
        EXPECT_EQ(box->layer, topmost);
        EXPECT_EQ(ad.layer, topmost);
        EXPECT_EQ(Label(box->ref, "VTRID"), "7");
        // Grouping must not cost either item its label, by which ad and box are matched.
        EXPECT_EQ(Label(ad.ref, "VTRID"), "7");
        host::CloseAllDocuments();
    }
}

TEST_F(InfoBoxImport, AnAdWithoutAFrameKeepsItsBoxAlone)
{
    // Ad 7 has no artwork path (a box, no frame); ad 8 on the same page names a missing file.
    IKLVPrefSet* set = BoxSet();
    set->SetGroupInfoBox(kTrue);
    klvfix::AdRecord second = Ad(8, 2);
    second.ad.fileName = "/no/such/art.png";
    ASSERT_EQ(Import(FourPages({Ad(7, 2), second}).Build()), 0);
    std::vector<Frame> frames = Frames();
    ASSERT_EQ(frames.size(), 3u);
    const Frame *alone = nullptr, *box = nullptr, *ad = nullptr;
    // Sorts the three frames: text labelled "7" is the lone box, other text is the box of ad 8,
    // and the frame without text is ad 8's.
    for (const Frame& f : frames)
        (f.isText ? (Label(f.ref, "VTRID") == "7" ? alone : box) : ad) = &f;
    ASSERT_TRUE(alone && box && ad);
    // The parent is no page item, so the box lies directly on its layer.
    EXPECT_FALSE(Get<IPageItem>(UIDRef(doc.GetDataBase(), alone->parent))) << "no group of one item";
    // The next ad's frame is made, labelled and grouped with its own box.
    EXPECT_EQ(ad->bounds, kAdRect);
    EXPECT_EQ(Label(ad->ref, "VTRID"), "8");
    EXPECT_EQ(box->parent, ad->parent);
    InterfacePtr<IHierarchy> group = Get<IHierarchy>(UIDRef(doc.GetDataBase(), ad->parent));
    ASSERT_TRUE(group);
    // Exactly two children: the box left over from ad 7 must not slip into this group.
    EXPECT_EQ(group->GetChildCount(), 2);
}

TEST_F(InfoBoxImport, NoBoxWhenTooSmallOrNotAsked)
{
    {
        SCOPED_TRACE("20 pt high: a 4 pt box");
        BoxSet();
        klvfix::AdRecord ad = Ad(7, 2);
        // A fifth of 20 pt gives a box 4 pt high, which is still made.
        ad.ad.bottom = ad.ad.top + 20;
        std::vector<Frame> frames = ImportAd(ad);
        const Frame* box = Box(frames);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->bounds.Height(), 4);
        host::CloseAllDocuments();
    }
    {
        SCOPED_TRACE("5 pt high: none");
        BoxSet();
        klvfix::AdRecord ad = Ad(7, 2);
        // A fifth of 5 pt would be 1 pt, too low for a box. The ad's frame is imported all the
        // same.
        ad.ad.bottom = ad.ad.top + 5;
        std::vector<Frame> frames = ImportAd(ad);
        EXPECT_EQ(frames.size(), 1u);
        EXPECT_FALSE(Box(frames));
        host::CloseAllDocuments();
    }
    {
        SCOPED_TRACE("not asked for ads without artwork");
        BoxSet()->SetInfoBoxForUnlinked(kFalse);
        std::vector<Frame> frames = ImportAd();
        EXPECT_EQ(frames.size(), 1u);
        EXPECT_FALSE(Box(frames));
        host::CloseAllDocuments();
    }
}

TEST_F(InfoBoxImport, MissingFillSwatchLeavesNoBox)
{
    // No swatch of this name is expected in the document. The box is then left out altogether, not
    // kept without a fill.
    BoxSet()->SetFillSwatch(PMString("No Such Swatch", PMString::kDontTranslateDuringCall));
    std::vector<Frame> frames = ImportAd();
    EXPECT_FALSE(Box(frames));
}

// The ad is 200 by 100 pt with its corner at (10, 20). A fifth gives a strip 20 pt high or 40 pt
// wide, 10 pt inside the edges: centred it runs from 90 to 130. With nothing chosen the strip lies
// at the top, as with vertical alignment 0.
TEST(InfoBoxGeometry, StripsForA200By100Ad)
{
    const PMPoint corners[2] = {PMPoint(10, 20), PMPoint(210, 120)};
    PMRect r;
    ASSERT_TRUE(CInfoBox::ComputeBounds(corners, -1, -1, r));
    EXPECT_EQ(r, PMRect(20, 30, 200, 50));
    ASSERT_TRUE(CInfoBox::ComputeBounds(corners, 2, -1, r));
    EXPECT_EQ(r, PMRect(20, 90, 200, 110));
    ASSERT_TRUE(CInfoBox::ComputeBounds(corners, -1, 1, r));
    EXPECT_EQ(r, PMRect(90, 30, 130, 110));
    ASSERT_TRUE(CInfoBox::ComputeBounds(corners, 0, 2, r));
    EXPECT_EQ(r, PMRect(20, 30, 200, 50));
    // The strip keeps its size of 180 by 20 pt, but the 10 pt offset is not added, so it starts at
    // (10, 20) itself.
    ASSERT_TRUE(CInfoBox::ComputeBounds(corners, 7, -1, r));
    EXPECT_EQ(r, PMRect(10, 20, 190, 40));  // an unknown alignment: the ad's corner
    const PMPoint low[2] = {PMPoint(0, 0), PMPoint(200, 5)};
    EXPECT_FALSE(CInfoBox::ComputeBounds(low, -1, -1, r));
}

// A box without a preference set must cope with null everywhere. The two text calls answer
// differently: building returns 1, filling returns 0.
TEST(InfoBoxGeometry, NothingWithoutASet)
{
    CInfoBox box(nullptr);
    EXPECT_FALSE(box.GetFrame().IsValid());
    EXPECT_EQ(box.BuildInfoText(nullptr), 1);
    EXPECT_EQ(box.FillInfoBoxText(nullptr), 0);
}

}  // namespace
