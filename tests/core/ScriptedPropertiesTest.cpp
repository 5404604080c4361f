/*
 * Tests the application properties through which a script prepares an import: their declared
 * types, what is stored for right and wrong values, the reset, and the target document's life.
 * Values go in through the host's scripting layer and are read back through the ScriptedImport
 * getters, since the properties can be set but not read by a script. They are kept outside any
 * test object, so the fixture resets them before and after each test. The later tests close
 * documents and check that the stored target is forgotten.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/registry/PlexaIDs.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/Subject.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/Documents.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/ObjectModel.h"
#include "host/scripting/IScriptProvider.h"
#include "host/scripting/ScriptElements.h"
#include "host/scripting/Scripting.h"

namespace {

using namespace plexa::script;

PMString P(const std::string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// Returns null when the command cannot be made, fails or lists no item, so callers check the
// result before using it.
IDataBase* NewDocument()
{
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kNewDocCmdBoss));
    if (!cmd) return nullptr;
    InterfacePtr<INewDocCmdData> data(cmd, UseDefaultIID());
    if (data) data->Set(NewDocCmdValues());
    ErrorCode err = CmdUtils::ProcessCommand(cmd);
    // The global error is cleared so that a failure here does not carry over into later commands.
    // The command's own result is already held in err, which decides what is returned.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return err == kSuccess && !cmd->GetItemList()->IsEmpty() ? cmd->GetItemList()->GetDataBase() : nullptr;
}

// The script object of the document's root, which is what p_TargetDocument accepts. A null
// database gives a null script.
InterfacePtr<IScript> DocumentScript(IDataBase* db)
{
    return InterfacePtr<IScript>(db ? static_cast<IScript*>(db->Instantiate(db->GetRootUID(), host::IID_ISCRIPT))
                                    : nullptr);
}

// The form in which GetTargetDocument reports a document, for comparing.
UIDRef RootOf(IDataBase* db) { return UIDRef(db, db->GetRootUID()); }

class ScriptedProperties : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetScriptedImportProperties();
        application.reset(Scripting::QueryApplication());
        ASSERT_TRUE(application);
    }
    void TearDown() override
    {
        // Resets before the documents are closed, so no target is set while they go.
        ResetScriptedImportProperties();
        host::CloseAllDocuments();
    }

    // Goes through the host rather than the setters, so the declared type and the provider both
    // take part.
    ErrorCode Set(ScriptID property, const ScriptData& value)
    {
        return Scripting::SetProperty(application, property, value);
    }

    InterfacePtr<IScript> application;
};

// What one property reads back, as text.
std::string Current(ScriptID id)
{
    // Booleans come back as "1" or "0", which is how the table of cases writes them.
    if (id == p_ShowImportDialog) return std::to_string(ScriptedImport::GetShowDialog());
    if (id == p_StartOnLeftPage) return std::to_string(ScriptedImport::GetStartOnLeftPage());
    if (id == p_MatchPageNumbers) return std::to_string(ScriptedImport::GetMatchPageNumbers());
    if (id == p_PrefSetName) return ScriptedImport::GetPrefSetName().GetUTF8String();
    if (id == p_EditionName) return ScriptedImport::GetEditionName().GetUTF8String();
    if (id == p_FirstPage) return ScriptedImport::GetFirstPage().GetUTF8String();
    if (id == p_LastPage) return ScriptedImport::GetLastPage().GetUTF8String();
    // Reached for an ID not listed above, the target document among them; it matches no expected
    // value, so such a case would fail visibly.
    return "?";
}

TEST_F(ScriptedProperties, DeclaredOnTheApplicationWithTheirTypes)
{
    struct Decl {
        ScriptID id;
        ScriptValueType type;
    };
    for (const Decl& d : {Decl{p_ShowImportDialog, ScriptValueType::kBoolean},
                          Decl{p_TargetDocument, ScriptValueType::kObject}, Decl{p_PrefSetName, ScriptValueType::kText},
                          Decl{p_EditionName, ScriptValueType::kText}, Decl{p_FirstPage, ScriptValueType::kText},
                          Decl{p_LastPage, ScriptValueType::kText}, Decl{p_StartOnLeftPage, ScriptValueType::kBoolean},
                          Decl{p_MatchPageNumbers, ScriptValueType::kBoolean}}) {
        SCOPED_TRACE(ScriptIDText(d.id));
        ClassID provider;
        const ScriptPropertyDecl* decl = ScriptElements::FindProperty(host::script::c_Application, d.id, &provider);
        ASSERT_NE(decl, nullptr);
        EXPECT_EQ(decl->type, d.type);
        // Write access alone is why the host refuses to read these properties in
        // PropertiesCanOnlyBeSet.
        EXPECT_EQ(decl->access, ScriptAccess::kWrite);
        EXPECT_EQ(provider, plexa::kAppAddOnScriptProviderBoss);
    }
}

TEST_F(ScriptedProperties, EachPropertyWithTheRightAndAWrongType)
{
    struct Case {
        ScriptID id;
        ScriptData right;
        std::string stored;
        ScriptData wrong;
        std::string before;  // the default, kept by the wrong value
    };
    // The wrong values include near misses: the integer 1 and the real 1.0 for a boolean, and an
    // enumeration code spelled like the text A1. They must be refused, not converted.
    const std::vector<Case> cases = {
        {p_ShowImportDialog, ScriptData::Boolean(kFalse), "0", ScriptData::Text(P("no")), "1"},
        {p_StartOnLeftPage, ScriptData::Boolean(kTrue), "1", ScriptData::Integer(1), "0"},
        {p_MatchPageNumbers, ScriptData::Boolean(kTrue), "1", ScriptData::Real(1.0), "0"},
        {p_PrefSetName, ScriptData::Text(P("Daily")), "Daily", ScriptData::Boolean(kTrue), ""},
        {p_EditionName, ScriptData::Text(P("North")), "North", ScriptData::Integer(2), ""},
        {p_FirstPage, ScriptData::Text(P("A1")), "A1", ScriptData::Enumeration(ScriptCode("A1  ")), ""},
        {p_LastPage, ScriptData::Text(P("A-4, late")), "A-4, late", ScriptData::Object(application), ""},
    };
    // Each property appears once in the table, so it still has its default when its turn comes.
    // The wrong value is tried twice, first against the default and then against a stored value,
    // because a refusal that cleared the property would go unnoticed the first time.
    for (const Case& c : cases) {
        SCOPED_TRACE(ScriptIDText(c.id));
        EXPECT_EQ(Current(c.id), c.before);
        EXPECT_EQ(Set(c.id, c.wrong), kScriptWrongTypeError);
        EXPECT_EQ(Current(c.id), c.before);
        EXPECT_EQ(Set(c.id, c.right), kSuccess);
        EXPECT_EQ(Current(c.id), c.stored);
        EXPECT_EQ(Set(c.id, c.wrong), kScriptWrongTypeError);
        EXPECT_EQ(Current(c.id), c.stored) << "a wrong value leaves the property as it was";
    }
    EXPECT_FALSE(ScriptedImport::GetPrefSetName().GetTranslatable()) << "names from scripts are not keys";
}

TEST_F(ScriptedProperties, PropertiesCanOnlyBeSet)
{
    ScriptData out;
    // Here the host itself turns the read away. The calls below go straight to the provider, to
    // show that it refuses as well.
    EXPECT_EQ(Scripting::GetProperty(application, p_PrefSetName, &out), kScriptWriteOnlyError);
    // The provider itself: a get carries no value and changes nothing.
    InterfacePtr<IScriptProvider> provider(CreateObject2<IScriptProvider>(plexa::kAppAddOnScriptProviderBoss));
    ASSERT_TRUE(provider);
    // A value other than the default, so that a get which reset or overwrote the property would be
    // noticed.
    ScriptedImport::SetEditionName(P("Kept"));
    for (ScriptID id : {p_ShowImportDialog, p_TargetDocument, p_EditionName}) {
        ScriptRequest get = ScriptRequest::Get();
        EXPECT_NE(provider->AccessProperty(id, &get, application), kSuccess);
        EXPECT_TRUE(get.GetReturnData().empty());
    }
    EXPECT_EQ(ScriptedImport::GetEditionName(), P("Kept"));
    EXPECT_EQ(ScriptedImport::GetShowDialog(), kTrue);
    // A put, so the refusal comes from the unknown ID and not from the direction of the access.
    ScriptRequest put = ScriptRequest::Put(ScriptCode("xxxx"), ScriptData::Boolean(kTrue));
    EXPECT_EQ(provider->AccessProperty(ScriptCode("xxxx"), &put, application), kScriptNoSuchPropertyError)
        << "other properties go to the base class";
}

TEST_F(ScriptedProperties, ResetRestoresEveryDefault)
{
    IDataBase* db = NewDocument();
    ASSERT_NE(db, nullptr);
    // This and the lines below move each property off its default; otherwise the checks after the
    // reset would pass even if it did nothing.
    ASSERT_EQ(Set(p_TargetDocument, ScriptData::Object(DocumentScript(db))), kSuccess);
    for (ScriptID id : {p_ShowImportDialog}) EXPECT_EQ(Set(id, ScriptData::Boolean(kFalse)), kSuccess);
    for (ScriptID id : {p_StartOnLeftPage, p_MatchPageNumbers}) EXPECT_EQ(Set(id, ScriptData::Boolean(kTrue)), kSuccess);
    for (ScriptID id : {p_PrefSetName, p_EditionName, p_FirstPage, p_LastPage})
        EXPECT_EQ(Set(id, ScriptData::Text(P("x"))), kSuccess);
    ResetScriptedImportProperties();
    EXPECT_EQ(ScriptedImport::GetShowDialog(), kTrue);
    EXPECT_FALSE(ScriptedImport::GetTargetDocument().IsValid());
    EXPECT_EQ(ScriptedImport::GetStartOnLeftPage(), kFalse);
    EXPECT_EQ(ScriptedImport::GetMatchPageNumbers(), kFalse);
    // Taking addresses works because these getters return references to the stored strings and not
    // temporary copies.
    for (const PMString* s : {&ScriptedImport::GetPrefSetName(), &ScriptedImport::GetEditionName(),
                              &ScriptedImport::GetFirstPage(), &ScriptedImport::GetLastPage()})
        EXPECT_TRUE(s->IsEmpty());
}

TEST_F(ScriptedProperties, TargetDocument)
{
    IDataBase* first = NewDocument();
    IDataBase* second = NewDocument();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Set(p_TargetDocument, ScriptData::Object(DocumentScript(first))), kSuccess);
    EXPECT_EQ(ScriptedImport::GetTargetDocument(), RootOf(first));

    // Objects that are not documents: 1, and the previous target stays.
    InterfacePtr<IScript> proxy(CreateObject2<IScript>(host::kScriptObjectBoss));
    ASSERT_TRUE(proxy);
    // The error tells two cases apart: an object that is not a document gives kFailure, while a
    // value that is not an object at all gives kScriptWrongTypeError.
    EXPECT_EQ(Set(p_TargetDocument, ScriptData::Object(proxy)), kFailure);
    EXPECT_EQ(Set(p_TargetDocument, ScriptData::Object(application)), kFailure);
    EXPECT_EQ(Set(p_TargetDocument, ScriptData::Text(P("document 2"))), kScriptWrongTypeError);
    EXPECT_EQ(ScriptedImport::GetTargetDocument(), RootOf(first));

    // A second valid document replaces the first without a reset in between.
    EXPECT_EQ(Set(p_TargetDocument, ScriptData::Object(DocumentScript(second))), kSuccess);
    EXPECT_EQ(ScriptedImport::GetTargetDocument(), RootOf(second));
}

TEST_F(ScriptedProperties, ClosedTargetDocumentIsNeverReached)
{
    IDataBase* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(Set(p_TargetDocument, ScriptData::Object(DocumentScript(doc))), kSuccess);
    host::Documents::Close(doc);
    EXPECT_FALSE(ScriptedImport::GetTargetDocument().IsValid());
    // Documents made afterwards (the host may put one where the closed one was) are no target.
    for (int i = 0; i < 4; ++i) {
        // A new database may get the address of the closed one. A target remembered by its pointer
        // alone would then seem valid again and name the wrong document. After the close, doc is
        // compared as an address and not used to reach anything.
        IDataBase* later = NewDocument();
        ASSERT_NE(later, nullptr);
        EXPECT_FALSE(ScriptedImport::GetTargetDocument().IsValid()) << "document " << i << (later == doc ? " (same place)" : "");
    }
}

TEST_F(ScriptedProperties, TheHostsClosingNoticeForgetsTheTarget)
{
    // The notice alone, for a document still open: the property forgets it at once, so that
    // no later document can pass for it whatever place the host gives that one.
    IDataBase* doc = NewDocument();
    IDataBase* other = NewDocument();
    ASSERT_TRUE(doc && other);
    ASSERT_EQ(Set(p_TargetDocument, ScriptData::Object(DocumentScript(doc))), kSuccess);
    // The session's subject is where the closing notice is sent, with the database concerned as
    // the last argument.
    InterfacePtr<ISubject> subject(GetExecutionContextSession(), ISubject::kDefaultIID);
    ASSERT_TRUE(subject);
    // The notice for the other document comes first, to show that the property compares databases
    // and does not forget its target on every closing.
    subject->Change(host::kDocumentClosingMessage, host::IID_IDOCUMENTLIST, other);
    EXPECT_EQ(ScriptedImport::GetTargetDocument(), RootOf(doc)) << "another document's notice";
    subject->Change(host::kDocumentClosingMessage, host::IID_IDOCUMENTLIST, doc);
    EXPECT_FALSE(ScriptedImport::GetTargetDocument().IsValid());
    // The document is still open, so the target was lost through the notice and not because a
    // check found the document gone.
    EXPECT_TRUE(host::Documents::IsOpen(doc));
}

TEST_F(ScriptedProperties, ClosedDocumentObjectIsNoTarget)
{
    IDataBase* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // Made while the document is open, so the value still holds a script object after the document
    // behind it has been closed. Setting it must then fail and leave no target.
    ScriptData value = ScriptData::Object(DocumentScript(doc));
    host::Documents::Close(doc);
    EXPECT_EQ(Set(p_TargetDocument, value), kFailure);
    EXPECT_FALSE(ScriptedImport::GetTargetDocument().IsValid());
}

}  // namespace
