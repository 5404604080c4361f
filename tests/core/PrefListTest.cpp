/*
 * Tests the list of preference sets kept on the session workspace, both as an object in memory and
 * after a trip through bytes or the workspace file. Small helpers build lists, write them to a
 * stream, read them back and reduce them to one line of text, so that a whole list can be compared
 * at once. The plain tests work on transient lists, while the fixture tests change the workspace's
 * own list and put it back afterwards. Tests of the modify command follow one path: copy the
 * workspace list into the command, change the copy, process the command. The file tests add a
 * session restart to that path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/prefs/PrefSetAccess.h"
#include "core/registry/PlexaIDs.h"
#include "host/app/HostApp.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/commands/Subject.h"
#include "host/files/StreamUtil.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/ObjectModel.h"
#include "tests/core/PersistTestSupport.h"
#include "tests/host/WorkspaceFileFixture.h"

namespace {

namespace fs = std::filesystem;
using List = InterfacePtr<IKLVImportPrefs>;
using Set = InterfacePtr<IKLVPrefSet>;

// Takes the list interface of a fresh command object, so that a test can change it and leave the
// workspace alone. It is the same interface the modify command carries its data in.
List NewList()
{
    return List(CreateObject2<IKLVImportPrefs>(plexa::kKLVModifyPrefsCmdBoss, plexa::IID_IKLVIMPORTPREFS));
}
Set NewSet() { return Set(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss)); }
// Asks the workspace of the running session. The result is null when the workspace has no such
// interface, and it has to be asked for again after a session restart.
List WorkspaceList()
{
    InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
    return List(ws, UseDefaultIID());
}

// Marks the text as not translatable, so that names such as "D0" are stored and compared letter
// for letter.
PMString Text(const std::string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }
std::string Name(IKLVPrefSet* s)
{
    PMString n;
    s->GetName(n);
    return n.GetUTF8String();
}
// Gives the expected text as the host's string table has it, so that the tests do not depend on
// the wording in one language.
std::string Translated(const char* key)
{
    PMString s(key);
    s.Translate();
    return s.GetUTF8String();
}
int32 Code(const char (&s)[5]) { return int32(FourCC(s)); }

// Keeps the order of the fields, so that comparing two results checks their order as well as the
// choice of fields.
std::vector<int32> EnabledCodes(IKLVPrefSet* s)
{
    std::vector<int32> out;
    for (int32 i = 0; i < s->GetFieldCount(); ++i)
        if (s->GetFieldAt(i)->Enabled) out.push_back(s->GetFieldAt(i)->Code);
    return out;
}

// The names and kinds of a list's sets ("name/kind", ...) after its two indices.
std::string Summary(IKLVImportPrefs* list)
{
    // The display index comes first, then the classified one. The third number of a set is its
    // field count: "2 1 D0/1/0 C0/0/0 D1/1/0" is a list of three sets without fields, with D1 and
    // C0 current.
    std::string out = std::to_string(list->GetDisplaySetIndex()) + " " + std::to_string(list->GetClassifiedSetIndex());
    for (int32 i = 0; i < list->GetCount(); ++i)
        out += " " + Name(list->GetSet(i)) + "/" + std::to_string(list->GetSet(i)->GetKind()) + "/" +
               std::to_string(list->GetSet(i)->GetFieldCount());
    return out;
}

std::vector<uint8> Bytes(IKLVImportPrefs* list) { return WrittenBytes(list, plexa::kPersistKLVImportPrefsImpl); }

// Reads into the given list in place and answers the stream's state, so a test can check both the
// state and what became of the list.
StreamState Read(IKLVImportPrefs* list, std::vector<uint8> bytes)
{
    return ReadFromBytes(list, std::move(bytes), plexa::kPersistKLVImportPrefsImpl);
}

// Display-ad sets D0, D1 and classified sets C0, C1 in the order given ("DCDC").
void Fill(IKLVImportPrefs* list, const std::string& kinds)
{
    // The two kinds are numbered apart, so "DCD" gives D0, C0, D1. The sets are appended to
    // whatever the list already holds.
    int d = 0, c = 0;
    for (char k : kinds) {
        // 3 is neither of the two kinds, and such a set gets no fields. The kind is therefore set
        // by hand on the next line, and the summaries end in "/0".
        IKLVPrefSet* s = list->GetSet(list->AddNewPrefSet(3));
        s->SetKind(k == 'D' ? kTrue : kFalse);
        s->SetName(Text(k == 'D' ? "D" + std::to_string(d++) : "C" + std::to_string(c++)));
    }
}

TEST(PrefList, NewListIsEmpty)
{
    List list = NewList();
    ASSERT_TRUE(list);
    EXPECT_EQ(Summary(list), "0 0");
}

// A new name must be free in the whole list, whatever the kind: the first set is untitled, the
// second adds the copy suffix, the third and fourth add " 1" and " 2" to that. The unknown kind 3
// yields a set of kind 1 with no fields. Adding sets leaves both indices at 0.
TEST(PrefList, AddNewPrefSetNamesSetsAndGivesThemTheFieldsOfTheirKind)
{
    List list = NewList();
    const std::string untitled = Translated("0x15a300Untitled Settings");
    const std::string copy = Translated("0x15a300 copy");
    EXPECT_EQ(list->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet), 0);
    EXPECT_EQ(list->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet), 1);
    EXPECT_EQ(list->AddNewPrefSet(IKLVImportPrefs::kClassifiedSet), 2);
    EXPECT_EQ(list->AddNewPrefSet(3), 3);
    EXPECT_EQ(Summary(list), "0 0 " + untitled + "/1/41 " + untitled + copy + "/1/41 " + untitled + copy + " 1/0/31 " +
                                 untitled + copy + " 2/1/0");
    // Both kinds start with the same four fields enabled; a display-ad set has "pCF1" enabled as
    // well.
    EXPECT_EQ(EnabledCodes(list->GetSet(0)),
              (std::vector<int32>{Code("pnam"), Code("pWth"), Code("pDth"), Code("pClr"), Code("pCF1")}));
    EXPECT_EQ(EnabledCodes(list->GetSet(2)),
              (std::vector<int32>{Code("pnam"), Code("pWth"), Code("pDth"), Code("pClr")}));

    // Starts out translatable, so that the check below shows GetSetName clearing that flag and not
    // merely leaving it alone.
    PMString name = PMString("translatable");
    list->GetSetName(2, name);
    EXPECT_EQ(name.GetUTF8String(), untitled + copy + " 1");
    EXPECT_FALSE(name.GetTranslatable());
    // 7 is no kind the list hands out, so reading 0 afterwards proves that the value was written.
    int16 kind = 7;
    list->GetSetKind(2, &kind);
    EXPECT_EQ(kind, 0);
}

TEST(PrefList, DuplicateSetCopiesUnderACopyName)
{
    List list = NewList();
    IKLVPrefSet* ads = list->GetSet(list->AddNewPrefSet(IKLVImportPrefs::kClassifiedSet));
    ads->SetName(Text("Ads"));
    // These values are set before the duplication so that the copy has something of its own to
    // show: a copy that only took over the kind would miss them.
    ads->SetImageFitting(4);
    ads->SetTextFilter(Text("Tagged"));
    ads->SetFieldEnabled(Code("pKyW"), kTrue);
    EXPECT_EQ(list->DuplicateSet(0), 1);
    IKLVPrefSet* dup = list->GetSet(1);
    ASSERT_NE(dup, ads);
    EXPECT_EQ(Name(dup), "Ads" + Translated("0x15a300 copy"));
    EXPECT_EQ(dup->GetImageFitting(), 4);
    EXPECT_EQ(dup->GetTextFilter().GetUTF8String(), "Tagged");
    EXPECT_EQ(dup->GetKind(), kFalse);
    EXPECT_EQ(EnabledCodes(dup), EnabledCodes(ads));
    ASSERT_EQ(dup->GetFieldCount(), 31);
    // The fields are objects of their own too. With shared fields, enabling one in the copy would
    // change the original.
    EXPECT_NE(dup->GetFieldAt(0), ads->GetFieldAt(0));
    // The plain copy name is already taken by the first duplicate, so the second one gets a
    // number.
    EXPECT_EQ(list->DuplicateSet(0), 2);
    EXPECT_EQ(Name(list->GetSet(2)), "Ads" + Translated("0x15a300 copy") + " 1");
    // The list now holds three sets, so 3 is the first position past the end. A refused
    // duplication answers -1 and adds nothing.
    for (int32 bad : {-1, 3, 100}) EXPECT_EQ(list->DuplicateSet(bad), -1) << bad;
    EXPECT_EQ(list->GetCount(), 3);
}

TEST(PrefList, PositionsOutsideTheListChangeNothing)
{
    List list = NewList();
    Fill(list, "DC");
    const std::string before = Summary(list);
    Set other = NewSet();
    other->SetName(Text("other"));
    // With two sets in the list, 2 is the nearest position past the end, where an off-by-one check
    // would show.
    for (int32 bad : {-1, 2, 1000}) {
        list->RemoveSet(bad);
        list->CopySetFrom(bad, other);
        EXPECT_EQ(list->GetSet(bad), nullptr) << bad;
        EXPECT_EQ(list->QuerySet(bad), nullptr) << bad;
        // The name is emptied for a bad position, whereas the kind below keeps the value the
        // caller put in. Callers of GetSetKind must therefore give it a starting value.
        PMString name("x");
        list->GetSetName(bad, name);
        EXPECT_TRUE(name.IsEmpty()) << bad;
        EXPECT_FALSE(name.GetTranslatable());
        int16 kind = 7;
        list->GetSetKind(bad, &kind);
        EXPECT_EQ(kind, 7) << bad;
        Set dest = NewSet();
        list->CopySetTo(bad, dest);
        EXPECT_EQ(Name(dest), "") << "stays bare";
    }
    // Position 0 is valid here, so these calls test the null argument alone.
    list->CopySetFrom(0, nullptr);
    list->CopySetTo(0, nullptr);
    list->GetSetKind(0, nullptr);
    EXPECT_EQ(Summary(list), before);

    Set queried(list->QuerySet(1));
    EXPECT_EQ(queried.get(), list->GetSet(1));
}

TEST(PrefList, FindPrefSetByNameSkipsTheExcludedSet)
{
    List list = NewList();
    Fill(list, "DDC");
    // The name "D0" now occurs at 0 and 2, in sets of different kinds. The search ignores the kind
    // and answers the first match that is not the excluded set.
    list->GetSet(2)->SetName(Text("D0"));
    EXPECT_EQ(list->FindPrefSetByName(Text("D0"), nullptr), 0);
    EXPECT_EQ(list->FindPrefSetByName(Text("D0"), list->GetSet(0)), 2);
    // Upper and lower case count as different.
    EXPECT_EQ(list->FindPrefSetByName(Text("d0"), nullptr), -1);
    EXPECT_EQ(list->FindPrefSetByName(Text("D1"), list->GetSet(1)), -1);
}

TEST(PrefList, CopyFromIsDeepAndClearKeepsTheIndices)
{
    List list = NewList();
    Fill(list, "DCD");
    list->SetDisplaySetIndex(2);
    list->SetClassifiedSetIndex(1);
    List copy = NewList();
    Fill(copy, "CC");
    // The two sets already in the copy are replaced, not added to, and both indices come along
    // with the new sets.
    copy->CopyFrom(list);
    EXPECT_EQ(Summary(copy), Summary(list));
    for (int32 i = 0; i < 3; ++i) EXPECT_NE(copy->GetSet(i), list->GetSet(i));
    copy->GetSet(0)->SetName(Text("changed"));
    copy->RemoveSet(1);
    EXPECT_EQ(Summary(list), "2 1 D0/1/0 C0/0/0 D1/1/0");
    // Copying a list onto itself must not empty it first, or its sets would be lost. A null source
    // changes nothing either.
    copy->CopyFrom(copy);
    copy->CopyFrom(nullptr);
    EXPECT_EQ(copy->GetCount(), 2);
    copy->Clear();
    // The copy had indices 2 and 1. Removing position 1 moved the display index down to 1 and left
    // no classified set, hence -1. Clear drops the sets but keeps these two numbers.
    EXPECT_EQ(Summary(copy), "1 -1");
}

class WorkspacePrefs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ws = WorkspaceList();
        ASSERT_TRUE(ws) << "the set list is on the session workspace";
        // The workspace list is shared by all tests of the session, so a deep copy is kept in a
        // transient list and copied back in TearDown.
        saved = NewList();
        saved->CopyFrom(ws);
        // The error code is global. It is reset before and after a test, so that a failure in one
        // does not reach the next.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
    void TearDown() override
    {
        ws->CopyFrom(saved);
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
    List ws;
    List saved;
};

TEST_F(WorkspacePrefs, RemovingASetKeepsTheCurrentSets)
{
    struct Case {
        const char* kinds;
        int32 display, classified, removed;
        int32 expectDisplay, expectClassified;
    };
    // An index above the removed position drops by one and an index below it stays. An index on
    // the removed set moves to the first remaining set of its kind, or to -1. For "CDCD" with 3
    // and 0, removing 0 leaves "DCD": the display index drops to 2, and the first classified set
    // is now at 1.
    const Case cases[] = {
        {"DCDC", 2, 3, 0, 1, 2},    // both move down with their sets
        {"DCDC", 0, 1, 3, 0, 1},    // both stay
        {"DCDC", 2, 1, 2, 0, 1},    // the current display-ad set goes: the first one left
        {"CDCD", 3, 0, 0, 2, 1},    // the current classified set goes: the first one left
        {"DDC", 0, 2, 2, 0, -1},    // no classified set left
        {"D", 0, 0, 0, -1, -1},
        {"DC", -1, -1, 0, -1, -1},  // none stays none
        {"DC", 5, 9, 0, 4, 8},      // beyond the list: shifted with the rest
        {"DC", 5, 1, 7, 5, 1},      // outside: nothing happens
    };
    // The rule has to hold for a transient list and for the one on the workspace alike.
    for (List list : {NewList(), ws}) {
        for (const Case& c : cases) {
            // Clear keeps the indices of the case before, so both are set again for each case.
            list->Clear();
            Fill(list, c.kinds);
            list->SetDisplaySetIndex(c.display);
            list->SetClassifiedSetIndex(c.classified);
            list->RemoveSet(c.removed);
            EXPECT_EQ(list->GetDisplaySetIndex(), c.expectDisplay) << c.kinds << " remove " << c.removed;
            EXPECT_EQ(list->GetClassifiedSetIndex(), c.expectClassified) << c.kinds << " remove " << c.removed;
        }
    }
}

TEST_F(WorkspacePrefs, EveryChangeOfTheWorkspaceListMarksTheWorkspaceChanged)
{
    Fill(ws, "DC");
    Set other = NewSet();
    List source = NewList();
    // The changes run in this order on one list, each building on the one before. CopyFrom stands
    // last because its source is empty and leaves no sets behind.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"SetDisplaySetIndex", [&] { ws->SetDisplaySetIndex(1); }},
        {"SetClassifiedSetIndex", [&] { ws->SetClassifiedSetIndex(1); }},
        {"DuplicateSet", [&] { ws->DuplicateSet(0); }},
        {"AddNewPrefSet", [&] { ws->AddNewPrefSet(1); }},
        {"CopySetFrom", [&] { ws->CopySetFrom(0, other); }},
        {"RemoveSet", [&] { ws->RemoveSet(0); }},
        {"CopyFrom", [&] { ws->CopyFrom(source); }},
    };
    IDataBase* db = HostApp::GetWorkspaceDataBase();
    ASSERT_NE(db, nullptr);
    for (const auto& [what, change] : changes) {
        // Cleared before each change, since a mark left by the previous one would hide a change
        // that sets none.
        db->SetModified(false);
        change();
        EXPECT_TRUE(db->IsModified()) << what;
    }
    db->SetModified(false);
    PMString name;
    // The list is empty by now, so these reads also show that asking for a missing position does
    // not mark the workspace.
    ws->GetCount();
    ws->GetSetName(0, name);
    ws->FindPrefSetByName(name, nullptr);
    EXPECT_FALSE(db->IsModified());
}

TEST(PrefListPersistence, RoundTripsSetsOfBothKinds)
{
    List list = NewList();
    list->AddNewPrefSet(IKLVImportPrefs::kClassifiedSet);
    list->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
    list->GetSet(1)->SetFieldEnabled(Code("SUBK"), kTrue);
    list->GetSet(0)->SetAdjustDepth(12.25);
    list->SetDisplaySetIndex(1);
    list->SetClassifiedSetIndex(-1);
    const std::vector<uint8> bytes = Bytes(list);
    List back = NewList();
    // Starts with three unrelated sets, to show that reading replaces the old contents and does
    // not append to them.
    Fill(back, "DDD");
    ASSERT_EQ(Read(back, bytes), kStreamStateGood);
    EXPECT_EQ(Summary(back), Summary(list));
    EXPECT_EQ(EnabledCodes(back->GetSet(1)), EnabledCodes(list->GetSet(1)));
    EXPECT_EQ(back->GetSet(0)->GetAdjustDepth(), 12.25);
    // Writing the list again must give the same bytes, which also covers values the checks above
    // do not look at.
    EXPECT_EQ(Bytes(back), bytes);
    // Indices, then the count of sets.
    ASSERT_GE(bytes.size(), 12u);
    // Numbers take four bytes with the highest first: display index 1, classified index -1 as four
    // 0xFF, then two sets.
    EXPECT_EQ(std::vector<uint8>(bytes.begin(), bytes.begin() + 12),
              (std::vector<uint8>{0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}));
}

// Replaces four bytes at offset.
std::vector<uint8> With(std::vector<uint8> b, size_t offset, std::vector<uint8> b4)
{
    // Works on its own copy of the bytes, so the good data can be used for the next case. The
    // offset must leave room for the new bytes, because the vector does not grow.
    std::copy(b4.begin(), b4.end(), b.begin() + long(offset));
    return b;
}

TEST(PrefListPersistence, DamagedListDataFailsCleanly)
{
    List list = NewList();
    list->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
    list->AddNewPrefSet(IKLVImportPrefs::kClassifiedSet);
    list->SetClassifiedSetIndex(1);
    const std::vector<uint8> good = Bytes(list);
    auto cut = [&](size_t n) { return std::vector<uint8>(good.begin(), good.begin() + long(n)); };
    // The display-ad set's field count of 41 together with the bytes after it. The longer pattern
    // makes a chance match elsewhere in the data less likely than the count alone would.
    const std::vector<uint8> fieldCount = {0, 0, 0, 41, 0, 0, 0, 1, 0, '0'};
    const size_t fields =
        size_t(std::search(good.begin(), good.end(), fieldCount.begin(), fieldCount.end()) - good.begin());
    // A failed search gives the size of the data, which this check catches before the offset is
    // used.
    ASSERT_LT(fields, good.size());
    const size_t nameLength = 12 + 4 + 2;  // after the indices, the count and the aux text "0"
    struct Case {
        const char* what;
        std::vector<uint8> bytes;
    };
    // Counts are damaged in three ways: negative, huge, and plausible but larger than the data.
    // 0xFFFFFFD7 is -41, the true field count negated, and 0x1000 asks for 4096 fields. The cuts
    // at 6 and 11 bytes fall inside a number, while the one at 8 falls just after the two indices.
    const Case cases[] = {
        {"empty", {}},
        {"cut in the indices", cut(6)},
        {"cut before the count", cut(8)},
        {"cut in the count", cut(11)},
        {"cut in the first set", cut(40)},
        {"cut in the fields", cut(fields + 100)},
        {"cut in the middle", cut(good.size() / 2)},
        {"last byte missing", cut(good.size() - 1)},
        {"negative set count", With(good, 8, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"huge set count", With(good, 8, {0x7F, 0xFF, 0xFF, 0xFF})},
        {"one set too many", With(good, 8, {0, 0, 0, 3})},
        {"negative name length", With(good, nameLength, {0x80, 0, 0, 0})},
        {"huge name length", With(good, nameLength, {0x7F, 0xFF, 0xFF, 0xFF})},
        {"negative field count", With(good, fields, {0xFF, 0xFF, 0xFF, 0xD7})},
        {"huge field count", With(good, fields, {0x7F, 0xFF, 0xFF, 0xFF})},
        {"field count past the end", With(good, fields, {0, 0, 0x10, 0})},
    };
    for (const Case& c : cases) {
        List back = NewList();
        // Old sets and an index other than 0 are put in first, so that anything left over would
        // show. A failed read drops the old sets and those already read, and sets both indices to
        // 0, unlike Clear.
        Fill(back, "DC");
        back->SetDisplaySetIndex(1);
        EXPECT_NE(Read(back, c.bytes), kStreamStateGood) << c.what;
        EXPECT_EQ(Summary(back), "0 0") << c.what << ": an empty list, as a new one";
    }
}

// Counts what a subject tells it.
class Observer : public IObserver {
public:
    // The tests keep observers on the stack, so the reference calls do nothing: the object's life
    // ends with its scope, not with a count.
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    // Only records the call. The pointers are kept without a reference, so they may be compared
    // only while the subject and the command are still held.
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        calls.push_back({change, subject, protocol, changedBy});
    }
    struct Call {
        ClassID change;
        ISubject* subject;
        PMIID protocol;
        void* changedBy;
    };
    std::vector<Call> calls;
};

TEST_F(WorkspacePrefs, ModifyCommandReplacesTheListAndTellsEachObserverOnce)
{
    // Position 0 is D0 only because the workspace list starts out empty; Fill would otherwise
    // append behind older sets.
    Fill(ws, "D");
    Set oldSet(ws->QuerySet(0));  // held, so that a new set cannot take its place
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<ISubject> subject(workspace, UseDefaultIID());
    ASSERT_TRUE(subject);
    Observer a, b, elsewhere;
    subject->AttachObserver(&a, plexa::kKLVImportPrefsProtocol);
    subject->AttachObserver(&b, plexa::kKLVImportPrefsProtocol);
    // Attached to the same subject under another protocol, to show that the command tells only the
    // observers of its own.
    subject->AttachObserver(&elsewhere, PMIID(0x0E000777));

    // The list passed in serves to find the object it sits on: the command's item list then names
    // the workspace. The new contents go into the command's own list below.
    InterfacePtr<ICommand> cmd(CreateModifyPrefsCommand(ws));
    ASSERT_TRUE(cmd);
    ASSERT_EQ(cmd->GetItemList()->Length(), 1);
    EXPECT_EQ(cmd->GetItemList()->GetRef(0), GetUIDRef(workspace));
    List data(cmd, UseDefaultIID());
    ASSERT_TRUE(data);
    // The command replaces the whole list, so its data starts as a copy of the current one.
    // Anything not copied here would be gone from the workspace afterwards.
    data->CopyFrom(ws);
    data->AddNewPrefSet(IKLVImportPrefs::kClassifiedSet);
    data->GetSet(0)->SetName(Text("Renamed"));
    data->SetClassifiedSetIndex(1);
    // Emptied so that the single record checked below can only come from this command.
    CommandHistory::Clear();
    EXPECT_EQ(CmdUtils::ProcessCommand(cmd), kSuccess);

    EXPECT_EQ(Summary(ws), Summary(data));
    EXPECT_NE(ws->GetSet(0), data->GetSet(0)) << "the workspace holds copies";
    EXPECT_NE(ws->GetSet(0), oldSet.get()) << "and fresh sets";
    EXPECT_EQ(Name(oldSet), "D0") << "a set held elsewhere lives on";
    // The list changed in three ways, a new set, a new name and a new index, yet each observer
    // gets one call. It carries the command's class ID as the change and the command itself as the
    // origin.
    for (Observer* o : {&a, &b}) {
        ASSERT_EQ(o->calls.size(), 1u);
        EXPECT_EQ(o->calls[0].change, ClassID(0x4440B));
        EXPECT_EQ(o->calls[0].protocol, PMIID(0x44401));
        EXPECT_EQ(o->calls[0].subject, subject.get());
        EXPECT_EQ(o->calls[0].changedBy, static_cast<void*>(cmd.get()));
    }
    EXPECT_TRUE(elsewhere.calls.empty());
    ASSERT_EQ(CommandHistory::Records().size(), 1u);
    EXPECT_EQ(CommandHistory::Records()[0].commandClass, ClassID(0x4440B));
    EXPECT_EQ(CommandHistory::Records()[0].name.GetUTF8String(), "0x15a300ModKLVPrefs");
    // The observers are about to go out of scope and the subject outlives them, so it must not
    // keep pointers to them. The loop takes both protocols for each observer, which spares it from
    // knowing who was attached to which.
    for (Observer* o : {&a, &b, &elsewhere}) {
        subject->DetachObserver(o, plexa::kKLVImportPrefsProtocol);
        subject->DetachObserver(o, PMIID(0x0E000777));
    }
}

TEST_F(WorkspacePrefs, CopiesOfWorkspaceSetsForAnImport)
{
    // Gives C0 at 0, D0 at 1 and D1 at 2, so each of the three getters below should answer a
    // different set.
    Fill(ws, "CDD");
    ws->SetDisplaySetIndex(2);
    ws->SetClassifiedSetIndex(0);
    Set display(GetDisplayPrefSet());
    Set classified(GetClassifiedPrefSet());
    Set byIndex(GetPrefSetByIndex(1));
    // 3 is one past the end. The caller gets a set without a name here, not null.
    Set beyond(GetPrefSetByIndex(3));
    ASSERT_TRUE(display && classified && byIndex && beyond);
    EXPECT_EQ(Name(display), "D1");
    EXPECT_EQ(Name(classified), "C0");
    EXPECT_EQ(Name(byIndex), "D0");
    EXPECT_EQ(Name(beyond), "") << "a bare set";
    EXPECT_NE(display.get(), ws->GetSet(2)) << "a copy the caller owns";
    display->SetName(Text("changed"));
    EXPECT_EQ(Name(ws->GetSet(2)), "D1");

    // A negative index means that no set is current, and the getters answer null. An index past
    // the end, such as 7 below, gives a bare set, so callers have to tell the two apart.
    ws->SetDisplaySetIndex(-1);
    ws->SetClassifiedSetIndex(-2);
    EXPECT_EQ(GetDisplayPrefSet(), nullptr);
    EXPECT_EQ(GetClassifiedPrefSet(), nullptr);
    ws->SetDisplaySetIndex(7);
    Set bare(GetDisplayPrefSet());
    ASSERT_TRUE(bare);
    EXPECT_EQ(Name(bare), "");
}

TEST(ModifyPrefsCmd, WithoutAWorkspaceListFailsAndChangesNothing)
{
    EXPECT_EQ(CreateModifyPrefsCommand(NewList()), nullptr) << "a transient list is not on a persistent object";
    EXPECT_EQ(CreateModifyPrefsCommand(nullptr), nullptr);

    IObjectModel* om = GetObjectModelInstance();
    // The running workspace was built with the interface, so taking it off the class shows only in
    // a workspace made by a new session.
    om->RemoveAddIn(host::kWorkspaceBoss, plexa::IID_IKLVIMPORTPREFS);
    HostApp::EndSession();
    HostApp::StartSession();
    EXPECT_FALSE(WorkspaceList());
    // Created directly by its class, since CreateModifyPrefsCommand needs a workspace list to
    // start from.
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(plexa::kKLVModifyPrefsCmdBoss));
    ASSERT_TRUE(cmd);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(CmdUtils::ProcessCommand(cmd), kFailure);
    EXPECT_EQ(cmd->GetCommandState(), ICommand::kNotDone);
    // Null even for position 0: without a list there is not even a bare set.
    EXPECT_EQ(GetPrefSetByIndex(0), nullptr);
    EXPECT_EQ(GetDisplayPrefSet(), nullptr);
    EXPECT_EQ(GetClassifiedPrefSet(), nullptr);

    // Puts everything back for the tests that follow: the error code, the command, which is
    // released before its session ends, the interface on the workspace class, and a session built
    // with it.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    cmd.reset();
    om->AddIn(host::kWorkspaceBoss, {{plexa::IID_IKLVIMPORTPREFS, plexa::kPersistKLVImportPrefsImpl}},
              plexa::kPlexaPluginID);
    HostApp::EndSession();
    HostApp::StartSession();
    EXPECT_TRUE(WorkspaceList());
}

// The workspace in a file: what the command changed in one session is there in the next.
class WorkspaceFile : public WorkspaceFileFixture {
protected:
    // Reads the file byte for byte. A file that cannot be opened gives an empty vector.
    static std::vector<uint8> Slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Changes the workspace list through the modify command.
    static void Modify(const std::function<void(IKLVImportPrefs*)>& change)
    {
        // The same steps as any user of the command takes. The change is made on the command's
        // copy, and the workspace sees it only once the command is processed.
        List ws = WorkspaceList();
        InterfacePtr<ICommand> cmd(CreateModifyPrefsCommand(ws));
        ASSERT_TRUE(cmd);
        List data(cmd, UseDefaultIID());
        data->CopyFrom(ws);
        change(data);
        ASSERT_EQ(CmdUtils::ProcessCommand(cmd), kSuccess);
    }
};

TEST_F(WorkspaceFile, SetsChangedThroughTheCommandAreThereInTheNextSession)
{
    EXPECT_EQ(Summary(WorkspaceList()), "0 0") << "a new workspace";
    // The second set is named while the first is still untitled, so it gets the copy suffix and
    // keeps it after the first becomes "Daily".
    Modify([](IKLVImportPrefs* l) {
        l->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
        l->AddNewPrefSet(IKLVImportPrefs::kClassifiedSet);
        l->GetSet(0)->SetName(Text("Daily"));
        l->GetSet(0)->SetFieldEnabled(Code("pCom"), kTrue);
        l->SetClassifiedSetIndex(1);
    });
    // Taken before the restart, so that the comparison is with what the last session really held.
    const std::string expected = Summary(WorkspaceList());
    Restart();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Summary(WorkspaceList()), expected);
    EXPECT_TRUE(WorkspaceList()->GetSet(0)->IsFieldEnabled(Code("pCom")));

    // Removes "Daily", the only display-ad set. The display index becomes -1 and the classified
    // index drops from 1 to 0.
    Modify([](IKLVImportPrefs* l) { l->RemoveSet(0); });
    Restart();
    EXPECT_EQ(Summary(WorkspaceList()),
              "-1 0 " + Translated("0x15a300Untitled Settings") + Translated("0x15a300 copy") + "/0/31")
        << "the current classified set moved with its set; no display-ad set is left";
}

TEST_F(WorkspaceFile, DamagedSetDataStartsANewWorkspaceAndKeepsTheFileUntilASave)
{
    Modify([](IKLVImportPrefs* l) { l->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet); });
    Restart();
    const std::vector<uint8> good = Slurp(file);
    // The list's data follows its implementation ID and byte count.
    const std::vector<uint8> id = {0x00, 0x04, 0x44, 0x14};
    // The 8 skips the four bytes of the ID and the four of the byte count. If the ID is not found,
    // the sum lies past the end and the next check stops the test.
    const size_t data = size_t(std::search(good.begin(), good.end(), id.begin(), id.end()) - good.begin()) + 8;
    ASSERT_LT(data + 12, good.size());
    struct Case {
        const char* what;
        std::vector<uint8> bytes;
    };
    // Offsets count from the start of the list's data: the set count follows the two indices at 8,
    // and the first name's length is at 18.
    const Case cases[] = {
        {"huge set count", With(good, data + 8, {0x7F, 0xFF, 0xFF, 0xFF})},
        {"negative set count", With(good, data + 8, {0xFF, 0xFF, 0xFF, 0xFE})},
        {"huge name length", With(good, data + 18, {0x7F, 0xFF, 0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        // The session ends before the file is replaced, because ending it can write the workspace
        // and would overwrite the damaged bytes.
        HostApp::EndSession();
        // Also clears away the ".damaged" file of the case before, so the one checked below must
        // come from this round.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        // The stream is a temporary, so the file is written out and closed before the session
        // starts and reads it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), long(c.bytes.size()));
        HostApp::StartSession();
        ASSERT_TRUE(WorkspaceList()) << c.what;
        EXPECT_EQ(Summary(WorkspaceList()), "0 0") << c.what;
        EXPECT_EQ(Slurp(file), c.bytes) << c.what << ": the user's file stays while nothing is saved";
        // Gives the session something to save. Ending it then writes a new workspace file, and the
        // damaged one is set aside under its own name.
        Modify([](IKLVImportPrefs* l) { l->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet); });
        HostApp::EndSession();
        EXPECT_EQ(Slurp(file + ".damaged"), c.bytes) << c.what << ": the user's file is kept";
        // Leaves a session running for the next round, which begins by ending it.
        HostApp::StartSession();
    }
}

}  // namespace
