#pragma once

// Test support of classified imports: a classified set in the workspace, files from the
// classified writer with items of every kind, imported through the host's import service.

#include <string>
#include <vector>

#include "fixtures/NrcWriter.h"
#include "tests/core/ScriptedImportFixture.h"

namespace classifiedimport {

using namespace doctest;
using nrcfix::Field;
constexpr uint32_t Tag(const char (&s)[5]) { return nrcfix::FourCC(s); }

// One item of a kind on a page: its name, page and rectangle (points), a new ID and any other fields.
inline nrcfix::Item Item(int page, const std::string& name, double left, double top, double right, double bottom,
                         std::vector<Field> more = {})
{
    nrcfix::Item it;
    it.page = page;
    auto fix = [](double v) { return int32_t(v * 65536); };
    it.record.fields = {Field::Text(Tag("pnam"), name), Field::Short(Tag("iPag"), int16_t(page)),
                        Field::Rect(Tag("pRct"), fix(top), fix(left), fix(bottom), fix(right))};
    static int32_t nextID = 5000;
    it.record.fields.push_back(Field::Long(Tag("ID  "), ++nextID));
    for (Field& f : more) it.record.fields.push_back(std::move(f));
    return it;
}

// A file of `pages` named pages ("C1" ...) and the chunks of the given kinds with their items.
inline nrcfix::File Issue(int16_t pages, std::vector<std::pair<uint32_t, std::vector<nrcfix::Item>>> kinds,
                          bool withRules = true)
{
    nrcfix::File f;
    f.issue = nrcfix::IssueRecord(pages);
    nrcfix::Chunk pag = nrcfix::Chunk::Of(nrcfix::kPag);
    for (int16_t p = 1; p <= pages; ++p) pag.pages.push_back(nrcfix::Page(p, "C", std::to_string(p)));
    f.chunks.push_back(pag);
    bool rules = false;
    for (auto& [kind, items] : kinds) {
        nrcfix::Chunk c = nrcfix::Chunk::Of(kind);
        c.items = items;
        rules = rules || kind == nrcfix::kLnR;
        f.chunks.push_back(c);
    }
    if (withRules && !rules) f.chunks.push_back(nrcfix::Chunk::Of(nrcfix::kLnR));
    return f;
}

class ClassifiedImportTest : public scriptedimport::ScriptedImportTest {
protected:
    // A classified set in the workspace, made the current classified set.
    IKLVPrefSet* UseClassifiedSet(const char* name = "Classifieds")
    {
        const int32 index = prefs->AddNewPrefSet(IKLVImportPrefs::kClassifiedSet);
        IKLVPrefSet* set = prefs->GetSet(index);
        set->SetName(PMString(name, PMString::kDontTranslateDuringCall));
        prefs->SetClassifiedSetIndex(index);
        return set;
    }
    int32 ImportNRC(const nrcfix::File& file, const char* path = "/layouts/Classifieds.nrc")
    {
        IDFile id{std::string(path)};
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(file.Build(), &id));
        ScriptedImport::SetShowDialog(kFalse);
        return ImportService::ImportFromStream(s, &doc);
    }
    static std::string Story(const UIDRef& frame)
    {
        InterfacePtr<IPageItem> item = Get<IPageItem>(frame);
        if (!item || !item->GetStoryUID().IsValid()) return "";
        const std::u16string t = StoryText(UIDRef(frame.GetDataBase(), item->GetStoryUID()));
        return std::string(t.begin(), t.end());
    }
    // The item frames (not the info boxes) by name.
    std::vector<scriptedimport::Frame> Named(const std::string& name)
    {
        std::vector<scriptedimport::Frame> out;
        for (const auto& f : Frames())
            if (Label(f.ref, "VTRName") == name) out.push_back(f);
        return out;
    }
};

}  // namespace classifiedimport
