// The classified import context: publication, page names, field enables, defaults and units.
#include <gtest/gtest.h>

#include <utility>

#include "classified/importer/CNRCImportContext.h"
#include "classified/importer/CNRCImportContextScope.h"
#include "classified/reader/CIssue.h"
#include "core/facade/IImportFacade.h"
#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/registry/PlexaIDs.h"
#include "fixtures/NrcWriter.h"
#include "host/app/Session.h"
#include "host/files/StreamUtil.h"
#include "host/objmodel/ObjectModel.h"

namespace {

// A run that ends early still leaves no context behind.
int32 RunThatFails(CNRCImportContext& context, bool& seen)
{
    CNRCImportContextScope scope(context);
    seen = GetCurrentNRCImportContext() == &context && GetCurrentClassifiedPageNames() == &context;
    if (seen) return 1;
    return 0;
}

TEST(ImportContext, PublishedWhileItsScopeIsOpen)
{
    EXPECT_EQ(GetCurrentNRCImportContext(), nullptr);
    CNRCImportContext context;
    context.SetPageNames({"A1", "A2", "B3"});
    context.SetIssuePageCount(3);
    CPageRange range;
    context.SetPageRange(&range);
    {
        CNRCImportContextScope scope(context);
        EXPECT_EQ(GetCurrentNRCImportContext(), &context);
        // The page range and the facade's range check resolve names through it.
        CPageRange names;
        names.LowerBound = 1;
        names.UpperBound = 3;
        EXPECT_EQ(names.SetText(PMString("a2-b3")), 2);
        EXPECT_EQ(names.GetFirstPage(), 2);
        Utils<IImportFacade> facade;
        EXPECT_TRUE(facade->CheckPageRange(PMString("A1-A2")));
        EXPECT_FALSE(facade->CheckPageRange(PMString("A1-9")));  // beyond the issue
    }
    EXPECT_EQ(GetCurrentNRCImportContext(), nullptr);
    EXPECT_EQ(GetCurrentClassifiedPageNames(), nullptr);
    EXPECT_FALSE(Utils<IImportFacade>()->CheckPageRange(PMString("A1-A2")));

    bool seen = false;
    EXPECT_EQ(RunThatFails(context, seen), 1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(GetCurrentNRCImportContext(), nullptr);
    EXPECT_EQ(GetCurrentClassifiedPageNames(), nullptr);
}

TEST(ImportContext, PageNamesAndNumbers)
{
    // An issue whose first page carries the number 5 and whose page 2 has no name.
    nrcfix::File f;
    f.issue = nrcfix::IssueRecord(3);
    for (auto& field : f.issue.fields)
        if (field.tag == nrcfix::FourCC("piFP")) field = nrcfix::Field::Short(nrcfix::FourCC("piFP"), 5);
    CNRCImportContext context;
    CNRCImportContextScope scope(context);
    CIssue issue;
    context.SetIssue(&issue);
    static IDFile file("/tests/names.nrc");
    const nrcfix::Bytes bytes = f.Build();
    InterfacePtr<IPMStream> stream(
        StreamUtil::CreateMemoryStreamRead(std::vector<uint8>(bytes.begin(), bytes.end()), &file));
    ASSERT_EQ(issue.Open(stream, PMString("names.nrc")), 0);
    context.SetPageNames({"Ab3", "", "C"});
    EXPECT_EQ(context.GetPageName(1).GetUTF8String(), "Ab3");
    EXPECT_EQ(context.GetPageName(2).GetUTF8String(), "6");
    EXPECT_EQ(context.GetPageName(4).GetUTF8String(), "8");  // beyond the issue
    EXPECT_EQ(context.GetPageName(0).GetUTF8String(), "4");
    EXPECT_EQ(context.FindPageName("aB3"), 1);
    EXPECT_EQ(context.FindPageName("c"), 3);
    EXPECT_EQ(context.FindPageName("D"), -1);
    context.SetPageNames({});
    EXPECT_EQ(context.FindPageName("C"), -1);
}

TEST(ImportContext, DefaultsUnitsAndLabels)
{
    CNRCImportContext context;
    context.SetFlag(CNRCImportContext::kPageRange, 3);
    context.SetFlag(CNRCImportContext::kPlacePageLabels, 2);  // bit 0 of the argument counts
    context.SetFieldEnabled(7, 1);
    context.SetFirstPage(4);
    context.SetAdjustDepth(0.5);
    context.ResetDefaults();
    for (int16 n = 0; n < CNRCImportContext::kStoredEnables; ++n) EXPECT_EQ(context.GetFieldEnabled(n), n < 3) << n;
    EXPECT_EQ(context.GetFirstPage(), -1);
    EXPECT_FALSE(context.GetPageRangeFlag());
    EXPECT_TRUE(context.GetFlag(CNRCImportContext::kPlacePageLabels));
    EXPECT_TRUE(context.GetFlag(CNRCImportContext::kGroupInfoBox));
    EXPECT_EQ(context.GetAdjustDepthFlag(), 0);
    context.SetAdjustDepth(1e-9);
    EXPECT_EQ(context.GetAdjustDepth(), 0.0);

    const std::pair<int16, int32> units[] = {{4, 0x1203}, {6, 0x1201}, {7, 0x1205}, {9, 0x1207},
                                             {15, 0x1206}, {8, 0x1202}, {5, 0x1202}, {0, 0x1202}};
    for (auto [code, id] : units) EXPECT_EQ(CNRCImportContext::GetUnitID(code), id) << code;
    EXPECT_EQ(context.GetLabel(0).GetUTF8String(), "Name");
    EXPECT_EQ(context.GetLabel(30).GetUTF8String(), "Keyword");
    EXPECT_TRUE(context.GetLabel(31).IsEmpty());
    EXPECT_TRUE(context.GetLabel(-1).IsEmpty());
}

// Set entries 0..29 go to the built-in fields by name, later ones by position: entry 31 + k
// drives info field k, whose enable lives in the context up to number 38 and in the issue's
// display-ad info-field index from there.
TEST(ImportContext, FieldEnablesFromASet)
{
    nrcfix::File f;
    nrcfix::Chunk fia = nrcfix::Chunk::Of(nrcfix::kFiA);
    std::vector<nrcfix::Descriptor> many;
    for (int i = 0; i < 12; ++i) many.push_back(nrcfix::Descriptor::Of("F" + std::to_string(i), 0x71000000u + i, 1));
    fia.arrays = {nrcfix::DescriptorArray::Of(nrcfix::kDAd, many)};
    f.chunks = {fia};
    const nrcfix::Bytes bytes = f.Build();
    static IDFile file("/tests/fields.nrc");
    InterfacePtr<IPMStream> stream(
        StreamUtil::CreateMemoryStreamRead(std::vector<uint8>(bytes.begin(), bytes.end()), &file));
    CNRCImportContext context;
    CIssue issue;
    context.SetIssue(&issue);
    ASSERT_EQ(issue.Open(stream, PMString("fields.nrc")), 0);

    InterfacePtr<IKLVPrefSet> set(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss));
    set->AddDefaultClassifiedFields();
    // Unique ID before Customer.
    const int32 customer = set->GetFieldIndexByCode(int32(nrcfix::FourCC("pCF4")));
    const int32 unique = set->GetFieldIndexByCode(int32(nrcfix::FourCC("ID  ")));
    ASSERT_LT(unique, customer);
    set->GetFieldAt(unique)->Code = set->GetFieldAt(customer)->Code;
    std::swap(set->GetFieldAt(unique)->Name, set->GetFieldAt(customer)->Name);
    set->GetFieldAt(unique)->Enabled = kTrue;    // now the Customer entry, earlier in the list
    set->GetFieldAt(customer)->Enabled = kTrue;  // now the Unique ID entry
    for (int32 i = 31; i < 31 + 12; ++i) set->AddField(0x72000000 + i, PMString("Layout field " + std::to_string(i)));
    set->GetFieldAt(33)->Enabled = kTrue;  // info field 2
    set->GetFieldAt(41)->Enabled = kTrue;  // info field 10, beyond the context's own enables

    context.LoadFieldEnables(set);
    EXPECT_EQ(context.GetFieldEnabled(20), 1);  // Customer
    EXPECT_EQ(context.GetFieldEnabled(25), 1);  // Unique ID
    EXPECT_EQ(context.GetFieldEnabled(8), 1);   // Color, on in a new classified set
    EXPECT_EQ(context.GetFieldEnabled(28), 0);  // Clone status, off
    EXPECT_EQ(context.GetFieldEnabled(33), 1);
    EXPECT_EQ(context.GetFieldEnabled(34), 0);
    EXPECT_EQ(context.GetFieldEnabled(41), 1);
    int16 enabled = 0;
    ASSERT_TRUE(issue.GetInfoFieldEnabled(kNRCKindDisplayAd, 10, enabled));
    EXPECT_EQ(enabled, 1);
    ASSERT_TRUE(issue.GetInfoFieldEnabled(kNRCKindDisplayAd, 2, enabled));
    EXPECT_EQ(enabled, 0);  // numbers below 39 stay in the context
    // Numbers beyond the index read as 0 and are not stored.
    context.SetFieldEnabled(31 + 12, 1);
    EXPECT_EQ(context.GetFieldEnabled(31 + 12), 0);
    EXPECT_EQ(context.GetFieldEnabled(-1), 0);
}

}  // namespace
