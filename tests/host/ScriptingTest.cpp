/*
 * Tests the scripting layer from single typed values up to whole JSON scripts and the
 * "scriptElements" section of resource files. A small test plug-in supplies notes: the notes
 * themselves live in the global gNotes, while a script object for a note holds only its parent and
 * position, so each access looks the note up again. NoteAppProvider adds notes through a method of
 * the application, and NoteProvider counts, finds, reads, changes and deletes them. ScriptEngine
 * registers and declares both providers once, and its tests start with no notes. ScriptResources
 * instead declares a provider through a file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/app/Resources.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/Documents.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/ObjectModel.h"
#include "host/scripting/IScriptProvider.h"
#include "host/scripting/ScriptElements.h"
#include "host/scripting/Scripting.h"
#include "host/sdk/ImplementationRegistration.h"

namespace {

using namespace host::script;

PMString P(const std::string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// ---- A plug-in's script elements, as the scripting of import sets will build them: notes are
// elements of the application, made afresh as proxy objects on every request and found again
// by their position. The application gets a method that adds one.

constexpr ScriptID c_Note = ScriptCode("tNot");
// Scripts can use such a four-character code in place of the declared name: ScriptsOfTheHost
// reaches a note both as "note" and as "tNot".
constexpr ScriptID p_Flag = ScriptCode("tFlg");
constexpr ScriptID m_AddNote = ScriptCode("tAdd");
constexpr ScriptID m_Delete = ScriptCode("delo");
constexpr ScriptID a_Called = ScriptCode("tCal");
constexpr PluginID kTestPlugin{0x0E000000};
constexpr ClassID kNoteProviderBoss{0x0E000C01};
constexpr ClassID kNoteAppProviderBoss{0x0E000C02};
constexpr ImplementationID kNoteProviderImpl{0x0E000C11};
constexpr ImplementationID kNoteAppProviderImpl{0x0E000C12};

// A note carries no id. Its place in gNotes is its identity, so two notes may have the same name.
struct Note {
    PMString name;
    bool16 flag = kFalse;
};
// The providers are made by the object model and get no reference to the fixture, so they and the
// tests share the notes through this global.
std::vector<Note> gNotes;

// The position counts from zero, while the specifier a script sees counts from one: position 4 is
// described by index 5. The position is not checked against gNotes, so an object can be made for a
// note that does not exist. If the new object lacks one of the two data interfaces the result is
// null.
IScript* NewNoteObject(IScript* application, int32 position)
{
    InterfacePtr<IScript> object(CreateObject2<IScript>(host::kScriptObjectBoss));
    InterfacePtr<IProxyScriptData> data(object, IProxyScriptData::kDefaultIID);
    InterfacePtr<IIntData> index(object, host::IID_IINTDATA_POSITION);
    if (!data || !index) return nullptr;
    data->SetObjectType(c_Note);
    data->SetParent(application);
    index->Set(position);
    // The local pointer gives up its reference here, so the caller has to hold the object; the
    // callers in this code take it into an InterfacePtr or return it in turn.
    return object.forget();
}

// An object without a position interface gets -1 and fails the range check, as does one whose
// position lies past the end after a deletion; both give null. The result points into the vector,
// so it must not be kept across adding or erasing notes.
Note* NoteOf(IScript* object)
{
    InterfacePtr<IIntData> index(object, host::IID_IINTDATA_POSITION);
    int32 i = index ? index->Get() : -1;
    return i >= 0 && size_t(i) < gNotes.size() ? &gNotes[size_t(i)] : nullptr;
}

class NoteProvider : public RepresentScriptProvider {
public:
    using RepresentScriptProvider::RepresentScriptProvider;
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override
    {
        Note* note = NoteOf(target);
        // Properties other than name and flag go to the base class before the note is looked up,
        // so only these two depend on the note still existing.
        if (property != p_Name && property != p_Flag)
            return RepresentScriptProvider::AccessProperty(property, request, target);
        if (!note) return kFailure;
        // Reading and writing arrive through the same method, and the request tells which one is
        // meant.
        if (request->IsPropertyGet()) {
            request->AppendReturnData(target, property,
                                      property == p_Name ? ScriptData::Text(note->name) : ScriptData::Boolean(note->flag));
            return kSuccess;
        }
        ScriptData data;
        ErrorCode err = request->ExtractRequestData(property, data);
        // The value is converted only if it could be extracted, and the getter's own error is
        // passed on. Setting the flag to the text "yes" therefore ends in kScriptWrongTypeError.
        if (err == kSuccess) err = property == p_Name ? data.GetPMString(note->name) : data.GetBoolean(&note->flag);
        return err;
    }
    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) override
    {
        if (method != m_Delete) return RepresentScriptProvider::HandleMethod(method, request, target);
        InterfacePtr<IIntData> index(target, host::IID_IINTDATA_POSITION);
        // This check also covers the erase below: NoteOf gives a note only when the position
        // interface exists and its value is inside the vector.
        if (!NoteOf(target)) return kFailure;
        // The later notes move down by one, and objects already held for them keep their old
        // position. After deleting note 1, an object for position 1 stands for what used to be
        // note 3, or for nothing if there were only two.
        gNotes.erase(gNotes.begin() + index->Get());
        return kSuccess;
    }
    // The count and the lookup by zero-based index are all that this provider supplies for finding
    // notes; the lookup by name in the tests needs no further override here.
    int32 GetNumObjects(const IScriptRequestData*, IScript*) override { return int32(gNotes.size()); }
    IScript* QueryNthObject(const IScriptRequestData*, IScript* parent, int32 index) override
    {
        return index >= 0 && size_t(index) < gNotes.size() ? NewNoteObject(parent, index) : nullptr;
    }
};

class NoteAppProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;
    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) override
    {
        if (method != m_AddNote) return CScriptProvider::HandleMethod(method, request, target);
        Note note;
        ScriptData called;
        // A missing "called" is fine and leaves the name empty. A value that is given but is not
        // text is refused before the note is stored, so a call such as {"called": 3} adds nothing.
        if (request->ExtractRequestData(a_Called, called) == kSuccess && called.GetPMString(note.name) != kSuccess)
            return kScriptWrongTypeError;
        gNotes.push_back(note);
        // The note is already stored, so its position is the new size minus one: the first note
        // gives size 1 and position 0, which scripts see as note 1.
        InterfacePtr<IScript> object(NewNoteObject(target, int32(gNotes.size() - 1)));
        request->AppendReturnData(target, method, ScriptData::Object(object));
        return kSuccess;
    }
};

// Registration and declarations are shared by the suite, and each test gets an empty list of notes
// and the application object.
class ScriptEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        using namespace impl_registration;
        IObjectModel* om = GetObjectModelInstance();
        om->RegisterImplementation(kTestPlugin, kNoteProviderImpl, Create<NoteProvider>, Destroy, Size<NoteProvider>,
                                   nullptr, nullptr, nullptr);
        om->RegisterImplementation(kTestPlugin, kNoteAppProviderImpl, Create<NoteAppProvider>, Destroy,
                                   Size<NoteAppProvider>, nullptr, nullptr, nullptr);
        om->RegisterClass({kNoteProviderBoss, kInvalidClass, "kNoteProviderBoss", kTestPlugin,
                           {{host::IID_ISCRIPTPROVIDER, kNoteProviderImpl}}, {}});
        om->RegisterClass({kNoteAppProviderBoss, kInvalidClass, "kNoteAppProviderBoss", kTestPlugin,
                           {{host::IID_ISCRIPTPROVIDER, kNoteAppProviderImpl}}, {}});
        // The declarations outlast the suite's set-up. If it runs again in the same process, as
        // with repeated test runs, adding them a second time would clash with the ones already
        // there.
        if (!ScriptElements::FindObjectType(c_Note)) {
            std::string error;
            // The parent list {c_Application} is what makes notes elements of the application. The
            // second provider has no parent list because it only adds a method to an existing
            // object type. The true at the end of "called" marks the parameter as optional.
            ASSERT_TRUE(ScriptElements::Add(
                {{c_Note, "note"}},
                {{kNoteProviderBoss,
                  c_Note,
                  {{p_Name, "name", ScriptValueType::kText, ScriptAccess::kReadWrite},
                   {p_Flag, "flag", ScriptValueType::kBoolean, ScriptAccess::kReadWrite}},
                  {{m_Delete, "delete", {}}},
                  {c_Application}},
                 {kNoteAppProviderBoss,
                  c_Application,
                  {},
                  {{m_AddNote, "add note", {{a_Called, "called", ScriptValueType::kText, true}}}},
                  {}}},
                &error))
                << error;
        }
    }
    void SetUp() override
    {
        gNotes.clear();
        application.reset(Scripting::QueryApplication());
        ASSERT_TRUE(application);
    }
    void TearDown() override
    {
        gNotes.clear();
        host::CloseAllDocuments();
        // The global error code is not tied to one test, so an error provoked here would otherwise
        // still be set when the next one starts.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }

    static IDataBase* NewDocument()
    {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kNewDocCmdBoss));
        InterfacePtr<INewDocCmdData> data(cmd, UseDefaultIID());
        data->Set(NewDocCmdValues());
        CmdUtils::ProcessCommand(cmd);
        // The code is reset whatever the outcome; callers learn of a failure from the null result,
        // which stands for a command that left its item list empty.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return cmd->GetItemList()->IsEmpty() ? nullptr : cmd->GetItemList()->GetDataBase();
    }

    // Folds an outcome into one string that tests can compare: one line per reply on success, or
    // "FAILED", the step number and the error. On failure the replies of earlier steps are left
    // out, so a test that needs them has to use ScriptFile::Run itself.
    static std::string Run(const std::string& script, std::string* error = nullptr)
    {
        ScriptFile::Outcome o = ScriptFile::Run(script);
        if (error) *error = o.error;
        std::string out;
        for (const auto& line : o.replies) out += line + "\n";
        return o.ok ? out : "FAILED " + std::to_string(o.failedStep) + ": " + o.error;
    }

    InterfacePtr<IScript> application;
};

TEST(ScriptData, TypedValuesReadOnlyAsTheirType)
{
    InterfacePtr<IScript> app(Scripting::QueryApplication());
    const std::vector<ScriptData> values = {ScriptData::Text(P("t")),   ScriptData::Boolean(kTrue),
                                            ScriptData::Real(2.5),      ScriptData::Integer(7),
                                            ScriptData::Enumeration(ScriptCode("eKLV")), ScriptData::Object(app)};
    // Each value is read through every getter below. The second argument of expect is the index in
    // values of the one that getter fits, so the order of the list and these numbers belong
    // together.
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        const ScriptData& d = values[i];
        PMString text;
        bool16 b = 0;
        PMReal r = 0;
        int32 n = 0;
        ScriptID e;
        InterfacePtr<IScript> o;
        auto expect = [&](ErrorCode err, size_t right) {
            EXPECT_EQ(err, i == right ? kSuccess : kScriptWrongTypeError);
        };
        expect(d.GetPMString(text), 0);
        expect(d.GetBoolean(&b), 1);
        // Index 3 is the one value two getters accept: the integer 7 reads as a real and as an
        // integer. The reverse does not hold, as the real 2.5 at index 2 must be refused by
        // GetInt32.
        if (i == 3)
            EXPECT_EQ(d.GetPMReal(&r), kSuccess) << "an integer reads as a real";
        else
            expect(d.GetPMReal(&r), 2);
        expect(d.GetInt32(&n), 3);
        expect(d.GetEnumeration(&e), 4);
        expect(d.QueryObject(o), 5);
    }
    // A null destination is accepted, so a caller can test the type without taking the value.
    EXPECT_EQ(ScriptData::Real(2.5).GetPMReal(nullptr), kSuccess);
    ScriptData empty;
    PMString text;
    // An empty value is told apart from a value of another type by its own error code, and a null
    // object counts as empty.
    EXPECT_EQ(empty.GetPMString(text), kScriptNoDataError);
    EXPECT_TRUE(ScriptData::Object(nullptr).IsEmpty());
}

TEST(ScriptData, Codes)
{
    EXPECT_EQ(ScriptIDText(ScriptCode("siif")), "siif");
    // Bytes that are not printable come out as escapes: 0x41 and 0x42 are "A" and "B", while 0x00
    // and 0x01 become \x00 and \x01.
    EXPECT_EQ(ScriptIDText(ScriptID(0x41420001)), "AB\\x00\\x01");
    ScriptID id;
    // Trailing spaces count as characters, so "ID  " has the required four, while texts of three
    // or five characters are refused.
    EXPECT_TRUE(ScriptIDFromText("ID  ", &id));
    EXPECT_EQ(id, ScriptCode("ID  "));
    EXPECT_FALSE(ScriptIDFromText("abc", &id));
    EXPECT_FALSE(ScriptIDFromText("abcde", &id));
    EXPECT_EQ(ScriptErrorText(kScriptWrongTypeError), "the value is of the wrong type");
}

TEST_F(ScriptEngine, ApplicationAndItsClass)
{
    EXPECT_EQ(application->GetObjectType(), c_Application);
    // The application is the root: it has no parent and its path is empty, and an empty path is
    // described as "application".
    EXPECT_EQ(application->QueryParent(), nullptr);
    EXPECT_TRUE(Scripting::PathOf(application).empty());
    EXPECT_EQ(Scripting::DescribePath({}), "application");
    InterfacePtr<IScript> again(Scripting::QueryApplication());
    EXPECT_EQ(again.get(), application.get()) << "one application object per session";
    ScriptData cls;
    ASSERT_EQ(Scripting::GetProperty(application, p_Class, &cls), kSuccess);
    ScriptID type;
    ASSERT_EQ(cls.GetEnumeration(&type), kSuccess);
    EXPECT_EQ(type, c_Application);
    // Each kind of failure has its own code: writing a read-only property, an unknown property, an
    // unknown method and a null target must not be confused with each other.
    EXPECT_EQ(Scripting::SetProperty(application, p_Class, ScriptData::Enumeration(c_Document)), kScriptReadOnlyError);
    EXPECT_EQ(Scripting::GetProperty(application, ScriptCode("zzzz"), &cls), kScriptNoSuchPropertyError);
    EXPECT_EQ(Scripting::CallMethod(application, ScriptCode("zzzz"), {}, nullptr), kScriptNoSuchMethodError);
    EXPECT_EQ(Scripting::GetProperty(nullptr, p_Class, &cls), kScriptNoSuchObjectError);
}

TEST_F(ScriptEngine, DocumentsAreElementsFoundAfresh)
{
    EXPECT_EQ(Scripting::CountElements(application, c_Document), 0);
    IDataBase* first = NewDocument();
    IDataBase* second = NewDocument();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Scripting::CountElements(application, c_Document), 2);

    InterfacePtr<IScript> doc;
    // A negative index counts from the end, so with two documents -1 is the second one.
    ASSERT_EQ(Scripting::ResolvePath({{c_Document, ScriptSpecifier::ByIndex(-1)}}, doc), kSuccess);
    EXPECT_EQ(GetDataBase(doc), second);
    EXPECT_EQ(Scripting::DescribePath(Scripting::PathOf(doc)), "document 2");
    InterfacePtr<IScript> parent(doc->QueryParent());
    EXPECT_EQ(parent.get(), application.get());

    ScriptData name;
    ASSERT_EQ(Scripting::GetProperty(doc, p_Name, &name), kSuccess);
    PMString docName;
    ASSERT_EQ(name.GetPMString(docName), kSuccess);
    InterfacePtr<IScript> byName;
    ASSERT_EQ(Scripting::QueryElement(application, c_Document, ScriptSpecifier::ByName(docName), byName), kSuccess);
    // Finding the document by name gives the very object that the index gave, so pointers can be
    // compared here. Notes get a new proxy on each request and are compared by their path instead.
    EXPECT_EQ(byName.get(), doc.get());
    ScriptData index, cls, up;
    ASSERT_EQ(Scripting::GetProperty(doc, p_Index, &index), kSuccess);
    ASSERT_EQ(Scripting::GetProperty(doc, p_Class, &cls), kSuccess);
    ASSERT_EQ(Scripting::GetProperty(doc, p_Parent, &up), kSuccess);
    int32 i = 0;
    ScriptID type;
    InterfacePtr<IScript> upObject;
    // The index property counts from one and agrees with the path: the second document reads 2.
    EXPECT_EQ(index.GetInt32(&i), kSuccess);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(cls.GetEnumeration(&type), kSuccess);
    EXPECT_EQ(type, c_Document);
    EXPECT_EQ(up.QueryObject(upObject), kSuccess);
    EXPECT_EQ(upObject.get(), application.get());
    EXPECT_EQ(Scripting::SetProperty(doc, p_Name, ScriptData::Text(P("x"))), kScriptReadOnlyError);

    // With two documents the valid indexes are 1, 2, -1 and -2. Zero and the first value beyond
    // each end must fail and leave the result pointer null.
    for (int32 bad : {0, 3, -3}) {
        InterfacePtr<IScript> none;
        EXPECT_EQ(Scripting::QueryElement(application, c_Document, ScriptSpecifier::ByIndex(bad), none),
                  kScriptNoSuchObjectError)
            << bad;
        EXPECT_FALSE(none);
    }
    // After the first document closes, the same path names the other one and the held
    // object's own index follows.
    host::Documents::Close(first);
    InterfacePtr<IScript> now;
    ASSERT_EQ(Scripting::ResolvePath({{c_Document, ScriptSpecifier::ByIndex(1)}}, now), kSuccess);
    // Index 1 now gives the document that was number 2, through the same object as before.
    EXPECT_EQ(now.get(), doc.get());
    EXPECT_EQ(Scripting::DescribePath(Scripting::PathOf(doc)), "document 1");
    EXPECT_EQ(Scripting::ResolvePath({{c_Document, ScriptSpecifier::ByIndex(2)}}, now), kScriptNoSuchObjectError);
}

TEST_F(ScriptEngine, PluginElementsThroughProxyObjects)
{
    std::vector<ScriptData> replies;
    ASSERT_EQ(Scripting::CallMethod(application, m_AddNote, {{a_Called, ScriptData::Text(P("one"))}}, &replies),
              kSuccess);
    ASSERT_EQ(Scripting::CallMethod(application, m_AddNote, {}, &replies), kSuccess) << "the parameter is optional";
    // The same vector was passed to both calls, and one reply in it shows that a call replaces
    // earlier replies and does not append to them.
    ASSERT_EQ(replies.size(), 1u);
    InterfacePtr<IScript> second;
    ASSERT_EQ(replies[0].QueryObject(second), kSuccess);
    EXPECT_EQ(second->GetObjectType(), c_Note);
    EXPECT_EQ(Scripting::DescribePath(Scripting::PathOf(second)), "note 2");
    EXPECT_EQ(Scripting::SetProperty(second, p_Name, ScriptData::Text(P("two"))), kSuccess);
    // Neither refused write is converted or guessed at: text is not turned into a boolean, and an
    // empty value has its own error.
    EXPECT_EQ(Scripting::SetProperty(second, p_Flag, ScriptData::Text(P("yes"))), kScriptWrongTypeError);
    EXPECT_EQ(Scripting::SetProperty(second, p_Flag, ScriptData()), kScriptNoDataError);
    // The check reads gNotes directly, which proves that the write through the proxy reached the
    // stored note.
    EXPECT_EQ(gNotes[1].name, P("two"));
    EXPECT_EQ(Scripting::CountElements(application, c_Note), 2);
    InterfacePtr<IScript> byName;
    ASSERT_EQ(Scripting::QueryElement(application, c_Note, ScriptSpecifier::ByName(P("one")), byName), kSuccess);
    EXPECT_EQ(Scripting::DescribePath(Scripting::PathOf(byName)), "note 1");
    // This erases position 0. The object in second still holds position 1, which is now past the
    // end, so it is no longer used below.
    EXPECT_EQ(Scripting::CallMethod(byName, m_Delete, {}, nullptr), kSuccess);
    EXPECT_EQ(Scripting::CountElements(application, c_Note), 1);
    // The code is a known property of notes but not a declared parameter of this method, and that
    // is enough for the call to be refused.
    EXPECT_EQ(Scripting::CallMethod(application, m_AddNote, {{p_Flag, ScriptData::Boolean(kTrue)}}, nullptr),
              kScriptUnknownParameterError);
    // An unknown type counts as zero elements and is not reported as an error.
    EXPECT_EQ(Scripting::CountElements(application, ScriptCode("nope")), 0);
    EXPECT_NE(ScriptElements::FindProperty(c_Note, p_Class), nullptr) << "element providers get the common properties";
}

TEST_F(ScriptEngine, ProxyScriptObject)
{
    // The list of notes is empty in this test, so the object describes a note that is not there.
    // Type, specifier and parent must come from the proxy's own data alone: position 4 gives index
    // 5.
    InterfacePtr<IScript> object(NewNoteObject(application, 4));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetObjectType(), c_Note);
    EXPECT_EQ(object->GetSpecifier().form, form_Index);
    EXPECT_EQ(object->GetSpecifier().index, 5);
    InterfacePtr<IScript> parent(object->QueryParent());
    EXPECT_EQ(parent.get(), application.get());
    // A fresh script object whose parent was not set reports none.
    InterfacePtr<IScript> bare(CreateObject2<IScript>(host::kScriptObjectBoss));
    EXPECT_EQ(bare->QueryParent(), nullptr);
}

// The cases rely on the declarations the fixture has added, because most of them are wrong only in
// combination with those.
TEST_F(ScriptEngine, DeclarationsAreChecked)
{
    struct Case {
        const char* name;
        std::vector<ScriptObjectDecl> objects;
        std::vector<ScriptProviderDecl> providers;
    };
    // This declaration is valid by itself, as the last check of the test shows, so a case that
    // uses it fails for the reason its name gives.
    const ScriptPropertyDecl prop{ScriptCode("tPr1"), "first", ScriptValueType::kText, ScriptAccess::kReadWrite};
    // Codes and names are checked separately: one case repeats the code p_Flag under the new name
    // "other", another uses a new code with the taken name "flag". Likewise the code of an object
    // type cannot be given a second name, nor can a new code take the name "document".
    const std::vector<Case> cases = {
        {"unknown object type", {}, {{kNoteProviderBoss, ScriptCode("tUnk"), {prop}, {}, {}}}},
        {"unknown parent type", {}, {{kNoteProviderBoss, c_Note, {}, {}, {ScriptCode("tUnk")}}}},
        {"second element provider", {}, {{kNoteProviderBoss, c_Note, {}, {}, {c_Application}}}},
        {"property declared twice", {}, {{kNoteProviderBoss, c_Note, {{p_Flag, "other", ScriptValueType::kText}}, {}, {}}}},
        {"property name declared twice", {}, {{kNoteProviderBoss, c_Note, {{ScriptCode("tNew"), "flag"}}, {}, {}}}},
        {"object name taken", {{ScriptCode("tDoc"), "document"}}, {}},
        {"object renamed", {{c_Note, "memo"}}, {}},
        {"no class", {}, {{kInvalidClass, c_Note, {prop}, {}, {}}}},
        {"method twice", {}, {{kNoteProviderBoss, c_Application, {}, {{m_AddNote, "again", {}}}, {}}}},
        {"parameters twice",
         {},
         {{kNoteProviderBoss, c_Note, {}, {{ScriptCode("tM2 "), "m2", {{a_Called, "a"}, {a_Called, "b"}}}}, {}}}},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptElements::Check(c.objects, c.providers, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // Repeating an object type with the same code and name is accepted, and so is a null error
    // pointer.
    EXPECT_TRUE(ScriptElements::Check({{c_Note, "note"}}, {{kNoteProviderBoss, c_Note, {prop}, {}, {}}}, nullptr));
}

TEST_F(ScriptEngine, ScriptsOfTheHost)
{
    IDataBase* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // Steps without a "target" act on the application, and each step sees what the earlier ones
    // did: the note added in step 2 is found by name in step 4, renamed in step 6 and read back in
    // step 7. A write replies "ok", while a read replies with the value as JSON.
    EXPECT_EQ(Run(R"([
        {"target": "application", "property": "class"},
        {"method": "add note", "parameters": {"called": "first"}},
        {"target": [["note", 1]], "property": "flag", "value": true},
        {"target": [["note", "first"]], "property": "flag"},
        {"target": [["document", 1]], "property": "parent"},
        {"target": [["tNot", -1]], "property": "name", "value": "renamed"},
        {"target": [["note", 1]], "property": "name"}
    ])"),
              "1: {\"enumeration\":\"capp\"}\n"
              "2: {\"object\":[[\"note\",1]]}\n"
              "3: ok\n"
              "4: true\n"
              "5: {\"object\":\"application\"}\n"
              "6: ok\n"
              "7: \"renamed\"\n");
}

TEST_F(ScriptEngine, FailingStepsSayWhichAndWhy)
{
    // With exactly one note, the cases that name note 1 get past the target and fail at the check
    // they are about, while note 2 is the missing object.
    gNotes.push_back({P("n"), kFalse});
    struct Case {
        const char* script;
        std::string expected;  // the start of the outcome
    };
    // Steps are counted from one. Step 0 means that the text was refused as a whole, because it is
    // not JSON or not an array.
    const std::vector<Case> cases = {
        {"not json", "FAILED 0: not a JSON text"},
        {R"({"property": "class"})", "FAILED 0: a script is a JSON array"},
        {R"([{"property": "class"}, 7])", "FAILED 2: step 2: a step is a JSON object"},
        {R"([{"property": "class", "colour": 1}])", "FAILED 1: step 1: unknown key \"colour\""},
        {R"([{"property": "class", "method": "open"}])", "FAILED 1: step 1: a step names either"},
        {R"([{}])", "FAILED 1: step 1: a step names either"},
        {R"([{"property": "colour"}])", "FAILED 1: step 1: application has no property \"colour\""},
        {R"([{"method": "fly"}])", "FAILED 1: step 1: application has no method \"fly\""},
        {R"([{"property": "class", "value": {"enumeration": "docu"}}])",
         "FAILED 1: step 1: set \"class\" of application: the property can only be read"},
        {R"([{"target": [["note", 1]], "property": "flag", "value": "yes"}])",
         "FAILED 1: step 1: set \"flag\" of note 1: the value is of the wrong type"},
        {R"([{"target": [["note", 1]], "property": "flag", "value": null}])",
         "FAILED 1: step 1: set \"flag\" of note 1: unsupported value null"},
        {R"([{"target": [["note", 2]], "property": "flag"}])", "FAILED 1: step 1: no such object: note 2"},
        {R"([{"target": [["page", 1]], "property": "flag"}])", "FAILED 1: step 1: unknown object type \"page\""},
        {R"([{"target": "note 1", "property": "flag"}])", "FAILED 1: step 1: \"target\" must be"},
        {R"([{"target": [["note", true]], "property": "flag"}])", "FAILED 1: step 1: the key of \"note\" must be"},
        {R"([{"target": [["note", 1]], "property": "name", "value": 5000000000}])",
         "FAILED 1: step 1: set \"name\" of note 1: the integer 5000000000 is out of range"},
        {R"([{"target": [["note", 1]], "property": "name", "value": {"enumeration": "toolong"}}])",
         "FAILED 1: step 1: set \"name\" of note 1: an enumeration is a four-character code"},
        {R"([{"target": [["note", 1]], "property": "name", "value": {"object": [["document", 1]]}}])",
         "FAILED 1: step 1: set \"name\" of note 1: no such object: document 1"},
        {R"([{"method": "open"}])", "FAILED 1: step 1: \"open\" of application: a required parameter is missing"},
        {R"([{"method": "open", "parameters": {"path": "x"}}])",
         "FAILED 1: step 1: \"open\" of application: no parameter \"path\""},
        {R"([{"method": "open", "value": 1}])", "FAILED 1: step 1: a method takes \"parameters\""},
        {R"([{"property": "class", "parameters": {}}])", "FAILED 1: step 1: a property takes a \"value\""},
        {R"([{"method": "add note", "parameters": {"called": 3}}])",
         "FAILED 1: step 1: \"add note\" of application: the value is of the wrong type"},
    };
    for (const Case& c : cases) {
        std::string out = Run(c.script);
        // Only the start is compared, so a case may leave out the rest of a long message.
        EXPECT_EQ(out.substr(0, c.expected.size()), c.expected) << c.script << "\n -> " << out;
    }
    // A step that fails after others ran: their replies are kept, the rest does not run.
    ScriptFile::Outcome o =
        ScriptFile::Run(R"([{"property": "class"}, {"property": "colour"}, {"method": "add note"}])");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.failedStep, 2);
    // The count covers the steps that succeeded before the failure: step 1 ran and step 2 failed.
    // Step 3 would have added a note, so a size of 1 shows that it was not run.
    EXPECT_EQ(o.stepsRun, 1);
    EXPECT_EQ(o.replies.size(), 1u);
    EXPECT_EQ(gNotes.size(), 1u);
    EXPECT_FALSE(ScriptFile::RunFile("/nonexistent/script.json").ok);
}

TEST_F(ScriptEngine, OpenMethodOpensDocumentFiles)
{
    namespace fs = std::filesystem;
    IDataBase* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    fs::path dir = fs::temp_directory_path() / ("plexa-script-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "doc.json").string();
    std::string error;
    // The document is saved and then closed, so that the one open document counted below must come
    // from the file.
    ASSERT_TRUE(host::SaveDocument(doc, path, &error)) << error;
    host::CloseAllDocuments();
    // The path is put between the quotes unescaped, so it must not contain a character that JSON
    // would need escaped.
    EXPECT_EQ(Run(R"([{"method": "open", "parameters": {"file": ")" + path + R"("}}])"),
              "1: {\"object\":[[\"document\",1]]}\n");
    EXPECT_EQ(host::Documents::All().size(), 1u);
    // Nine characters cover just "FAILED 1:", so the test requires step 1 to fail but does not fix
    // the wording for a missing file.
    EXPECT_EQ(Run(R"([{"method": "open", "parameters": {"file": ")" + (dir / "missing.json").string() + R"("}}])")
                  .substr(0, 9),
              "FAILED 1:");
    EXPECT_EQ(Run(R"([{"method": "open", "parameters": {"file": ")" + (dir / "layout.klv").string() + R"("}}])"),
              "FAILED 1: step 1: \"open\" of application: the request failed (1)")
        << "no import provider in the host alone";
    fs::remove_all(dir);
}

// The "scriptElements" section of resource files.
class ScriptResources : public ::testing::Test {
protected:
    std::string Write(const std::string& text)
    {
        namespace fs = std::filesystem;
        fs::path p = fs::temp_directory_path() /
                     ("plexa-sres-" + std::to_string(::getpid()) + "-" + std::to_string(fCount++) + ".json");
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(p) << text;
        fFiles.push_back(p.string());
        return p.string();
    }
    void TearDown() override
    {
        for (const auto& f : fFiles) std::filesystem::remove(f);
        // MalformedSectionsInstallNothing expects this class to be absent, so it must not stay
        // behind after the test that installs it.
        GetObjectModelInstance()->UnregisterClass(ClassID(0x0E000C21));
    }
    // The first argument is the inside of the "classes" array, without brackets. The second is the
    // complete value of "scriptElements", which lets a test pass a value of the wrong kind such as
    // [].
    static std::string File(const std::string& classes, const std::string& elements)
    {
        return R"({"plugin": {"name": "ScriptTest", "id": "0x0E000000"}, "classes": [)" + classes +
               R"(], "scriptElements": )" + elements + "}";
    }
    std::vector<std::string> fFiles;
    int fCount = 0;
};

// The interface refers to kNoteProviderImpl by its number, so the two must be changed together.
const char* kProviderClass =
    R"({"name": "kResNoteBoss", "id": "0x0E000C21", "interfaces": [["IID_ISCRIPTPROVIDER", "0x0E000C11"]]})";

TEST_F(ScriptResources, DeclaresProvidersOfItsClasses)
{
    std::string error;
    PluginResources res;
    ASSERT_TRUE(Resources::Install(Write(File(kProviderClass, R"({
        "objects": [{"id": "tRes", "name": "resource note"}],
        "providers": [{"class": "kResNoteBoss", "object": "tRes", "elementOf": ["capp"],
                       "properties": [{"id": "tLen", "name": "length", "type": "integer", "access": "read"}],
                       "methods": [{"id": "tGo ", "name": "go",
                                    "parameters": [{"id": "tFar", "name": "far", "type": "real", "optional": true}]}]}]
    })")),
                                   &res, &error))
        << error;
    ClassID provider;
    // Besides the declaration, the lookup reports the class that provides the property, which must
    // be the one the file names as "kResNoteBoss".
    const ScriptPropertyDecl* len = ScriptElements::FindPropertyByName(ScriptCode("tRes"), "length", &provider);
    ASSERT_NE(len, nullptr);
    EXPECT_EQ(len->type, ScriptValueType::kInteger);
    EXPECT_EQ(len->access, ScriptAccess::kRead);
    EXPECT_EQ(provider, ClassID(0x0E000C21));
    EXPECT_NE(ScriptElements::FindPropertyByName(ScriptCode("tRes"), "tLen"), nullptr) << "by its code too";
    const ScriptMethodDecl* go = ScriptElements::FindMethodByName(ScriptCode("tRes"), "go");
    ASSERT_NE(go, nullptr);
    ASSERT_EQ(go->parameters.size(), 1u);
    EXPECT_TRUE(go->parameters[0].optional);
    // The file's "elementOf" gives the parent by its code: "capp" is the code of c_Application, as
    // the first reply in ScriptsOfTheHost shows.
    EXPECT_EQ(ScriptElements::FindElementProvider(ScriptCode("tRes"), c_Application), ClassID(0x0E000C21));
    EXPECT_EQ(ScriptElements::FindObjectTypeByName("resource note")->id, ScriptCode("tRes"));
}

TEST_F(ScriptResources, MalformedSectionsInstallNothing)
{
    // The texts go from the wrong shape of the section, through unknown classes, objects and
    // types, to clashes with what the application already has: the code "pcls" under another name
    // and a second "open" method. The last two have an "optional" that is not a boolean and a
    // parent that is not text.
    const std::vector<std::string> bad = {
        R"([])",
        R"({"widgets": []})",
        R"({"providers": {}})",
        R"({"providers": [{"class": "kResNoteBoss", "object": "toolong"}]})",
        R"({"providers": [{"class": "kNoSuchBoss", "object": "capp"}]})",
        R"({"providers": [{"class": "kResNoteBoss", "object": "tXyz"}]})",
        R"({"providers": [{"class": "kResNoteBoss", "object": "capp", "properties": [{"id": "tA  "}]}]})",
        R"({"providers": [{"class": "kResNoteBoss", "object": "capp",
            "properties": [{"id": "tA  ", "name": "a", "type": "colour"}]}]})",
        R"({"providers": [{"class": "kResNoteBoss", "object": "capp",
            "properties": [{"id": "tA  ", "name": "a", "type": "text", "access": "sometimes"}]}]})",
        R"({"providers": [{"class": "kResNoteBoss", "object": "capp",
            "properties": [{"id": "pcls", "name": "kind", "type": "text"}]}]})",
        R"({"providers": [{"class": "kResNoteBoss", "object": "capp", "methods": [{"id": "open", "name": "open"}]}]})",
        R"({"providers": [{"class": "kResNoteBoss", "object": "capp",
            "methods": [{"id": "tM  ", "name": "m", "parameters": [{"id": "tP  ", "name": "p", "type": "text",
                                                                   "optional": "yes"}]}]}]})",
        R"({"providers": [{"class": "kResNoteBoss", "object": "capp", "elementOf": [7]}]})",
    };
    for (const std::string& elements : bad) {
        std::string error;
        PluginResources res;
        // The class part is the same valid text as in the test above, so a refusal can only come
        // from the elements.
        EXPECT_FALSE(Resources::Install(Write(File(kProviderClass, elements)), &res, &error)) << elements;
        // The message has to name the section, so that a failure elsewhere in the file would not
        // pass for the expected one.
        EXPECT_NE(error.find("scriptElements"), std::string::npos) << error;
        EXPECT_EQ(GetObjectModelInstance()->FindClass(ClassID(0x0E000C21)), nullptr) << "refused as a whole";
    }
}

}  // namespace
