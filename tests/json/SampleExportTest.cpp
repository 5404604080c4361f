// The sample JSON export of samples/ read into the model, its artwork found through the
// sample's network settings.
#include <gtest/gtest.h>

#include <fstream>

#include "host/files/FileUtils.h"
#include "host/platform/PlatformSettings.h"
#include "jsonimport/model/LMRDocument.h"
#include "jsonimport/model/LMRRuleColorRegistry.h"
#include "jsonimport/styles/LMRNotesStyle.h"
#include "jsonimport/styles/LMRObjectStyle.h"

// Reads the sample export into the model without creating a document, and compares its styles,
// pages, rules and items with the counts the sample is known to hold. The network settings are
// loaded first, because artwork paths are resolved while the model is read.
TEST(SampleExport, ReadsWithItsArtwork)
{
    std::string error;
    ASSERT_TRUE(Platform::LoadSettings(IDFile(PLEXA_SAMPLE_BUILD_DIR "/network-settings.json"), &error)) << error;
    std::ifstream in(PLEXA_SAMPLES_DIR "/courier-export.klvx");
    ASSERT_TRUE(in);
    // Emptied first, so the registered names found below must come from this export.
    LMRRuleColorRegistry::Clear();
    LMRDocument doc(nlohmann::json::parse(in));
    ASSERT_TRUE(doc.IsValid());
    const LMRIssue& issue = *doc.GetIssue();
    EXPECT_TRUE(doc.GetPreferences().IsValid());
    EXPECT_EQ(doc.GetPreferences().GetObjectStyles().size(), 3u);
    EXPECT_EQ(LMRNotesStyle::Get()->GetValues().name, "Page Notes");
    EXPECT_EQ(doc.GetPreferences().GetClassifications().size(), 3u);
    EXPECT_EQ(issue.GetMetadata().GetItems().size(), 13u);
    ASSERT_EQ(issue.GetPages().size(), 4u);
    EXPECT_EQ(issue.GetPages()[0]->GetModelId(), "SIX");
    EXPECT_EQ(issue.GetPages()[2]->GetModelId(), "FIVE");
    EXPECT_EQ(issue.GetPages()[0]->GetNotes().size(), 2u);
    EXPECT_EQ(issue.GetPages()[1]->GetGroupPlacements().size(), 1u);
    EXPECT_TRUE(LMRRuleColorRegistry::Contains("Courier Red"));
    EXPECT_TRUE(LMRRuleColorRegistry::Contains("Courier Blue"));

    // Tallied over the whole manifest, so the checks do not depend on the order of the items.
    int found = 0, bleeds = 0, texts = 0;
    for (const auto& p : issue.GetManifest()) {
        EXPECT_TRUE(p->IsValid()) << p->GetIdUTF8();
        // A resolved path alone does not count; the file behind it must exist once the path is
        // mapped to a local folder.
        if (FileUtils::DoesFileExist(FileUtils::PMStringToSysFile(p->GetResolvedFilePath()))) ++found;
        bleeds += p->IsBleed();
        texts += p->GetContentKind() == LMRPlaceable::kTextItem;
    }
    EXPECT_EQ(issue.GetManifest().size(), 8u);
    EXPECT_EQ(found, 5);  // of six with artwork, one names a file that is not there
    EXPECT_EQ(bleeds, 2);
    EXPECT_EQ(texts, 1);
    // A header's image path belongs to the placement and not to a manifest item, so it is checked
    // separately.
    const LMRPlacement& header = *issue.GetPages()[3]->GetPlacements()[0];
    EXPECT_TRUE(FileUtils::DoesFileExist(FileUtils::PMStringToSysFile(PMString(header.GetHeaderPath()))));
    Platform::SetSettings({});
}
