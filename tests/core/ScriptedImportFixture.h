/*
 * Drives a whole KLV import from bytes in memory and turns the resulting document into a flat list
 * that tests can compare. A test sets up preferences with UseSet, builds records with Ad and
 * FourPages, calls Import, which fills doc, and then calls Frames, which reads doc. The
 * preferences, the scripted properties and the facade outlive a test, so SetUp brings them to a
 * known state, and TearDown puts back the preferences and resets the properties.
 */
#pragma once

// Test fixture of scripted KLV imports: a workspace display set to import with, files from
// the fixture writer imported through the host, and the ad frames and info boxes of the result.

#include <filesystem>

#include <gtest/gtest.h>

#include "core/doctools/ITarnDocUtils.h"
#include "core/facade/IImportFacade.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/ImportService.h"
#include "host/app/ProgressBar.h"
#include "tests/core/KlvTestSupport.h"
#include "tests/host/DocTestSupport.h"

namespace scriptedimport {

using namespace doctest;

struct Frame {
    bool isText = false;
    // The direct parent in the hierarchy, so for an item inside a group this is the group.
    UID parent = kInvalidUID;
    std::string layer;
    int32 page = -1;  // 0-based document page index
    PMRect bounds;    // in the page's coordinates
    bool hasContent = false;
    UIDRef ref;
};

class ScriptedImportTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ResetScriptedImportProperties();
        // Has to follow the reset, which turns the dialog back on.
        ScriptedImport::SetShowDialog(kFalse);
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        prefs = InterfacePtr<IKLVImportPrefs>(ws, UseDefaultIID());
        ASSERT_TRUE(prefs);
        // A separate object with the same interface serves as the backup. prefs is the workspace's
        // own live object, so tests change it in place and TearDown copies the backup over it.
        saved = InterfacePtr<IKLVImportPrefs>(
            CreateObject2<IKLVImportPrefs>(plexa::kKLVModifyPrefsCmdBoss, plexa::IID_IKLVIMPORTPREFS));
        saved->CopyFrom(prefs);
        // The facade keeps its values between imports: the ones an import does not set start
        // as in a new session.
        Utils<IImportFacade> facade;
        const int32 zero = 0;
        const uint16 noPage = 0;
        facade->SetKLVInfoBoxOnAdLayer(0);
        facade->SetMasterIndex(&zero);
        facade->SetInsertPosition(&zero);
        facade->SetInsertPage(&noPage);
    }
    void TearDown() override
    {
        // An empty observer replaces whatever a test installed, so a later progress bar cannot
        // call into a test that has ended.
        BaseProgressBar::SetPositionObserver({});
        prefs->CopyFrom(saved);
        ResetScriptedImportProperties();
        DocTest::TearDown();
    }
    // A display set in the workspace, made the display set.
    IKLVPrefSet* UseSet(bool adLayer)
    {
        // The new set is reached by the index that AddNewPrefSet returns, and the same index then
        // makes it the display set. Callers adjust further settings through the returned pointer
        // before they import.
        const int32 index = prefs->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
        IKLVPrefSet* set = prefs->GetSet(index);
        set->SetUseAdLayer(adLayer ? kTrue : kFalse);
        prefs->SetDisplaySetIndex(index);
        return set;
    }
    int32 Import(std::vector<uint8> bytes)
    {
        // Just a name for the stream; the content comes from the bytes passed in.
        IDFile file{std::string("/layouts/Issue 12.klv")};
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(std::move(bytes), &file));
        ScriptedImport::SetShowDialog(kFalse);  // an import resets the properties
        return ImportService::ImportFromStream(s, &doc);
    }
    // Gives the first edition four pages with the folios 1 to 4, so the page at index 0 has folio
    // 1. Further settings can be changed on the returned builder.
    static klvfix::Builder FourPages(std::vector<klvfix::AdRecord> records)
    {
        klvfix::Builder b;
        b.editions[0].pages.resize(4);
        for (int i = 0; i < 4; ++i) b.editions[0].pages[size_t(i)].folio = klvfix::FolioRecord::Of(std::to_string(i + 1));
        b.records = std::move(records);
        return b;
    }
    // Ad(7, 2) gives an ad with ID 7, the name "Ad 7" and page 2; fields not set here keep the
    // record's defaults.
    static klvfix::AdRecord Ad(int32 id, int16 page, uint32 tag = klvfix::kTagCAd)
    {
        klvfix::AdRecord r;
        r.tag = tag;
        r.ad.id = id;
        r.ad.name = "Ad " + std::to_string(id);
        r.ad.page = page;
        return r;
    }
    // Every ad frame and info box of the import on every page, in page then layer order.
    std::vector<Frame> Frames()
    {
        std::vector<Frame> out;
        std::vector<UIDRef> pages = Pages(doc);
        InterfacePtr<ILayerList> layers = Get<ILayerList>(doc);
        std::vector<UID> seen;
        for (int32 p = 0; p < int32(pages.size()); ++p) {
            // The page box is taken in spread coordinates, the same space as the item boxes below,
            // so the two can be compared directly.
            const PMRect page = Get<IGeometry>(pages[size_t(p)])
                                    ->GetBoundingBox(Get<ITransform>(pages[size_t(p)])->GetInnerToSpreadMatrix());
            for (int32 l = 0; l < layers->GetLayerCount(); ++l) {
                UIDRef layer(doc.GetDataBase(), layers->GetNthLayerUID(l));
                std::vector<UIDRef> items;
                Collect(PageLayer(pages[size_t(p)], layer), items);
                for (const UIDRef& item : items) {
                    const bool isText = Get<IPageItem>(item)->GetKind() == kTextFrameItem;
                    // Text frames are known by their ID label and other items by their name label;
                    // one without its label is left out.
                    if (Label(item, isText ? "VTRID" : "VTRName").empty()) continue;  // a folio box
                    const PMMatrix toSpread = Get<ITransform>(item)->GetInnerToSpreadMatrix();
                    const PMRect path = Get<IGeometry>(item)->GetPathBoundingBox();
                    // Two opposite corners are enough as long as the item is not rotated or
                    // skewed.
                    const PMPoint tl = toSpread.Apply(path.LeftTop()), br = toSpread.Apply(path.RightBottom());
                    PMRect b(tl.X(), tl.Y(), br.X(), br.Y());
                    // The left edge decides the page. With pages at 0 to 612 and 612 to 1224, an
                    // item starting at 612 is passed over for the first and taken for the second.
                    // The small tolerance admits an edge that rounding put just left of the page.
                    if (b.Left() < page.Left() - 1e-6 || b.Left() >= page.Right()) continue;  // another page's
                    // From spread to page coordinates: a left edge of 650 on a page that starts at
                    // 612 becomes 38.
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
    // An item without the label interface reads as an empty string, which makes Frames skip it.
    static std::string Label(const UIDRef& item, const char* key)
    {
        InterfacePtr<IScriptLabels> labels = Get<IScriptLabels>(item);
        return labels ? labels->GetLabel(PMString(key, PMString::kDontTranslateDuringCall)).GetUTF8String() : "";
    }
    // Writes the start of a PNG file that states a size of 40 by 20 and ends before any pixel
    // data, so it suits code that reads the size and not the picture. The folders on the way are
    // made if needed.
    std::string PNG(const std::string& name)
    {
        // The length is given because the literal contains zero bytes, and without it the string
        // would end at the first one.
        std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // PNG stores its numbers high byte first, so 40 is written as 0, 0, 0, 40.
        for (uint32 v : {40u, 20u})
            for (int k = 3; k >= 0; --k) s.push_back(char((v >> (8 * k)) & 0xFF));
        std::string path = TempFolder("import") + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFile(path, s + std::string("\x08\x02\0\0\0", 5));
        return path;
    }
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        klvfix::WriteFile(path, klvfix::Bytes(bytes.begin(), bytes.end()));
    }

    InterfacePtr<IKLVImportPrefs> prefs, saved;
    // Filled by Import and read by Frames and Collect; a second import replaces it.
    UIDRef doc;
};

}  // namespace scriptedimport
