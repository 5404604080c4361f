#pragma once

// Test fixture of JSON imports: an export from the builder written to a file and imported
// through the host, its import dialog answered by the test bridge (all pages, or the range a
// test gives), and the saved form of the resulting document to look at.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/doctools/CKLVFolioList.h"
#include "core/facade/IImportFacade.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "fixtures/LmrExportBuilder.h"
#include "host/app/ImportService.h"
#include "host/document/Documents.h"
#include "host/files/StreamUtil.h"
#include "tests/core/TestBridge.h"
#include "tests/host/DocTestSupport.h"

namespace lmrimport {

using json = nlohmann::json;

class LmrImportTest : public doctest::DocTest {
protected:
    void SetUp() override
    {
        testbridge::Install();
        DocTest::SetUp();
        ResetScriptedImportProperties();
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        prefs = InterfacePtr<IKLVImportPrefs>(ws, UseDefaultIID());
        ASSERT_TRUE(prefs);
        saved = InterfacePtr<IKLVImportPrefs>(
            CreateObject2<IKLVImportPrefs>(plexa::kKLVModifyPrefsCmdBoss, plexa::IID_IKLVIMPORTPREFS));
        saved->CopyFrom(prefs);
        Utils<IImportFacade> facade;
        const int32 zero = 0;
        const uint16 noPage = 0;
        facade->SetKLVInfoBoxOnAdLayer(0);
        facade->SetMasterIndex(&zero);
        facade->SetInsertPosition(&zero);
        facade->SetInsertPage(&noPage);
        facade->SetMatchPageNumbers(0);
        set = UseSet();
        folder = TempFolder("lmr");
        Range("");
    }
    void TearDown() override
    {
        prefs->CopyFrom(saved);
        ResetScriptedImportProperties();
        DocTest::TearDown();
        testbridge::Remove();
    }
    static testbridge::Script& bridge() { return testbridge::Current(); }

    // The workspace's display set: every import layer, info boxes on every ad, the page
    // labels, no prompts.
    IKLVPrefSet* UseSet()
    {
        const int32 index = prefs->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
        IKLVPrefSet* s = prefs->GetSet(index);
        s->SetName(PMString("Courier"));
        s->SetPlacePageLabels(kTrue);
        s->SetPageOption(kTrue);
        s->SetPromptMissingFiles(0);
        s->SetUseAdLayer(kTrue);
        s->SetUseEditorialLayer(kTrue);
        s->SetUseFolioLayer(kTrue);
        s->SetUseInfoboxLayer(kTrue);
        s->SetUseLabelsLayer(kTrue);
        s->SetInfoBoxForLinked(kTrue);
        s->SetInfoBoxForUnlinked(kTrue);
        prefs->SetDisplaySetIndex(index);
        return s;
    }
    // The dialog's page range ("" for all pages), and what else it sets.
    void Range(const std::string& text, std::function<void()> more = {})
    {
        bridge().fields = [text, more](ICKLVFileImporter* importer) {
            Utils<IImportFacade> facade;
            const int16 all = text.empty() ? 1 : 0;
            facade->SetAllPages(&all);
            if (!text.empty()) importer->SetPageRange(PMString(text.c_str(), PMString::kDontTranslateDuringCall));
            else {
                PMString first, last;
                CKLVFolioList* folios = importer->GetFolioList(1);
                if (folios && folios->GetCount() > 0) {
                    folios->GetText(1, first);
                    folios->GetText(folios->GetCount(), last);
                }
                first.Append(PMString("-", PMString::kDontTranslateDuringCall));
                first.Append(last);
                importer->SetPageRange(first);
            }
            if (more) more();
        };
    }
    int32 Import(const json& e, const std::string& name = "issue.klvx") { return ImportText(e.dump(), name); }
    int32 ImportText(const std::string& text, const std::string& name = "issue.klvx")
    {
        const std::string path = folder + "/" + name;
        doctest::WriteFile(path, text);
        IDFile file{path};
        InterfacePtr<IPMStream> s(StreamUtil::CreateFileStreamRead(file));
        doc = UIDRef();
        return ImportService::ImportFromStream(s, &doc);
    }
    // A small PNG file in the test's folder.
    std::string PNG(const std::string& name)
    {
        std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (uint32 v : {40u, 20u})
            for (int k = 3; k >= 0; --k) s.push_back(char((v >> (8 * k)) & 0xFF));
        const std::string path = folder + "/" + name;
        doctest::WriteFile(path, s + std::string("\x08\x02\0\0\0", 5));
        return path;
    }
    json Saved(const UIDRef& d) const { return json::parse(host::DocumentToJSON(d.GetDataBase())); }
    json Saved() const { return Saved(doc); }

    // Every item of the saved document, groups' members after their group, with the layer's
    // name ("layerName") and the group's id ("group", 0 outside groups).
    static std::vector<json> Items(const json& saved)
    {
        std::vector<json> out;
        std::function<void(const json&, int)> walk = [&](const json& items, int group) {
            for (json item : items) {
                item["group"] = group;
                const int layer = item.value("layer", -1);
                if (layer >= 0 && layer < int(saved["layers"].size())) item["layerName"] = saved["layers"][layer]["name"];
                const json children = item.value("children", json::array());
                item.erase("children");
                out.push_back(item);
                walk(children, item["id"].get<int>());
            }
        };
        for (const json& spread : saved["spreads"]) walk(spread["items"], 0);
        return out;
    }
    // The items with that label (key, value).
    static std::vector<json> Labelled(const json& saved, const std::string& key, const std::string& value)
    {
        std::vector<json> out;
        for (const json& item : Items(saved))
            if (item["labels"].value(key, std::string("\x01")) == value) out.push_back(item);
        return out;
    }
    static std::string Text(const json& item) { return item.contains("story") ? item["story"]["text"].get<std::string>() : ""; }

    InterfacePtr<IKLVImportPrefs> prefs, saved;
    IKLVPrefSet* set = nullptr;
    std::string folder;
    UIDRef doc;
};

}  // namespace lmrimport
