// Fonts: the font manager of a document workspace finds a font by name, and the document's
// font list keeps the fonts by name. The machine's fonts are the font files of the usual font
// folders; a name none of them matches is a missing font, kept like any other.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "host/document/DocModel.h"
#include "host/document/IFonts.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace host::doc {
namespace {

// Letters and digits, lower case: "DejaVu Sans" and "DejaVuSans.ttf" meet as "dejavusans".
std::string Key(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        if (std::isalnum(c)) out.push_back(char(std::tolower(c)));
    return out;
}

// The stems of the font files on this machine, as keys; read once.
const std::set<std::string>& MachineFonts()
{
    static const std::set<std::string> fonts = [] {
        std::set<std::string> out;
        std::vector<std::filesystem::path> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
        if (const char* home = std::getenv("HOME")) {
            dirs.push_back(std::filesystem::path(home) / ".fonts");
            dirs.push_back(std::filesystem::path(home) / ".local/share/fonts");
        }
        for (const auto& dir : dirs) {
            std::error_code ec;
            std::filesystem::recursive_directory_iterator it(dir, std::filesystem::directory_options::skip_permission_denied, ec), end;
            for (size_t n = 0; !ec && it != end && n < 100000; it.increment(ec), ++n) {
                std::string ext = it->path().extension().string();
                std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
                if (ext == ".ttf" || ext == ".otf" || ext == ".ttc" || ext == ".pfb")
                    out.insert(Key(it->path().stem().string()));
            }
        }
        return out;
    }();
    return fonts;
}

bool OnMachine(const PMString& name)
{
    const std::string key = Key(name.GetUTF8String());
    if (key.empty()) return false;
    const std::set<std::string>& fonts = MachineFonts();
    auto it = fonts.lower_bound(key);  // the file stem may add a style: "dejavusansbold"
    return it != fonts.end() && it->compare(0, key.size(), key) == 0;
}

// A font the manager found: its name only.
class SessionFont : public CPMUnknown<IPMFont> {
public:
    using CPMUnknown::CPMUnknown;
    void SetName(const PMString& name) { fName = name; }
    PMString GetFontName() const override { return fName; }
    bool16 IsMissing() const override { return !OnMachine(fName); }

private:
    PMString fName;
};

// A font of a document's font list.
class DocFont : public CPMUnknown<IPMFont> {
public:
    using CPMUnknown::CPMUnknown;
    PMString GetFontName() const override
    {
        UID uid;
        DocState* st = StateOf(this, &uid);
        const FontData* f = st ? st->fonts.Get(uid) : nullptr;
        return f ? f->name : PMString();
    }
    bool16 IsMissing() const override { return !OnMachine(GetFontName()); }
};

class FontMgr : public CPMUnknown<IFontMgr> {
public:
    using CPMUnknown::CPMUnknown;
    IPMFont* QueryFont(const PMString& name, int32, uint32, PMReal) const override
    {
        if (name.IsEmpty()) return nullptr;
        IPMFont* font = ::CreateObject2<IPMFont>(kSessionFontBoss);
        if (font) static_cast<SessionFont*>(font)->SetName(name);
        return font;
    }
};

class DocFontList : public CPMUnknown<IDocFontList> {
public:
    using CPMUnknown::CPMUnknown;
    UID AddFont(const IPMFont* font, int32) override
    {
        UID ws;
        DocState* st = StateOf(this, &ws);
        const DocumentData* d = st ? st->Doc() : nullptr;
        if (!d || d->workspace != ws || !font) return kInvalidUID;
        PMString name = font->GetFontName();
        if (name.IsEmpty()) return kInvalidUID;
        for (UID u : d->fonts)
            if (st->fonts.Get(u)->name == name) return u;
        name.SetTranslatable(kFalse);
        st->BeginCommandStep(PMString("Add Font", PMString::kDontTranslateDuringCall));
        UID uid = st->Add(st->fonts, kFontBoss, FontData{name});
        if (uid.IsValid()) st->EditDoc()->fonts.push_back(uid);
        st->EndCommandStep();
        return uid;
    }
    int32 GetFontCount() const override { return int32(List().size()); }
    UID GetNthFontUID(int32 i) const override
    {
        std::vector<UID> l = List();
        return i >= 0 && i < int32(l.size()) ? l[size_t(i)] : kInvalidUID;
    }

private:
    std::vector<UID> List() const
    {
        UID ws;
        DocState* st = StateOf(this, &ws);
        const DocumentData* d = st ? st->Doc() : nullptr;
        return d && d->workspace == ws ? d->fonts : std::vector<UID>();
    }
};

}  // namespace

void RegisterFontClasses(IObjectModel* om)
{
    RegisterHostImplementation<SessionFont>(om, kSessionFontImpl);
    RegisterHostImplementation<DocFont>(om, kFontImpl);
    RegisterHostImplementation<FontMgr>(om, kFontMgrImpl);
    RegisterHostImplementation<DocFontList>(om, kDocFontListImpl);
    om->RegisterClass({kSessionFontBoss, kInvalidClass, "kSessionFontBoss", kHostPluginID,
                       {{IID_IPMFONT, kSessionFontImpl}}, {}});
    om->RegisterClass({kFontBoss, kInvalidClass, "kFontBoss", kHostPluginID, {{IID_IPMFONT, kFontImpl}}, {}});
    om->AddIn(kDocWorkspaceBoss, {{IID_IFONTMGR, kFontMgrImpl}, {IID_IDOCFONTLIST, kDocFontListImpl}}, kHostPluginID);
}

}  // namespace host::doc
