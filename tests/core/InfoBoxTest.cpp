// Info boxes of scripted KLV imports: the box's page, bounds and text, its layer, the
// nonprinting flag, grouping with the ad frame and the "VTRID" label.
#include <gtest/gtest.h>

#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/InfoBox.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/ImportService.h"
#include "host/app/ProgressBar.h"
#include "tests/core/KlvTestSupport.h"
#include "tests/host/DocTestSupport.h"

using namespace doctest;

namespace {

struct Frame {
    bool isText = false;
    UID parent = kInvalidUID;
    std::string layer;
    int32 page = -1;  // 0-based document page index
    PMRect bounds;    // in the page's coordinates
    bool hasContent = false;
    UIDRef ref;
};

class InfoBoxTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ResetScriptedImportProperties();
        ScriptedImport::SetShowDialog(kFalse);
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        prefs = InterfacePtr<IKLVImportPrefs>(ws, UseDefaultIID());
        ASSERT_TRUE(prefs);
        saved = InterfacePtr<IKLVImportPrefs>(
            CreateObject2<IKLVImportPrefs>(plexa::kKLVModifyPrefsCmdBoss, plexa::IID_IKLVIMPORTPREFS));
        saved->CopyFrom(prefs);
    }
    void TearDown() override
    {
        BaseProgressBar::SetPositionObserver({});
        prefs->CopyFrom(saved);
        ResetScriptedImportProperties();
        DocTest::TearDown();
    }
    // A display set in the workspace, made the display set.
    IKLVPrefSet* UseSet(bool adLayer)
    {
        const int32 index = prefs->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
        IKLVPrefSet* set = prefs->GetSet(index);
        set->SetUseAdLayer(adLayer ? kTrue : kFalse);
        prefs->SetDisplaySetIndex(index);
        return set;
    }
    int32 Import(std::vector<uint8> bytes)
    {
        IDFile file{std::string("/layouts/Issue 12.klv")};
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(std::move(bytes), &file));
        ScriptedImport::SetShowDialog(kFalse);  // an import resets the properties
        return ImportService::ImportFromStream(s, &doc);
    }
    static klvfix::Builder FourPages(std::vector<klvfix::AdRecord> records)
    {
        klvfix::Builder b;
        b.editions[0].pages.resize(4);
        for (int i = 0; i < 4; ++i) b.editions[0].pages[size_t(i)].folio = klvfix::FolioRecord::Of(std::to_string(i + 1));
        b.records = std::move(records);
        return b;
    }
    static klvfix::AdRecord Ad(int32 id, int16 page, uint32 tag = klvfix::kTagCAd)
    {
        klvfix::AdRecord r;
        r.tag = tag;
        r.ad.id = id;
        r.ad.name = "Ad " + std::to_string(id);
        r.ad.page = page;
        return r;
    }
    // Every ad frame of the import on every page, in page then layer order.
    std::vector<Frame> Frames()
    {
        std::vector<Frame> out;
        std::vector<UIDRef> pages = Pages(doc);
        InterfacePtr<ILayerList> layers = Get<ILayerList>(doc);
        std::vector<UID> seen;
        for (int32 p = 0; p < int32(pages.size()); ++p) {
            const PMRect page = Get<IGeometry>(pages[size_t(p)])
                                    ->GetBoundingBox(Get<ITransform>(pages[size_t(p)])->GetInnerToSpreadMatrix());
            for (int32 l = 0; l < layers->GetLayerCount(); ++l) {
                UIDRef layer(doc.GetDataBase(), layers->GetNthLayerUID(l));
                std::vector<UIDRef> items;
                Collect(PageLayer(pages[size_t(p)], layer), items);
                for (const UIDRef& item : items) {
                    const bool isText = Get<IPageItem>(item)->GetKind() == kTextFrameItem;
                    if (Label(item, isText ? "VTRID" : "VTRName").empty()) continue;  // a folio box
                    const PMMatrix toSpread = Get<ITransform>(item)->GetInnerToSpreadMatrix();
                    const PMRect path = Get<IGeometry>(item)->GetPathBoundingBox();
                    const PMPoint tl = toSpread.Apply(path.LeftTop()), br = toSpread.Apply(path.RightBottom());
                    PMRect b(tl.X(), tl.Y(), br.X(), br.Y());
                    if (b.Left() < page.Left() - 1e-6 || b.Left() >= page.Right()) continue;  // another page's
                    b.MoveRel(-page.Left(), -page.Top());
                    out.push_back({isText, Get<IHierarchy>(item)->GetParentUID(),
                                   Get<IDocumentLayer>(layer)->GetName().GetUTF8String(), p, b,
                                   Get<IPageItem>(item)->GetContentUID().IsValid(), item});
                }
            }
        }
        return out;
    }
    // The items under a spread layer, groups' members in place of the groups.
    void Collect(const UIDRef& parent, std::vector<UIDRef>& items)
    {
        InterfacePtr<IHierarchy> h = Get<IHierarchy>(parent);
        for (int32 i = 0; h && i < h->GetChildCount(); ++i) {
            UIDRef item(doc.GetDataBase(), h->GetChildUID(i));
            if (Get<IPageItem>(item) && Get<IPageItem>(item)->GetKind() == kGroupItem)
                Collect(item, items);
            else
                items.push_back(item);
        }
    }
    static std::string Label(const UIDRef& item, const char* key)
    {
        InterfacePtr<IScriptLabels> labels = Get<IScriptLabels>(item);
        return labels ? labels->GetLabel(PMString(key, PMString::kDontTranslateDuringCall)).GetUTF8String() : "";
    }
    std::string PNG(const std::string& name)
    {
        std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (uint32 v : {40u, 20u})
            for (int k = 3; k >= 0; --k) s.push_back(char((v >> (8 * k)) & 0xFF));
        std::string path = TempFolder("recordloop") + "/" + name;
        WriteFile(path, s + std::string("\x08\x02\0\0\0", 5));
        return path;
    }
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        klvfix::WriteFile(path, klvfix::Bytes(bytes.begin(), bytes.end()));
    }

    InterfacePtr<IKLVImportPrefs> prefs, saved;
    UIDRef doc;
};

// The default ad rectangle (52, 64, 178, 164) less (16, 28): 126 x 100 pt.
const PMRect kAdRect(36, 36, 162, 136);
const uint32 kName = FourCC("pnam"), kComment = FourCC("pCom"), kID = FourCC("ID  ");

PMString Tr(const char* key)
{
    PMString s(key);
    s.Translate();
    return s;
}

class InfoBoxImport : public InfoBoxTest {
protected:
    // A display set with info boxes for ads without artwork and the fields name, comment
    // (no data) and ID, all enabled.
    IKLVPrefSet* BoxSet()
    {
        IKLVPrefSet* set = UseSet(true);
        set->SetUseInfoboxLayer(kTrue);
        set->SetInfoBoxForUnlinked(kTrue);
        set->SetInfoBoxForLinked(kFalse);
        set->SetShowFieldLabels(kFalse);
        set->SetOneFieldPerLine(kFalse);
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
        ad.ad.fileName = "/no/such/art.png";
        EXPECT_EQ(Import(FourPages({ad}).Build()), 0);
        return Frames();
    }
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
    EXPECT_EQ(box->page, 1);
    EXPECT_EQ(box->bounds, PMRect(46, 46, 152, 66));  // 106 x 20 at (x0 + 10, y0 + 10)
    EXPECT_EQ(box->layer, Tr("0x15a300kImportInfoboxLayerName").GetUTF8String());
    EXPECT_NE(box->layer, "Ads");
    EXPECT_EQ(Label(box->ref, "VTRID"), "7");
    EXPECT_TRUE(Get<IGraphicAttributes>(box->ref)->IsNonprinting());
    const PMString s = Tr("0x15a300ITEM_SEPARATOR");
    const PMString expected = PMString("Ad 7") + s + Tr("0x44400NO DATA") + s + PMString("7");
    EXPECT_EQ(Text(*box), expected.GetUTF16() + u"\r");
    // Not grouped: the box lies on its layer.
    EXPECT_FALSE(Get<IPageItem>(UIDRef(doc.GetDataBase(), box->parent)));
}

TEST_F(InfoBoxImport, PrintingUnlessTheFlagIsSet)
{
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
    EXPECT_EQ(Text(*box), u"Ad 7\n7\n\r");
}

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
        host::CloseAllDocuments();
    }
}

TEST_F(InfoBoxImport, GroupedWithTheAdFrame)
{
    // The host groups items of one parent only: ad and box both on the default layer.
    IKLVPrefSet* set = BoxSet();
    set->SetGroupInfoBox(kTrue);
    set->SetUseAdLayer(kFalse);
    set->SetUseInfoboxLayer(kFalse);
    std::vector<Frame> frames = ImportAd();
    ASSERT_EQ(frames.size(), 2u);
    const Frame* box = Box(frames);
    ASSERT_TRUE(box);
    const Frame& ad = frames[0].isText ? frames[1] : frames[0];
    EXPECT_EQ(ad.bounds, kAdRect);
    EXPECT_EQ(box->parent, ad.parent);
    EXPECT_EQ(Get<IPageItem>(UIDRef(doc.GetDataBase(), box->parent))->GetKind(), kGroupItem);
    EXPECT_EQ(Label(box->ref, "VTRID"), "7");
    EXPECT_EQ(Label(ad.ref, "VTRID"), "7");
}

TEST_F(InfoBoxImport, NoBoxWhenTooSmallOrNotAsked)
{
    {
        SCOPED_TRACE("20 pt high: a 4 pt box");
        BoxSet();
        klvfix::AdRecord ad = Ad(7, 2);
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
    BoxSet()->SetFillSwatch(PMString("No Such Swatch", PMString::kDontTranslateDuringCall));
    std::vector<Frame> frames = ImportAd();
    EXPECT_FALSE(Box(frames));
}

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
    ASSERT_TRUE(CInfoBox::ComputeBounds(corners, 7, -1, r));
    EXPECT_EQ(r, PMRect(10, 20, 190, 40));  // an unknown alignment: the ad's corner
    const PMPoint low[2] = {PMPoint(0, 0), PMPoint(200, 5)};
    EXPECT_FALSE(CInfoBox::ComputeBounds(low, -1, -1, r));
}

TEST(InfoBoxGeometry, NothingWithoutASet)
{
    CInfoBox box(nullptr);
    EXPECT_FALSE(box.GetFrame().IsValid());
    EXPECT_EQ(box.BuildInfoText(nullptr), 1);
    EXPECT_EQ(box.FillInfoBoxText(nullptr), 0);
}

}  // namespace
