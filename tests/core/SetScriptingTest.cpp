// Scripting of import sets and info fields through the host's script engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/app/Session.h"
#include "host/app/WorkspaceStyles.h"
#include "host/commands/ErrorUtils.h"
#include "host/objmodel/ObjectModel.h"
#include "host/scripting/IScriptProvider.h"
#include "host/scripting/Scripting.h"

namespace {

using host::script::p_Name;
constexpr ScriptID c_Set = ScriptCode("ImSt");
constexpr ScriptID c_Field = ScriptCode("iFmI");

ScriptID Id(const char* code)
{
    ScriptID id;
    EXPECT_TRUE(ScriptIDFromText(code, &id)) << code;
    return id;
}

// Marked as not to be translated, so that a name such as "Daily" is taken as it stands.
PMString Text(const std::string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// Asks the session's workspace anew at each call, so that the checks read what the workspace holds
// now and not what a script object remembers.
InterfacePtr<IKLVImportPrefs> WorkspaceList()
{
    InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
    return InterfacePtr<IKLVImportPrefs>(ws, UseDefaultIID());
}

// Script positions start at 1 and those of the list at 0: SetPath(2) leads to the set that
// GetSet(1) gives.
ScriptPath SetPath(int32 index) { return {{c_Set, ScriptSpecifier::ByIndex(index)}}; }
ScriptPath FieldPath(int32 set, int32 field)
{
    return {{c_Set, ScriptSpecifier::ByIndex(set)}, {c_Field, ScriptSpecifier::ByIndex(field)}};
}

// Resolves the path afresh at each call. That matters after a change to a set, since an object
// resolved before it no longer works. The result code is dropped here; tests of a path that must
// fail call ResolvePath themselves.
InterfacePtr<IScript> At(const ScriptPath& path)
{
    InterfacePtr<IScript> out;
    Scripting::ResolvePath(path, out);
    return out;
}

ErrorCode Set(const ScriptPath& path, const char* property, const ScriptData& value)
{
    return Scripting::SetProperty(At(path), Id(property), value);
}

// A failed read is recorded as a test failure naming the property, and the caller then gets an
// empty ScriptData. Set() instead hands its code back, because many tests expect a refusal.
ScriptData Get(const ScriptPath& path, const char* property)
{
    ScriptData out;
    EXPECT_EQ(Scripting::GetProperty(At(path), Id(property), &out), kSuccess) << property;
    return out;
}

std::string TextOf(const ScriptData& d)
{
    PMString s;
    d.GetPMString(s);
    return s.GetUTF8String();
}

std::string EnumOf(const ScriptData& d)
{
    ScriptID e;
    d.GetEnumeration(&e);
    return ScriptIDText(e);
}

// A null kind sends no parameter at all, which is how the refusal of a set without a kind is
// tested.
ErrorCode MakeSet(const char* kind, std::vector<ScriptData>* replies = nullptr)
{
    InterfacePtr<IScript> app(Scripting::QueryApplication());
    ScriptParameters p;
    if (kind) p.push_back({ScriptCode("pImT"), ScriptData::Enumeration(Id(kind))});
    return Scripting::CallMethod(app, ScriptCode("crel"), p, replies);
}

std::string SetName(int32 position)
{
    PMString name;
    WorkspaceList()->GetSetName(position, name);
    return name.GetUTF8String();
}

class SetScripting : public ::testing::Test {
protected:
    // The workspace outlives a single test, so sets and styles are cleared on both sides of it.
    // TearDown also resets the global error code, so that one left by a refused call does not
    // reach the next test.
    void SetUp() override
    {
        WorkspaceList()->Clear();
        host::WorkspaceStyles::Reset();
    }
    void TearDown() override
    {
        WorkspaceList()->Clear();
        host::WorkspaceStyles::Reset();
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
};

TEST_F(SetScripting, MakesSetsOfEachKindWithTheirDefaultFields)
{
    EXPECT_EQ(MakeSet(nullptr), kFailure);
    EXPECT_EQ(WorkspaceList()->GetCount(), 0);
    std::vector<ScriptData> replies;
    ASSERT_EQ(MakeSet("eKLV", &replies), kSuccess);
    ASSERT_EQ(MakeSet("eNRC"), kSuccess);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(Scripting::DescribePath(Scripting::PathOf(At(SetPath(1)))), "import set 1");
    // These counts are the starting point of later positions: a KLV set starts with 41 fields, so
    // the first field added to it is number 42.
    EXPECT_EQ(Scripting::CountElements(At(SetPath(1)), c_Field), 41);
    EXPECT_EQ(Scripting::CountElements(At(SetPath(2)), c_Field), 31);
    EXPECT_EQ(EnumOf(Get(SetPath(1), "pImT")), "eKLV");
    EXPECT_EQ(EnumOf(Get(SetPath(2), "pImT")), "eNRC");
    // The kind is given when the set is made and can only be read afterwards.
    EXPECT_EQ(Set(SetPath(1), "pImT", ScriptData::Enumeration(ScriptCode("eNRC"))), kScriptReadOnlyError);
}

TEST_F(SetScripting, OptionsOfEveryTypeAreWrittenAndReadBack)
{
    ASSERT_EQ(MakeSet("eKLV"), kSuccess);
    host::WorkspaceStyles::Add(host::WorkspaceStyles::Kind::kParagraphStyles, Text("Info"));
    struct Case {
        const char* property;
        ScriptData written;
        std::string readBack;  // text, enumeration or "true"/"false"
    };
    // The rows run in turn on one set, so a row can show what an earlier one left. "Gold" is
    // written after "Black" and "Black" is read back; "Body" likewise leaves "Info", the style
    // added above. An unsuitable value is not an error: the write still answers kSuccess, and only
    // reading back shows what was kept or put in its place, as with 'xxxx', which reads as 'none'.
    const std::vector<Case> cases = {
        {"ImDs", ScriptData::Enumeration(ScriptCode("Fast")), "Fast"},
        {"ImDs", ScriptData::Enumeration(ScriptCode("none")), "vdsp"},
        {"ImFt", ScriptData::Enumeration(ScriptCode("eFtI")), "eFtI"},
        {"IHzA", ScriptData::Enumeration(ScriptCode("xxxx")), "none"},
        {"IVtA", ScriptData::Enumeration(ScriptCode("botm")), "botm"},
        {"ItVw", ScriptData::Enumeration(ScriptCode("eObV")), "eObV"},
        {"GrII", ScriptData::Boolean(kTrue), "true"},
        {"sFLb", ScriptData::Boolean(kTrue), "true"},
        {"FFil", ScriptData::Text(Text("Black")), "Black"},
        {"FFil", ScriptData::Text(Text("Gold")), "Black"},  // no such swatch: unchanged
        {"FStr", ScriptData::Text(Text("Black")), "[None]"},
        {"IBSt", ScriptData::Text(Text("Info")), "Info"},
        {"IBSt", ScriptData::Text(Text("Body")), "Info"},
        {"ComP", ScriptData::Text(Text("/srv/pages")), "/srv/pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        ASSERT_EQ(Set(SetPath(1), c.property, c.written), kSuccess);
        ScriptData back = Get(SetPath(1), c.property);
        // The type of the value read back decides how it becomes text. A boolean gives an empty
        // string here and is filled in just below.
        std::string got = back.GetType() == ScriptData::Type::kText          ? TextOf(back)
                          : back.GetType() == ScriptData::Type::kEnumeration ? EnumOf(back)
                                                                              : "";
        if (back.GetType() == ScriptData::Type::kBoolean) {
            bool16 b = kFalse;
            back.GetBoolean(&b);
            got = b ? "true" : "false";
        }
        EXPECT_EQ(got, c.readBack);
    }
    InterfacePtr<IKLVPrefSet> set(WorkspaceList()->QuerySet(0));
    // Read from the set itself, past the scripting layer: its getters give numbers where scripting
    // gives four-character codes.
    EXPECT_EQ(set->GetImageFitting(), 3);
    EXPECT_EQ(set->GetInfoBoxHorzAlign(), -1);
    ASSERT_EQ(Set(SetPath(1), "AjDp", ScriptData::Real(0.5)), kSuccess);
    // Unlike an unsuitable value, a value of the wrong type is an error, and the 0.5 written
    // before it must survive.
    EXPECT_EQ(Set(SetPath(1), "AjDp", ScriptData::Text(Text("x"))), kScriptWrongTypeError);
    PMReal depth = 0;
    Get(SetPath(1), "AjDp").GetPMReal(&depth);
    EXPECT_EQ(depth, 0.5);
}

TEST_F(SetScripting, SetsOfOneNameNeverChangeOrDeleteEachOther)
{
    // Two sets of one name (a workspace written elsewhere): each object is its own set.
    InterfacePtr<IKLVImportPrefs> list = WorkspaceList();
    for (int i = 0; i < 2; ++i) {
        // The name is given to a loose set and copied over the new one in the list. This goes
        // round scripting, which would refuse the second "Daily".
        InterfacePtr<IKLVPrefSet> s(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss));
        s->SetName(Text("Daily"));
        list->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
        list->GetSet(i)->CopyFrom(s);
    }
    // Sets the second set apart from the first, so that the kind of the one left after the
    // deletion tells which of the two went.
    list->GetSet(1)->SetKind(kFalse);
    EXPECT_EQ(Scripting::DescribePath(Scripting::PathOf(At(SetPath(2)))), "import set 2");
    ASSERT_EQ(Set(SetPath(2), "GrII", ScriptData::Boolean(kTrue)), kSuccess);
    EXPECT_FALSE(WorkspaceList()->GetSet(0)->GetGroupInfoBox());
    EXPECT_TRUE(WorkspaceList()->GetSet(1)->GetGroupInfoBox());
    ASSERT_EQ(Scripting::CallMethod(At(SetPath(2)), ScriptCode("delo"), {}, nullptr), kSuccess);
    ASSERT_EQ(WorkspaceList()->GetCount(), 1);
    EXPECT_TRUE(WorkspaceList()->GetSet(0)->GetKind()) << "the second set went, not the first";

    // A name that another set has is refused; a free one is taken.
    ASSERT_EQ(MakeSet("eNRC"), kSuccess);
    EXPECT_EQ(Set(SetPath(2), "pnam", ScriptData::Text(Text("Daily"))), kFailure);
    EXPECT_EQ(Set(SetPath(2), "pnam", ScriptData::Text(Text("Classifieds"))), kSuccess);
    EXPECT_EQ(SetName(1), "Classifieds");

    // An object held from before a change stands for a set the list no longer holds.
    InterfacePtr<IScript> old = At(SetPath(1));
    // At() resolves a new object for this change, so it succeeds, while the object in old still
    // stands for the set as it was before.
    ASSERT_EQ(Set(SetPath(1), "PgLb", ScriptData::Boolean(kFalse)), kSuccess);
    EXPECT_EQ(Scripting::SetProperty(old, ScriptCode("PgLb"), ScriptData::Boolean(kTrue)), kFailure);
    EXPECT_EQ(Scripting::CallMethod(old, ScriptCode("delo"), {}, nullptr), kFailure);
    EXPECT_EQ(WorkspaceList()->GetCount(), 2);
    InterfacePtr<IScript> none;
    // Two sets are left, so position 3 is one past the end, and the path itself is refused.
    EXPECT_EQ(Scripting::ResolvePath(SetPath(3), none), kScriptNoSuchObjectError);
}

// Mend: a set's name stays unique when made or changed, as sets are found by name; yet its own
// name is never refused, and a name is at most 31 characters long.
TEST_F(SetScripting, NamesAreUniqueAndShortButTheOwnNameIsAlwaysAccepted)
{
    InterfacePtr<IKLVImportPrefs> list = WorkspaceList();
    for (int i = 0; i < 2; ++i) {
        list->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
        list->GetSet(i)->SetName(Text("Daily"));  // a workspace written elsewhere
    }
    struct Case {
        const char* what;
        std::string name;
        ErrorCode result;
        std::string stored;
    };
    const std::string m31(31, 'm'), n31(31, 'n'), n32(32, 'n');
    // Each row starts from the name the row before left, and a refused name must leave that one in
    // place. "Daily" is accepted first because the set already has it. It is refused in the third
    // row because the set is called m31 by then and the name belongs to the other set alone. The
    // lengths 31 and 32 lie on either side of the limit.
    const Case cases[] = {  // in turn, on the second set
        {"its own name, which another set has too", "Daily", kSuccess, "Daily"},
        {"a free name of 31 characters", m31, kSuccess, m31},
        {"another set's name", "Daily", kFailure, m31},
        {"32 characters", n32, kFailure, m31},
        {"31 others", n31, kSuccess, n31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Set(SetPath(2), "pnam", ScriptData::Text(Text(c.name.c_str()))), c.result);
        EXPECT_EQ(SetName(1), c.stored);
    }
    EXPECT_EQ(SetName(0), "Daily");
}

TEST_F(SetScripting, InfoFieldsAreReadSwitchedMadeAndDeleted)
{
    ASSERT_EQ(MakeSet("eKLV"), kSuccess);
    EXPECT_EQ(TextOf(Get(FieldPath(1, 25), "PrID")), "1FCp");
    // The two spaces fill the property's code up to four characters.
    int32 id = 0;
    Get(FieldPath(1, 1), "ID  ").GetInt32(&id);
    EXPECT_EQ(id, int32(FourCC("pnam")));
    ASSERT_EQ(Set(FieldPath(1, 1), "ShFi", ScriptData::Boolean(kFalse)), kSuccess);
    EXPECT_FALSE(WorkspaceList()->GetSet(0)->IsFieldEnabled(int32(FourCC("pnam"))));

    // The code is widened character by character over its whole length, so a zero inside it is
    // passed on and does not end the text.
    auto make = [](const char* name, const std::string& code, std::vector<ScriptData>* replies = nullptr) {
        ScriptParameters p;
        if (name) p.push_back({p_Name, ScriptData::Text(Text(name))});
        p.push_back({ScriptCode("PrID"), ScriptData::Text(PMString(std::u16string(code.begin(), code.end()),
                                                                   PMString::kDontTranslateDuringCall))});
        return Scripting::CallMethod(At(SetPath(1)), ScriptCode("crel"), p, replies);
    };
    // Each of these calls breaks one rule and is otherwise acceptable, so a failure points at the
    // rule that was not applied. None may add a field: the one made after them must still be
    // number 42.
    EXPECT_EQ(make("Ad Number", "9FCp"), kFailure);        // a name the set has
    EXPECT_EQ(make("Number", "1FCp"), kFailure);           // a code the set has
    EXPECT_EQ(make(nullptr, "geRx"), kFailure);            // no name
    EXPECT_EQ(make("Region", "geR"), kFailure);            // not four characters
    // The explicit length keeps all four characters, so it is the zero among them and not a short
    // code that is refused.
    EXPECT_EQ(make("Region", std::string("ge\0x", 4)), kFailure);
    std::vector<ScriptData> replies;
    ASSERT_EQ(make("Region", "geRx", &replies), kSuccess);
    ASSERT_EQ(replies.size(), 1u);
    InterfacePtr<IScript> field;
    ASSERT_EQ(replies[0].QueryObject(field), kSuccess);
    // The reply is a field of the workspace's set now, at its place.
    EXPECT_EQ(Scripting::DescribePath(Scripting::PathOf(field)), "info field 42 of import set 1");
    ScriptData name;
    ASSERT_EQ(Scripting::GetProperty(field, p_Name, &name), kSuccess);
    EXPECT_EQ(TextOf(name), "Region");
    // Scripting spells a code in the reverse order of FourCC: "geRx" is stored as FourCC("xReg").
    // Index 41 is the field that scripting calls number 42.
    EXPECT_EQ(WorkspaceList()->GetSet(0)->GetFieldAt(41)->Code, int32(FourCC("xReg")));
    // A character beyond one byte does not fit a field code.
    ScriptParameters wide = {{p_Name, ScriptData::Text(Text("Wide"))},
                             {ScriptCode("PrID"), ScriptData::Text(PMString(std::u16string(u"\u0100abc"),
                                                                            PMString::kDontTranslateDuringCall))}};
    EXPECT_EQ(Scripting::CallMethod(At(SetPath(1)), ScriptCode("crel"), wide, nullptr), kFailure);

    // Deleting the field of code 'pClr' removes it from the workspace's set.
    const int32 before = Scripting::CountElements(At(SetPath(1)), c_Field);
    ASSERT_EQ(Scripting::CallMethod(At(FieldPath(1, 7)), ScriptCode("delo"), {}, nullptr), kSuccess);
    EXPECT_EQ(Scripting::CountElements(At(SetPath(1)), c_Field), before - 1);
    EXPECT_EQ(WorkspaceList()->GetSet(0)->FindFieldByCode(int32(FourCC("pClr"))), nullptr);
    InterfacePtr<IScript> outside;
    EXPECT_EQ(Scripting::ResolvePath(FieldPath(1, 99), outside), kScriptNoSuchObjectError);
}

}  // namespace
