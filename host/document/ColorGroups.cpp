// Colour groups of a document, and the colour rendering objects swatches are made from.
#include <algorithm>

#include "host/document/DocModel.h"
#include "host/document/IColorGroups.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace host::doc {
namespace {

// Keeps the named colour groups of a document and supplies the value objects and factory behind
// colour rendering objects. The reading classes look their record up anew on each call, from the
// UID and database behind the interface, so they hold no document data. The changing methods check
// everything through const data first, and only then open an undo step and edit. A group lives in
// two places that must agree: a record in the state's colorGroups table and its UID in the
// document's ordered colorGroups list. Both AddSwatchToGroup and the list reader go by the
// document's list.
bool Contains(const std::vector<UID>& v, UID u) { return std::find(v.begin(), v.end(), u) != v.end(); }

// An index outside the list appends, and so does one equal to the size. With three entries, index
// 1 lands between the first and the second, while 3 or -1 goes to the end.
void InsertAt(std::vector<UID>& list, UID u, int32 index)
{
    if (index < 0 || index >= int32(list.size()))
        list.push_back(u);
    else
        list.insert(list.begin() + index, u);
}

// One named undo step around a change.
class Step {
public:
    // The step opens here and closes in the destructor, so each return after the declaration ends
    // it. It cannot be abandoned, so declare it after the last check that may refuse the change.
    Step(DocState& st, const char* name) : fSt(st)
    {
        fSt.BeginCommandStep(PMString(name, PMString::kDontTranslateDuringCall));
    }
    ~Step() { fSt.EndCommandStep(); }

private:
    DocState& fSt;
};

class ColorGroupList : public CPMUnknown<IColorGroupList> {
public:
    using CPMUnknown::CPMUnknown;
    // List() is empty for an object that is not the document's workspace, so the count is then 0.
    int32 GetGroupCount() const override { return int32(List().size()); }
    UID GetNthGroupUID(int32 i) const override
    {
        // One copy serves both the range test and the read.
        std::vector<UID> l = List();
        return i >= 0 && i < int32(l.size()) ? l[size_t(i)] : kInvalidUID;
    }
    UID FindGroupByName(const PMString& name) const override
    {
        // The state needs no null test: without one List() is empty and the loop body does not
        // run.
        DocState* st = StateOf(this, nullptr);
        for (UID u : List())
            if (const ColorGroupData* g = st->colorGroups.Get(u); g && g->name == name) return u;
        return kInvalidUID;
    }

private:
    std::vector<UID> List() const
    {
        UID uid;
        DocState* st = StateOf(this, &uid);
        const DocumentData* d = st ? st->Doc() : nullptr;
        // Only the workspace of the document itself has groups; another UID gets an empty list,
        // not an error.
        return d && d->workspace == uid ? d->colorGroups : std::vector<UID>();
    }
};

class ColorGroup : public CPMUnknown<IColorGroup> {
public:
    using CPMUnknown::CPMUnknown;
    PMString GetName() const override { return G() ? G()->name : PMString(); }
    std::vector<UID> GetSwatches() const override { return G() ? G()->swatches : std::vector<UID>(); }

private:
    // Null when the document or the record is gone, which the getters turn into an empty name or
    // list.
    const ColorGroupData* G() const
    {
        UID uid;
        DocState* st = StateOf(this, &uid);
        return st ? st->colorGroups.Get(uid) : nullptr;
    }
};

class ColorGroupUtils : public CPMUnknown<IColorGroupUtils> {
public:
    using CPMUnknown::CPMUnknown;
    // Gives kInvalidUID, with no undo step opened, for a wrong workspace, an empty name or a name
    // already taken.
    UID CreateColorGroup(const UIDRef& groupList, const PMString& name, int32 index) override
    {
        DocState* st = StateOf(groupList.GetDataBase());
        const DocumentData* d = st ? st->Doc() : nullptr;
        if (!d || d->workspace != groupList.GetUID() || name.IsEmpty()) return kInvalidUID;
        // Each UID in the document's list must have a record in the table, as the lookup is used
        // directly.
        for (UID u : d->colorGroups)
            if (st->colorGroups.Get(u)->name == name) return kInvalidUID;
        Step step(*st, "New Color Group");
        PMString kept = name;
        // The name is document data and not a key for translation.
        kept.SetTranslatable(kFalse);
        UID uid = st->Add(st->colorGroups, kColorGroupBoss, ColorGroupData{kept, {}});
        if (uid.IsValid()) InsertAt(st->EditDoc()->colorGroups, uid, index);
        return uid;
    }
    // A swatch that is already in the group counts as success: it keeps its place, whatever the
    // index, and no undo step appears.
    ErrorCode AddSwatchToGroup(UID swatch, const UIDRef& group, int32 index) override
    {
        DocState* st = StateOf(group.GetDataBase());
        const DocumentData* d = st ? st->Doc() : nullptr;
        // A record alone is not enough; the group must also be in the document's list.
        const ColorGroupData* g = d && Contains(d->colorGroups, group.GetUID()) ? st->colorGroups.Get(group.GetUID())
                                                                               : nullptr;
        if (!g || !Contains(d->swatches, swatch)) return kFailure;
        if (Contains(g->swatches, swatch)) return kSuccess;
        Step step(*st, "Add Swatch to Color Group");
        InsertAt(st->Edit(st->colorGroups, group.GetUID())->swatches, swatch, index);
        return kSuccess;
    }
};

// ---- colour rendering objects ----

class ColorData : public CPMUnknown<IColorData> {
public:
    using CPMUnknown::CPMUnknown;
    void SetColorData(SwatchSpace space, const std::vector<PMReal>& components) override
    {
        fSpace = space;
        fComponents = components;
    }
    SwatchSpace GetColorSpace() const override { return fSpace; }
    std::vector<PMReal> GetComponents() const override { return fComponents; }

private:
    // Until SetColorData is called the object reports no colour space and no components.
    SwatchSpace fSpace = kNoColorSpace;
    std::vector<PMReal> fComponents;
};

class RenderingObject : public CPMUnknown<IRenderingObject> {
public:
    using CPMUnknown::CPMUnknown;
    void SetVisibility(int32 v) override { fVisibility = v; }
    void SetSwatchName(const PMString& name) override { fName = name; }
    void SetEditability(int32 v) override { fEditability = v; }
    void SetRenderingKind(int32 v) override { fKind = v; }
    int32 GetVisibility() const override { return fVisibility; }
    PMString GetSwatchName() const override { return fName; }
    int32 GetEditability() const override { return fEditability; }
    int32 GetRenderingKind() const override { return fKind; }

private:
    int32 fVisibility = 0, fEditability = 0, fKind = 0;
    PMString fName;
};

class SwatchSettings : public CPMUnknown<ISwatchSettings> {
public:
    using CPMUnknown::CPMUnknown;
    void SetSetting(int32 v) override { fValue = v; }
    int32 GetSetting() const override { return fValue; }

private:
    int32 fValue = 0;
};

class RenderingObjectUtils : public CPMUnknown<IRenderingObjectUtils> {
public:
    using CPMUnknown::CPMUnknown;
    // Makes objects of the one colour rendering class; any other class ID gives null.
    IPMUnknown* CreateRenderingObject(ClassID cls, PMIID iid) override
    {
        if (cls != kColorRenderingBoss) return nullptr;
        return ::CreateObject2<IPMUnknown>(cls, iid);
    }
};

}  // namespace

void RegisterColorGroupClasses(IObjectModel* om)
{
    RegisterHostImplementation<ColorGroupList>(om, kColorGroupListImpl);
    RegisterHostImplementation<ColorGroup>(om, kColorGroupImpl);
    RegisterHostImplementation<ColorGroupUtils>(om, kColorGroupUtilsImpl);
    RegisterHostImplementation<ColorData>(om, kColorDataImpl);
    RegisterHostImplementation<RenderingObject>(om, kRenderingObjectImpl);
    RegisterHostImplementation<SwatchSettings>(om, kSwatchSettingsImpl);
    RegisterHostImplementation<RenderingObjectUtils>(om, kRenderingObjectUtilsImpl);
    om->RegisterClass({kColorGroupBoss, kInvalidClass, "kColorGroupBoss", kHostPluginID,
                       {{IID_ICOLORGROUP, kColorGroupImpl}}, {}});
    // The three interfaces sit on one object, so colour, name and setting are reached from each
    // other by interface ID.
    om->RegisterClass({kColorRenderingBoss, kInvalidClass, "kColorRenderingBoss", kHostPluginID,
                       {{IID_ICOLORDATA, kColorDataImpl},
                        {IID_IRENDERINGOBJECT, kRenderingObjectImpl},
                        {IID_ISWATCHSETTINGS, kSwatchSettingsImpl}},
                       {}});
    // These interfaces are added to existing classes: the group list to the document's workspace,
    // the two utilities to the utils object.
    om->AddIn(kDocWorkspaceBoss, {{IID_ICOLORGROUPLIST, kColorGroupListImpl}}, kHostPluginID);
    om->AddIn(kUtilsBoss,
              {{IID_ICOLORGROUPUTILS, kColorGroupUtilsImpl}, {IID_IRENDERINGOBJECTUTILS, kRenderingObjectUtilsImpl}},
              kHostPluginID);
}

}  // namespace host::doc
