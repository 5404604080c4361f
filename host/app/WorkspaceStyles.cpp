/*
 * Keeps three process-wide lists of names and answers questions about them through the interfaces
 * added to the workspace boss. A lookup goes from a name to its position and from there to a UID,
 * with nothing stored per object, so every swatch or style object sees a name as soon as Add
 * appends it. Because a UID is only a position, names are appended and never reordered; Reset
 * alone shortens a list.
 */
#include "host/app/WorkspaceStyles.h"

#include <algorithm>

#include "host/document/IText.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace host {

namespace {

std::vector<PMString>& List(WorkspaceStyles::Kind kind)
{
    static std::vector<PMString> lists[3];
    static bool started = false;
    // The flag goes up before Reset runs, because Reset itself calls List three times; set
    // afterwards, the first call would recurse without end.
    if (!started) {
        started = true;
        WorkspaceStyles::Reset();
    }
    // The enumerator is the index, so a fourth Kind needs a larger array.
    return lists[int(kind)];
}

PMString Fixed(const char* text) { return PMString(text, PMString::kDontTranslateDuringCall); }

int32 IndexIn(const std::vector<PMString>& names, const PMString& name)
{
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int32(it - names.begin());
}

class WorkspaceSwatchList : public CPMUnknown<ISwatchList> {
public:
    using CPMUnknown<ISwatchList>::CPMUnknown;
    int32 GetSwatchCount() const override { return int32(Names().size()); }
    UID GetNthSwatchUID(int32 index) const override
    {
        // Zero is the invalid UID, hence the plus one: index 2 gives UID 3, while -1 from a failed
        // lookup gives kInvalidUID.
        return index >= 0 && index < GetSwatchCount() ? UID(uint32(index + 1)) : kInvalidUID;
    }
    int32 FindSwatchIndex(const PMString& name) const override { return IndexIn(Names(), name); }
    UID FindSwatchUID(const PMString& name) const override { return GetNthSwatchUID(FindSwatchIndex(name)); }
    UID GetNoneSwatchUID() const override { return FindSwatchUID(Fixed("[None]")); }
    UID GetPaperSwatchUID() const override { return FindSwatchUID(Fixed("Paper")); }
    UID GetBlackSwatchUID() const override { return FindSwatchUID(Fixed("Black")); }

private:
    static const std::vector<PMString>& Names() { return List(WorkspaceStyles::Kind::kSwatches); }
};

template <WorkspaceStyles::Kind K>
class WorkspaceStyleGroup : public CPMUnknown<IStyleGroupManager> {
public:
    using CPMUnknown<IStyleGroupManager>::CPMUnknown;
    // Holds while the root style stays first in its list.
    UID GetRootStyleUID() const override { return GetNthStyleUID(0); }
    int32 GetStyleCount() const override { return int32(List(K).size()); }
    UID GetNthStyleUID(int32 index) const override
    {
        return index >= 0 && index < GetStyleCount() ? UID(uint32(index + 1)) : kInvalidUID;
    }
    UID FindByName(const PMString& name) const override { return GetNthStyleUID(IndexIn(List(K), name)); }
};

}  // namespace

namespace WorkspaceStyles {

std::vector<PMString> Names(Kind kind) { return List(kind); }

void Add(Kind kind, const PMString& name)
{
    PMString fixed = name;
    fixed.SetTranslatable(kFalse);
    if (IndexIn(List(kind), fixed) < 0) List(kind).push_back(fixed);
}

void Reset()
{
    // Order decides the UIDs: [None] is 1, Paper 2 and Black 3. A name added as 4 is gone after
    // this, and GetNthSwatchUID(3) then answers kInvalidUID.
    List(Kind::kSwatches) = {Fixed("[None]"), Fixed("Paper"), Fixed("Black")};
    List(Kind::kParagraphStyles) = {Fixed("[No Paragraph Style]")};
    List(Kind::kObjectStyles) = {Fixed("[None]")};
}

}  // namespace WorkspaceStyles

void RegisterWorkspaceStyleClasses(IObjectModel* om)
{
    RegisterHostImplementation<WorkspaceSwatchList>(om, kWorkspaceSwatchListImpl);
    RegisterHostImplementation<WorkspaceStyleGroup<WorkspaceStyles::Kind::kParagraphStyles>>(om, kWorkspaceParaStylesImpl);
    RegisterHostImplementation<WorkspaceStyleGroup<WorkspaceStyles::Kind::kObjectStyles>>(om, kWorkspaceObjectStylesImpl);
    om->AddIn(kWorkspaceBoss,
              {{IID_ISWATCHLIST, kWorkspaceSwatchListImpl},
               {IID_IPARASTYLEGROUP, kWorkspaceParaStylesImpl},
               {IID_IOBJECTSTYLEGROUP, kWorkspaceObjectStylesImpl}},
              kHostPluginID);
}

}  // namespace host
