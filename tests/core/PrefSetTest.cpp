/*
 * Exercises one preference set: its defaults, accessors, field entries, naming, copying,
 * persistent form and script objects. A table lists the stored values in stream order, with each
 * one's default and access as text, and the tests on defaults, setters, copies and persistence
 * loop over it. That order is part of what is tested: the expected bytes are written by walking
 * the table, so a new stored value needs its row at the same place as in the stream. The field
 * entries have their own expected tables, compared row by row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/registry/PlexaIDs.h"
#include "host/files/StreamUtil.h"
#include "host/objmodel/ObjectModel.h"
#include "tests/core/PersistTestSupport.h"

namespace {

using Set = InterfacePtr<IKLVPrefSet>;

// A new set has no name and no fields; tests that need fields add them.
Set NewSet() { return Set(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss)); }

// A transient list (the modify command's boss carries one).
InterfacePtr<IKLVImportPrefs> NewList()
{
    return InterfacePtr<IKLVImportPrefs>(
        CreateObject2<IKLVImportPrefs>(plexa::kKLVModifyPrefsCmdBoss, plexa::IID_IKLVIMPORTPREFS));
}

// Not translatable, so the text is stored and compared as written, even when it looks like a
// string key.
PMString Text(const std::string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }
std::string Utf8(const PMString& s) { return s.GetUTF8String(); }
// A text built from the key alone is translatable, so Translate can replace it with the entry of
// the string table.
std::string Translated(const char* key)
{
    PMString s(key);
    s.Translate();
    return Utf8(s);
}
// Prints at most six significant digits without trailing zeros, so 1.0 reads "1" and 46.5 reads
// "46.5". Test values have to fit in that to compare exactly.
std::string Real(PMReal v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}
// Undoes Code: the first character is in the highest byte, so the shifts 24, 16, 8 and 0 give
// "pnam" back in reading order.
std::string CodeText(int32 code)
{
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) s += char(uint32(code) >> shift);
    return s;
}
int32 Code(const char (&s)[5]) { return int32(FourCC(s)); }

// The fields as one text: the count, then code, name, aux text and flag of each entry.
std::string FieldsText(IKLVPrefSet* s)
{
    // Two disabled fields read "2|pnam,Name,0,0|pWth,Width,0,0". One comparison thus covers count,
    // order and contents.
    std::string out = std::to_string(s->GetFieldCount());
    for (int32 i = 0; i < s->GetFieldCount(); ++i) {
        const CKLVFieldInfo* f = s->GetFieldAt(i);
        out += "|" + CodeText(f->Code) + "," + Utf8(f->Name) + "," + Utf8(f->AuxString) + "," +
               std::to_string(f->Enabled);
    }
    return out;
}

// Every value of a set, in persistent order: its type, the value of a new set and access
// as text. Values without a getter (or whose getter answers a constant) have no get.
enum class Type { kText, kBool, kInt16, kReal, kFields };
// Values pass through text so that one loop can handle the different types. A null get or set
// means that the set offers no usable access, and loops have to test for it before calling.
struct Slot {
    const char* name;
    Type type;
    std::string fresh;
    std::function<std::string(IKLVPrefSet*)> get;
    std::function<void(IKLVPrefSet*, const std::string&)> set;
};

// The name is pasted into the getter's and setter's names and also kept as text for failure
// messages. Flags are printed as numbers, "0" or "1".
#define BOOL_SLOT(X, fresh)                                                                \
    Slot{#X, Type::kBool, fresh, [](IKLVPrefSet* s) { return std::to_string(s->Get##X()); }, \
         [](IKLVPrefSet* s, const std::string& v) { s->Set##X(bool16(std::stoi(v))); }}
#define INT16_SLOT(X, fresh)                                                                \
    Slot{#X, Type::kInt16, fresh, [](IKLVPrefSet* s) { return std::to_string(s->Get##X()); }, \
         [](IKLVPrefSet* s, const std::string& v) { s->Set##X(int16(std::stoi(v))); }}
// For getters that fill a text passed in by the caller; TEXT_SLOT is for those that return the
// text.
#define FILLED_TEXT_SLOT(X, fresh)                    \
    Slot{#X, Type::kText, fresh,                      \
         [](IKLVPrefSet* s) {                         \
             PMString t;                              \
             s->Get##X(t);                            \
             return Utf8(t);                          \
         },                                           \
         [](IKLVPrefSet* s, const std::string& v) { s->Set##X(Text(v)); }}
#define TEXT_SLOT(X, fresh)                                                     \
    Slot{#X, Type::kText, fresh, [](IKLVPrefSet* s) { return Utf8(s->Get##X()); }, \
         [](IKLVPrefSet* s, const std::string& v) { s->Set##X(Text(v)); }}
#define REAL_SLOT(X, fresh)                                                   \
    Slot{#X, Type::kReal, fresh, [](IKLVPrefSet* s) { return Real(s->Get##X()); }, \
         [](IKLVPrefSet* s, const std::string& v) { s->Set##X(std::stod(v)); }}

const std::vector<Slot>& Slots()
{
    // Built once, on first use. A row's index also feeds its test value, and one test takes row 1
    // to be the name, so moving rows changes more than the expected stream order.
    static const std::vector<Slot> slots = {
        FILLED_TEXT_SLOT(AuxString, "0"),
        FILLED_TEXT_SLOT(Name, ""),
        BOOL_SLOT(AfterImportStep, "0"),
        BOOL_SLOT(PlacePageLabels, "1"),
        BOOL_SLOT(MarginTextFrames, "0"),
        BOOL_SLOT(PageOption, "1"),
        INT16_SLOT(PromptMissingFiles, "0"),
        BOOL_SLOT(DocChoiceA, "0"),
        BOOL_SLOT(DocChoiceB, "0"),
        BOOL_SLOT(DocChoiceC, "1"),
        BOOL_SLOT(PlacePrefFlag, "1"),
        INT16_SLOT(PlacePrefIndex, "0"),
        INT16_SLOT(ImageDisplay, "3"),
        INT16_SLOT(ImageFitting, "0"),
        BOOL_SLOT(UseObjectStyle, "0"),
        Slot{"StrokeSwatch", Type::kText, "Black", nullptr,
             [](IKLVPrefSet* s, const std::string& v) { s->SetStrokeSwatch(Text(v)); }},
        FILLED_TEXT_SLOT(FillSwatch, "Paper"),
        TEXT_SLOT(ObjectStyleName, ""),
        Slot{"ReservedReal", Type::kReal, "1", nullptr, nullptr},
        BOOL_SLOT(ShowFieldLabels, "0"),
        BOOL_SLOT(OneFieldPerLine, "0"),
        BOOL_SLOT(GroupInfoBox, "0"),
        BOOL_SLOT(InfoBoxForLinked, "0"),
        BOOL_SLOT(InfoBoxForUnlinked, "0"),
        Slot{"Fields", Type::kFields, "0", FieldsText,
             [](IKLVPrefSet* s, const std::string&) {
                 // Ignores the value passed in and adds two fixed fields, the first of them
                 // enabled, so that copies and streams have both flag states to carry.
                 s->AddField(Code("pCF1"), Text("Ad No."));
                 s->AddField(Code("pnam"), Text("Title"));
                 s->SetFieldEnabled(Code("pCF1"), kTrue);
             }},
        BOOL_SLOT(UseAdLayer, "0"),
        BOOL_SLOT(AdLayerPostAction1, "0"),
        BOOL_SLOT(AdLayerPostAction2, "0"),
        BOOL_SLOT(UseEditorialLayer, "0"),
        BOOL_SLOT(EditorialLayerPostAction1, "0"),
        BOOL_SLOT(EditorialLayerPostAction2, "0"),
        BOOL_SLOT(UseFolioLayer, "0"),
        BOOL_SLOT(FolioLayerPostAction1, "0"),
        BOOL_SLOT(FolioLayerPostAction2, "0"),
        BOOL_SLOT(UseInfoboxLayer, "0"),
        BOOL_SLOT(InfoboxLayerPostAction1, "0"),
        BOOL_SLOT(InfoboxLayerPostAction2, "0"),
        BOOL_SLOT(UseLabelsLayer, "0"),
        BOOL_SLOT(LabelsLayerPostAction1, "0"),
        BOOL_SLOT(LabelsLayerPostAction2, "0"),
        BOOL_SLOT(Kind, "1"),
        TEXT_SLOT(InfoBoxStyle, ""),
        INT16_SLOT(InfoBoxVertAlign, "-1"),
        INT16_SLOT(InfoBoxHorzAlign, "-1"),
        REAL_SLOT(AdjustDepth, "-1"),
        TEXT_SLOT(TextFilter, "None"),
        BOOL_SLOT(WDXEnabled, "0"),
        INT16_SLOT(WDXMode, "0"),
        BOOL_SLOT(InfoBoxFlagLinked, "0"),
        BOOL_SLOT(InfoBoxFlagUnlinked, "0"),
        INT16_SLOT(ImportView, "0"),
        TEXT_SLOT(CompositeFolder, ""),
    };
    return slots;
}

// A value of the slot that differs from a new set's and from every other slot's.
std::string Distinct(const Slot& slot, size_t i)
{
    // A flag has just two values, so it gets the opposite of its default and is not unique among
    // the flags. The other values carry the row index: ImageDisplay, in row 12, gets "112", and
    // AdjustDepth, in row 44, gets "46.5".
    switch (slot.type) {
    case Type::kText: return std::string("v") + std::to_string(i) + " " + slot.name;
    case Type::kBool: return slot.fresh == "1" ? "0" : "1";
    case Type::kInt16: return std::to_string(100 + int(i));
    case Type::kReal: return Real(2.5 + double(i));
    case Type::kFields: return "";
    }
    return "";
}

// Skips rows without a setter, which keep their defaults. It also turns Kind to 0, so a test that
// needs display ads sets the kind afterwards.
void SetEveryValue(IKLVPrefSet* s)
{
    for (size_t i = 0; i < Slots().size(); ++i)
        if (Slots()[i].set) Slots()[i].set(s, Distinct(Slots()[i], i));
}

std::vector<uint8> Bytes(IKLVPrefSet* s) { return WrittenBytes(s, plexa::kKLVPrefSetImpl); }

// Reads a set from the bytes; answers the stream's state afterwards.
StreamState Read(IKLVPrefSet* s, std::vector<uint8> bytes)
{
    return ReadFromBytes(s, std::move(bytes), plexa::kKLVPrefSetImpl);
}

// Rows without a getter are passed over here; their stored values are checked through the bytes in
// the persistence tests.
TEST(PrefSet, NewSetHoldsTheDefaults)
{
    Set s = NewSet();
    ASSERT_TRUE(s);
    for (const Slot& slot : Slots())
        if (slot.get) {
            EXPECT_EQ(slot.get(s), slot.fresh) << slot.name;
        }
}

TEST(PrefSet, SettersStoreEveryValue)
{
    Set s = NewSet();
    SetEveryValue(s);
    for (size_t i = 0; i < Slots().size(); ++i) {
        const Slot& slot = Slots()[i];
        // The fields setter ignores its text, so there is no value to compare; the copy and
        // persistence tests cover the fields.
        if (!slot.get || slot.type == Type::kFields) continue;
        EXPECT_EQ(slot.get(s), Distinct(slot, i)) << slot.name;
    }
    // Setters of options answer the stored value; those of layer flags and a few others nothing.
    EXPECT_EQ(s->SetImageDisplay(2), 2);
    EXPECT_EQ(s->SetPageOption(kFalse), kFalse);
    // A negative mode is stored and answered as given.
    EXPECT_EQ(s->SetWDXMode(-4), -4);
    EXPECT_EQ(s->SetInfoBoxFlagUnlinked(kTrue), kTrue);
}

TEST(PrefSet, TextSettersMarkNamesNotTranslatable)
{
    Set s = NewSet();
    // One translatable key goes through the setters, so what comes back shows which of them drop
    // the mark.
    const PMString key("0x15a300INFO_Name");  // translatable
    s->SetName(key);
    s->SetAuxString(key);
    s->SetFillSwatch(key);
    s->SetObjectStyleName(key);
    s->SetInfoBoxStyle(key);
    PMString out;
    s->GetName(out);
    EXPECT_FALSE(out.GetTranslatable());
    EXPECT_EQ(Utf8(out), "0x15a300INFO_Name") << "stored, not translated";
    s->GetAuxString(out);
    EXPECT_FALSE(out.GetTranslatable());
    s->GetFillSwatch(out);
    EXPECT_FALSE(out.GetTranslatable());
    EXPECT_FALSE(s->GetObjectStyleName().GetTranslatable());
    // This setter differs from the four others: it keeps the mark of the text it was given.
    EXPECT_TRUE(s->GetInfoBoxStyle().GetTranslatable()) << "stored as given";
}

// The getter answers "[None]" whatever is stored, so the stored text shows up just in the
// persistent form. For this reason the table has no getter for it.
TEST(PrefSet, StrokeSwatchAlwaysReadsNone)
{
    Set s = NewSet();
    PMString out;
    s->GetStrokeSwatch(out);
    EXPECT_EQ(Utf8(out), "[None]") << "the stored default is Black";
    s->SetStrokeSwatch(Text("Black"));
    s->GetStrokeSwatch(out);
    EXPECT_EQ(Utf8(out), "[None]");
    Set copy = NewSet();
    copy->CopyFrom(s);
    copy->GetStrokeSwatch(out);
    EXPECT_EQ(Utf8(out), "[None]");
}

TEST(PrefSet, CopyFromIsDeep)
{
    Set source = NewSet();
    // Values away from the defaults are needed here, as a copy that missed one would otherwise
    // still look equal.
    SetEveryValue(source);
    Set copy = NewSet();
    copy->CopyFrom(source);
    for (const Slot& slot : Slots())
        if (slot.get) {
            EXPECT_EQ(slot.get(copy), slot.get(source)) << slot.name;
        }
    ASSERT_EQ(copy->GetFieldCount(), 2);
    EXPECT_NE(copy->GetFieldAt(0), source->GetFieldAt(0)) << "entries are copied, not shared";

    // Changing the copy leaves the source as it was.
    const std::string before = FieldsText(source);
    // Changes a flag, a name, the number of fields and the set's own name, so that sharing at any
    // of these places would show in the source.
    copy->GetFieldAt(0)->Enabled = kTrue;
    copy->GetFieldAt(1)->Name = Text("changed");
    copy->AddField(Code("pWth"), Text("Width"));
    copy->SetName(Text("other"));
    EXPECT_EQ(FieldsText(source), before);
    PMString name;
    source->GetName(name);
    // Row 1 is the name, which SetEveryValue set to "v1 Name".
    EXPECT_EQ(Utf8(name), Distinct(Slots()[1], 1));

    // A copy replaces the fields it held; a copy from itself or from nothing changes nothing.
    copy->CopyFrom(source);
    // The copy had grown to three fields by now, and is back to the source's two.
    EXPECT_EQ(FieldsText(copy), before);
    // Copying a set to itself must not drop the fields before they are read.
    copy->CopyFrom(copy);
    copy->CopyFrom(nullptr);
    EXPECT_EQ(FieldsText(copy), before);
}

// One expected field: its code, the string key of its name, and whether it starts enabled.
struct DefaultRow {
    const char* code;
    const char* key;
    bool on;
};

// The order counts, because row i is compared with field i. The keys are looked up in the string
// table, so their spelling has to match it exactly, and the code "ID  " needs its two trailing
// spaces to reach four characters.
const DefaultRow kDisplayRows[] = {
    {"pnam", "0x15a300INFO_Name", true},          {"pWth", "0x15a300INFO_Width", true},
    {"pDth", "0x15a300INFO_Depth", true},         {"pPag", "0x15a300INFO_OnPage", false},
    {"pRqP", "0x15a300INFO_ReqPage", false},      {"pTyp", "0x15a300INFO_Type", false},
    {"pClr", "0x15a300INFO_Color", true},         {"pFln", "0x15a300INFO_FilePath", false},
    {"pCom", "0x15a300INFO_Comment", false},      {"pSec", "0x15a300INFO_Section", false},
    {"pRqS", "0x15a300INFO_ReqSection", false},   {"pRq2", "0x15a300INFO_2ReqSection", false},
    {"pStC", "0x15a300INFO_Status", false},       {"pZon", "0x15a300INFO_Zone", false},
    {"pMrk", "0x15a300INFO_Market", false},       {"pPrd", "0x15a300INFO_Product", false},
    {"pRev", "0x15a300INFO_Reverse", false},      {"pCou", "0x15a300INFO_Coupon", false},
    {"pInr", "0x15a300INFO_Interest", false},     {"pLay", "0x15a300INFO_Layer", false},
    {"pLoR", "0x15a300INFO_LeftRight", false},    {"pGua", "0x15a300INFO_Guarenteed", false},
    {"ID  ", "0x15a300INFO_UniqueID", false},     {"pCF0", "0x15a300INFO_Notes", false},
    {"pCF1", "0x15a300INFO_AdNumber", true},      {"pCF2", "0x15a300INFO_Pickup", false},
    {"pCF3", "0x15a300INFO_PubDate", false},      {"pCF4", "0x15a300INFO_Customer", false},
    {"pCF5", "0x15a300INFO_ExtRefnum", false},    {"p$$$", "0x15a300INFO_Revenue", false},
    {"pCol", "0x15a300INFO_Columns", false},      {"pAT#", "0x15a300kAdTrakingNumber", false},
    {"AdBl", "0x15a300INFO_Bleed", false},        {"BlIn", "0x15a300INFO_BleedInside", false},
    {"BlOu", "0x15a300INFO_BleedOutside", false}, {"BlTp", "0x15a300INFO_BleedTop", false},
    {"BlBm", "0x15a300INFO_BleedBottom", false},  {"ASEQ", "0x15a300INFO_PageSeq", false},
    {"AdSz", "0x15a300INFO_Size", false},         {"KLAS", "0x15a300kImportInfoSFClassification", false},
    {"SUBK", "0x15a300kImportInfoSFSubClassification", false},
};

// Not a subset of the display-ad rows: it leaves out some of them, such as "pCF1", and has codes
// of its own, such as "pKyW". The first six rows are the same in both.
const DefaultRow kClassifiedRows[] = {
    {"pnam", "0x15a300INFO_Name", true},
    {"pWth", "0x15a300INFO_Width", true},
    {"pDth", "0x15a300INFO_Depth", true},
    {"pPag", "0x15a300INFO_OnPage", false},
    {"pRqP", "0x15a300INFO_ReqPage", false},
    {"pTyp", "0x15a300INFO_Type", false},
    {"pClf", "0x15a300kImportInfoClassification", false},
    {"pCfC", "0x15a300kImportInfoClassificationCode", false},
    {"pClr", "0x15a300INFO_Color", true},
    {"pFln", "0x15a300INFO_FilePath", false},
    {"pCom", "0x15a300INFO_Comment", false},
    {"piSr", "0x15a300kImportInfoItemNumber", false},
    {"pStC", "0x15a300INFO_Status", false},
    {"pCrt", "0x15a300kImportInfoCreationDate", false},
    {"pZon", "0x15a300INFO_Zone", false},
    {"pMrk", "0x15a300INFO_Market", false},
    {"pPrd", "0x15a300INFO_Product", false},
    {"pRev", "0x15a300INFO_Reverse", false},
    {"pCou", "0x15a300INFO_Coupon", false},
    {"pInr", "0x15a300INFO_Interest", false},
    {"ID  ", "0x15a300INFO_UniqueID", false},
    {"prCv", "0x15a300kImportInfoSizeCode", false},
    {"pCF0", "0x15a300INFO_Notes", false},
    {"pCF2", "0x15a300INFO_Pickup", false},
    {"qPub", "0x15a300kImportInfoPublicationInfo", false},
    {"pCF4", "0x15a300INFO_Customer", false},
    {"pCF5", "0x15a300INFO_ExtRefnum", false},
    {"pCF6", "0x15a300kImportInfoRunsheetDate", false},
    {"pCl?", "0x15a300kImportInfoCloneStatus", false},
    {"pXDt", "0x15a300kImportInfoExpirationDate", false},
    {"pKyW", "0x15a300kImportInfoKeyword", false},
};

TEST(PrefSet, DefaultFieldTables)
{
    struct Kind {
        const char* what;
        // A pointer to the member that adds the defaults, so that one loop can check both tables.
        void (IKLVPrefSet::*add)();
        const DefaultRow* rows;
        size_t count;
    };
    const Kind kinds[] = {
        {"display-ad", &IKLVPrefSet::AddDefaultDisplayFields, kDisplayRows, std::size(kDisplayRows)},
        {"classified", &IKLVPrefSet::AddDefaultClassifiedFields, kClassifiedRows, std::size(kClassifiedRows)},
    };
    // The counts 41 and 31 are also written out in other tests, among them the byte patterns that
    // locate the field count, so a changed table has to be followed up there.
    EXPECT_EQ(std::size(kDisplayRows), 41u);
    EXPECT_EQ(std::size(kClassifiedRows), 31u);
    for (const Kind& k : kinds) {
        Set s = NewSet();
        (s.get()->*k.add)();
        // Stops the test on a wrong count, because GetFieldAt answers null past the end and the
        // loop reads through the pointer.
        ASSERT_EQ(s->GetFieldCount(), int32(k.count)) << k.what;
        for (size_t i = 0; i < k.count; ++i) {
            const CKLVFieldInfo* f = s->GetFieldAt(int32(i));
            const DefaultRow& row = k.rows[i];
            EXPECT_EQ(CodeText(f->Code), row.code) << k.what << " " << i;
            EXPECT_EQ(Utf8(f->Name), Translated(row.key)) << row.key;
            // A key that is missing from the string table would translate to itself and pass the
            // comparison above, so that case is checked separately.
            EXPECT_NE(Utf8(f->Name), row.key) << "the string table has " << row.key;
            EXPECT_EQ(f->Enabled != 0, row.on) << k.what << " " << row.code;
            EXPECT_EQ(Utf8(f->AuxString), "0");
            EXPECT_NE(f->ScriptObject, nullptr) << "each entry has its script object";
        }
    }
}

TEST(PrefSet, FieldLookupsByCodeAndName)
{
    Set s = NewSet();
    s->AddDefaultDisplayFields();
    const int32 width = Code("pWth");
    // "pWth" is the second display-ad default, so it is expected at index 1, and "pPag" further
    // down at index 3.
    EXPECT_EQ(s->GetFieldIndexByCode(width), 1);
    EXPECT_EQ(s->FindFieldByCode(width), s->GetFieldAt(1));
    EXPECT_EQ(s->FindFieldByName(Text(Translated("0x15a300INFO_Width"))), s->GetFieldAt(1));
    EXPECT_EQ(s->GetFieldIndexByName(Text(Translated("0x15a300INFO_Width"))), 1);
    EXPECT_TRUE(s->IsFieldEnabled(width));
    // The setter answers the stored flag, so switching a field off answers false just as an
    // unknown code does.
    EXPECT_EQ(s->SetFieldEnabled(width, kFalse), kFalse);
    EXPECT_FALSE(s->IsFieldEnabled(width));
    EXPECT_EQ(s->SetFieldEnabled(Code("pPag"), kTrue), kTrue);
    EXPECT_TRUE(s->GetFieldAt(3)->Enabled);
    s->SetFieldName(width, Text("Breite"));
    PMString out;
    s->GetFieldName(width, out);
    EXPECT_EQ(Utf8(out), "Breite");

    // An entry name that is a key: a translatable query translates each entry's name first;
    // the index lookup does so for a query that is not translatable.
    s->SetFieldName(width, PMString("0x15a300INFO_Width"));
    // Both queries hold the same translated text and differ just in their mark, so any difference
    // in the answers comes from the mark.
    const PMString translatable(Translated("0x15a300INFO_Width"));
    const PMString fixed = Text(Translated("0x15a300INFO_Width"));
    EXPECT_EQ(s->FindFieldByName(translatable), s->GetFieldAt(1));
    EXPECT_EQ(s->FindFieldByName(fixed), nullptr);
    // The two lookups treat the mark in opposite ways: the same query that finds no entry above
    // gives index 1 here, and the other gives -1. One cannot stand in for the other when entry
    // names are keys.
    EXPECT_EQ(s->GetFieldIndexByName(fixed), 1);
    EXPECT_EQ(s->GetFieldIndexByName(translatable), -1);
}

TEST(PrefSet, LookupsThatMatchNothingAnswerNothing)
{
    Set s = NewSet();
    s->AddDefaultClassifiedFields();
    const int32 none = Code("zzzz");
    // Starts with text in it, to show that an unknown code empties the caller's text.
    PMString out = Text("x");
    s->GetFieldName(none, out);
    EXPECT_TRUE(out.IsEmpty());
    // Answers false although true was asked for, which tells the caller that nothing was stored.
    EXPECT_EQ(s->SetFieldEnabled(none, kTrue), kFalse);
    EXPECT_FALSE(s->IsFieldEnabled(none));
    EXPECT_EQ(s->FindFieldByCode(none), nullptr);
    EXPECT_EQ(s->GetFieldIndexByCode(none), -1);
    EXPECT_EQ(s->FindFieldByName(Text("no such field")), nullptr);
    EXPECT_EQ(s->GetFieldIndexByName(Text("no such field")), -1);
    s->SetFieldName(none, Text("y"));
    // Renaming or removing an unknown code must add nothing and drop nothing, so the 31 defaults
    // remain.
    s->RemoveFieldByCode(none);
    EXPECT_EQ(s->GetFieldCount(), 31);
    // 31 is the first index past the end, and 0x80000000 is the lowest int32, which a bounds check
    // without a test for negative values would let through.
    for (int32 i : {-1, 31, 1000, int32(0x80000000)}) EXPECT_EQ(s->GetFieldAt(i), nullptr) << i;
    s->ClearFields();
    EXPECT_EQ(s->GetFieldCount(), 0);
    EXPECT_EQ(s->GetFieldAt(0), nullptr);
}

TEST(PrefSet, AddFieldAndAddOrUpdateField)
{
    Set s = NewSet();
    s->AddField(Code("pnam"), PMString("0x15a300INFO_Name"));
    // A name an entry has already (after translation) adds nothing and keeps its code.
    s->AddField(Code("xxxx"), PMString("0x15a300INFO_Name"));
    s->AddField(Code("yyyy"), Text(Translated("0x15a300INFO_Name")));
    // The name is stored translated, so both later additions find it taken, one by its key and one
    // by its text. Their codes are dropped, and the entry keeps "pnam".
    EXPECT_EQ(FieldsText(s), "1|pnam," + Translated("0x15a300INFO_Name") + ",0,0");

    CKLVFieldInfo other;
    other.Code = Code("pCF1");
    other.Name = Text("Ad");
    other.AuxString = Text("aux");
    other.Enabled = kTrue;
    // Entries are matched by code: "pCF1" is new here, so it is appended, while the second call
    // below finds it and overwrites its name, text and flag.
    s->AddOrUpdateField(&other);  // appended as a copy
    ASSERT_EQ(s->GetFieldCount(), 2);
    EXPECT_NE(s->GetFieldAt(1), &other);
    other.Name = Text("Ad number");
    other.Enabled = kFalse;
    // The entry is a copy, so later changes to the caller's object do not reach it until it is
    // passed in again.
    EXPECT_EQ(Utf8(s->GetFieldAt(1)->Name), "Ad");
    s->AddOrUpdateField(&other);  // copied into the entry with its code
    // Passes the set one of its own entries, so the source and the target are the same object; the
    // entry has to come out unchanged.
    s->AddOrUpdateField(s->GetFieldAt(0));
    s->AddOrUpdateField(nullptr);
    EXPECT_EQ(FieldsText(s), "2|pnam," + Translated("0x15a300INFO_Name") + ",0,0|pCF1,Ad number,aux,0");
}

// AddField turns away a repeated name but not a repeated code, so two entries can share "pClr".
// Both have to go, although they are not neighbours, and the others keep their order.
TEST(PrefSet, RemoveFieldByCodeRemovesEveryEntryWithTheCode)
{
    Set s = NewSet();
    s->AddField(Code("pClr"), Text("Color"));
    s->AddField(Code("pnam"), Text("Name"));
    s->AddField(Code("pClr"), Text("Colour"));
    s->AddField(Code("pWth"), Text("Width"));
    s->RemoveFieldByCode(Code("pClr"));
    EXPECT_EQ(FieldsText(s), "2|pnam,Name,0,0|pWth,Width,0,0");
}

TEST(PrefSet, NamingRules)
{
    Set s = NewSet();
    s->SetUntitledName();
    PMString name;
    s->GetName(name);
    EXPECT_EQ(Utf8(name), Translated("0x15a300Untitled Settings"));
    // An untranslated key would come back as itself, so this checks that the string table has the
    // text.
    EXPECT_NE(Utf8(name), "0x15a300Untitled Settings");
    EXPECT_FALSE(name.GetTranslatable());

    const std::string copy = Translated("0x15a300 copy");
    // The cases below spell the names out in full, so they hold just for this exact text,
    // including its leading space.
    ASSERT_EQ(copy, " copy");
    struct Case {
        std::vector<std::string> others;
        std::string expected;
    };
    // A free name stays as it is, even if its " copy" form is taken. Otherwise " copy" is tried,
    // then numbers from 1 up: with "Ads", "Ads copy", "Ads copy 1" and "Ads copy 2" taken, the
    // result is "Ads copy 3", whatever the order in the list.
    const Case cases[] = {
        {{}, "Ads"},
        {{"Other", "Ads copy"}, "Ads"},
        {{"Ads"}, "Ads copy"},
        {{"Ads", "Ads copy"}, "Ads copy 1"},
        {{"Ads copy", "Ads", "Ads copy 2", "Ads copy 1"}, "Ads copy 3"},
        {{"ads"}, "Ads"},  // names compare with case
    };
    for (const Case& c : cases) {
        InterfacePtr<IKLVImportPrefs> list = NewList();
        for (const std::string& other : c.others) list->GetSet(list->AddNewPrefSet(3))->SetName(Text(other));
        // This set is not in the list, so every set in the list counts as another one.
        Set ads = NewSet();
        ads->SetName(Text("Ads"));
        ads->MakeUniqueCopyName(list);
        ads->GetName(name);
        EXPECT_EQ(Utf8(name), c.expected) << c.others.size();
    }

    // The set itself in the list does not count; without a list nothing changes.
    InterfacePtr<IKLVImportPrefs> list = NewList();
    // The set is the list's one member, so its own name must not count as taken and it stays
    // "Ads".
    IKLVPrefSet* inList = list->GetSet(list->AddNewPrefSet(3));
    inList->SetName(Text("Ads"));
    inList->MakeUniqueCopyName(list);
    inList->MakeUniqueCopyName(nullptr);
    inList->GetName(name);
    EXPECT_EQ(Utf8(name), "Ads");
}

// The persistent form, value by value in the fixed order: a text as int32 unit count and
// 16-bit units, flags as one byte, int16, reals as doubles; the fields as int32 count and
// entries of two texts, the code's four bytes least significant first and a flag.
std::vector<uint8> Layout(size_t hot, const std::string& hotValue)
{
    // Writes the expected bytes by hand instead of asking a set for them, so that an error in the
    // set's reading and writing cannot cancel itself out. The row given by hot gets its value, the
    // others zero, an empty text or no fields.
    InterfacePtr<IPMStream> w(StreamUtil::CreateMemoryStreamWrite());
    w->SetSwapping(kTrue);
    auto text = [&](const std::string& t) {
        // Counts bytes and writes one unit for each, which is right for ASCII; the test values
        // passed in contain nothing else.
        int32 n = int32(t.size());
        w->XferInt32(n);
        for (char c : t) {
            int16 u = int16(c);
            w->XferInt16(u);
        }
    };
    for (size_t i = 0; i < Slots().size(); ++i) {
        const std::string v = i == hot ? hotValue : "";
        switch (Slots()[i].type) {
        case Type::kText: text(v); break;
        case Type::kBool: {
            bool16 b = bool16(v.empty() ? 0 : std::stoi(v));
            w->XferBool(b);
            break;
        }
        case Type::kInt16: {
            int16 n = int16(v.empty() ? 0 : std::stoi(v));
            w->XferInt16(n);
            break;
        }
        case Type::kReal: {
            PMReal r = v.empty() ? 0.0 : std::stod(v);
            w->XferReal(r);
            break;
        }
        case Type::kFields: {
            // The fields row ignores the text it is given and writes a single entry, or a count of
            // 0 when it is not the chosen row.
            int32 n = i == hot ? 1 : 0;
            w->XferInt32(n);
            if (n) {
                // The auxiliary text comes before the name, the reverse of their order in
                // FieldsText, so this entry reads back as "1|pnam,Name,a,1".
                text("a");
                text("Name");
                // The code goes byte by byte from the lowest, so "pnam" appears as m, a, n, p,
                // while the other integers have their highest byte first.
                for (uchar b : {uchar('m'), uchar('a'), uchar('n'), uchar('p')}) w->XferByte(b);
                bool16 on = kTrue;
                w->XferBool(on);
            }
            break;
        }
        }
    }
    return StreamUtil::GetMemoryStreamBytes(w);
}

TEST(PrefSetPersistence, FormHasTheFixedOrder)
{
    // Each value in turn gets a distinct value, all others zero: a set reads exactly that
    // value into the right place and writes the same bytes back.
    for (size_t hot = 0; hot < Slots().size(); ++hot) {
        const Slot& slot = Slots()[hot];
        // Flags are always set to "1" here. Distinct would give "0" for those that default to 1,
        // which could not be told from the zeros around it.
        const std::string hotValue = slot.type == Type::kFields || slot.type == Type::kBool ? "1" : Distinct(slot, hot);
        const std::vector<uint8> bytes = Layout(hot, hotValue);
        Set s = NewSet();
        ASSERT_EQ(Read(s, bytes), kStreamStateGood) << slot.name;
        for (size_t i = 0; i < Slots().size(); ++i) {
            const Slot& other = Slots()[i];
            if (!other.get) continue;
            // These are the zeros of the stream and not a new set's defaults, so a value that was
            // skipped in reading shows up if its default is not zero.
            std::string expected = other.type == Type::kText ? "" : "0";
            if (i == hot) expected = other.type == Type::kFields ? "1|pnam,Name,a,1" : hotValue;
            EXPECT_EQ(other.get(s), expected) << other.name << " with " << slot.name << " set";
        }
        // Also covers the two rows without a getter, the stroke swatch and the reserved real,
        // whose values can be seen just in the bytes.
        EXPECT_EQ(Bytes(s), bytes) << slot.name << " is written back as read";
    }
}

TEST(PrefSetPersistence, RoundTripsBothKinds)
{
    for (bool16 kind : {kTrue, kFalse}) {
        Set s = NewSet();
        SetEveryValue(s);
        // Comes after SetEveryValue, which sets the kind to 0 for both rounds.
        s->SetKind(kind);
        if (kind)
            s->AddDefaultDisplayFields();
        else
            s->AddDefaultClassifiedFields();
        // The euro sign takes three bytes in UTF-8 but one 16-bit unit in the stream, so this
        // checks that lengths count units and that characters beyond ASCII survive.
        s->GetFieldAt(5)->Name = Text("Ünïcödé €");
        const std::vector<uint8> bytes = Bytes(s);
        Set back = NewSet();
        // This field must be gone after the read, as the comparison of the field texts below
        // shows.
        back->AddField(Code("old "), Text("replaced by the read"));
        ASSERT_EQ(Read(back, bytes), kStreamStateGood);
        for (const Slot& slot : Slots())
            if (slot.get) {
                EXPECT_EQ(slot.get(back), slot.get(s)) << slot.name;
            }
        EXPECT_EQ(Bytes(back), bytes);
        // Names in a stream are finished texts, so they come back not translatable.
        EXPECT_FALSE(back->GetFieldAt(0)->Name.GetTranslatable());
    }
}

TEST(PrefSetPersistence, DamagedSetDataFailsCleanly)
{
    Set s = NewSet();
    s->AddDefaultDisplayFields();
    const std::vector<uint8> good = Bytes(s);
    // The field count follows the first entry's position: find it before the first entry.
    const std::vector<uint8> firstEntry = {0, 0, 0, 41, 0, 0, 0, 1, 0, '0'};
    auto at = std::search(good.begin(), good.end(), firstEntry.begin(), firstEntry.end());
    // The offset found here is used for writing into copies of the data, so the test stops if the
    // pattern is missing.
    ASSERT_NE(at, good.end());
    const size_t fieldCount = size_t(at - good.begin());
    auto with = [&](size_t offset, std::vector<uint8> b4) {
        // Changes a copy, so the cases stay independent of each other.
        std::vector<uint8> b = good;
        std::copy(b4.begin(), b4.end(), b.begin() + long(offset));
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8> bytes;
    };
    // Offset 0 is the length of the first text. The damaged numbers are negative, very large, or
    // moderate but more than the data can supply, such as 65536 units or 4096 fields. The cut 20
    // bytes after the start of the field count falls in the first entry: 4 bytes of count, 6 of
    // auxiliary text, 4 of name length and 6 more.
    const Case cases[] = {
        {"empty", {}},
        {"cut in a text length", {good.begin(), good.begin() + 2}},
        {"cut in the fields", {good.begin(), good.begin() + long(fieldCount) + 20}},
        {"last byte missing", {good.begin(), good.end() - 1}},
        {"negative text length", with(0, {0xFF, 0xFF, 0xFF, 0xFE})},
        {"huge text length", with(0, {0x7F, 0xFF, 0xFF, 0xFF})},
        {"text longer than the rest", with(0, {0x00, 0x01, 0x00, 0x00})},
        {"negative field count", with(fieldCount, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"huge field count", with(fieldCount, {0x40, 0x00, 0x00, 0x00})},
        {"field count beyond the rest", with(fieldCount, {0x00, 0x00, 0x10, 0x00})},
    };
    for (const Case& c : cases) {
        Set back = NewSet();
        EXPECT_NE(Read(back, c.bytes), kStreamStateGood) << c.what;
        // The fields read before the failure may remain, so just the upper limit is checked: a
        // damaged count must not leave more entries than the 41 in the data.
        EXPECT_LE(back->GetFieldCount(), 41) << c.what;
    }
}

// Entries get script objects from the installed hooks and release them.
struct FakeScriptObject : IPMUnknown {
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    // The interface declares counting as const, so the counter has to be mutable.
    void AddRef() const override { ++refs; }
    void Release() const override
    {
        // Deletes itself when the last reference goes, so instances have to be created with new.
        if (--refs == 0) delete this;
    }
    // Starts at one, the reference that belongs to whoever created the object.
    mutable int refs = 1;
    // Rises and falls with construction and destruction, so 0 at the end means that nothing
    // leaked. The two counters below count hook calls and do not fall.
    static inline int live = 0;
    static inline int retyped = 0;
    static inline int attached = 0;
    FakeScriptObject() { ++live; }
    ~FakeScriptObject() override { --live; }
};

TEST(PrefSet, EntryScriptObjectsComeFromTheScriptingHooks)
{
    // Static, because a pointer to the table is installed and has to stay valid for as long as
    // entries may use it.
    static const CKLVFieldScriptHooks hooks{
        [] { return static_cast<IPMUnknown*>(new FakeScriptObject); },
        [](IPMUnknown*) { ++FakeScriptObject::retyped; },
        [](IPMUnknown*, IPMUnknown*, int32) { ++FakeScriptObject::attached; },
    };
    // The hooks are global, so the previous ones are kept and installed again for the tests that
    // follow.
    const CKLVFieldScriptHooks* installed = CKLVFieldScriptHooks::Installed();
    CKLVFieldScriptHooks::Install(&hooks);
    {
        Set s = NewSet();
        s->AddDefaultClassifiedFields();
        EXPECT_EQ(FakeScriptObject::live, 31);
        EXPECT_NE(s->GetFieldAt(0)->ScriptObject, nullptr);
        Set copy = NewSet();
        copy->CopyFrom(s);
        // Each of the 31 copied entries gets a script object of its own, so two sets hold 62 and
        // share none.
        EXPECT_EQ(FakeScriptObject::live, 62);
        EXPECT_NE(copy->GetFieldAt(0)->ScriptObject, s->GetFieldAt(0)->ScriptObject);
        // A local copy of an entry brings a 63rd script object, which belongs to no set.
        CKLVFieldInfo changed(*s->GetFieldAt(0));
        changed.Enabled = kFalse;
        // The code is already in the set, so the entry is updated in place and keeps its number of
        // script objects.
        s->AddOrUpdateField(&changed);
        EXPECT_EQ(FakeScriptObject::retyped, 1);
        // 31 entries in each of the two sets. Neither the local copy nor the update in place adds
        // a call.
        EXPECT_EQ(FakeScriptObject::attached, 62) << "each entry is attached to its set's script object";
        s->RemoveFieldByCode(Code("pnam"));
        EXPECT_EQ(FakeScriptObject::live, 62);  // 30 + 31 + the local copy
    }
    CKLVFieldScriptHooks::Install(installed);
    // The block above ended both sets and the local copy, so the remaining 62 objects must have
    // been released by now.
    EXPECT_EQ(FakeScriptObject::live, 0);
}

}  // namespace
