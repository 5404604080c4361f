/*
 * Builds one manifest record in a single constructor pass, with optional values read under
 * separate guards so that a bad one costs only its own default. With an issue given, its column
 * system has to exist already, because the width is compared with the page width. Path candidates
 * are gathered first, then both path fields are overwritten with the one chosen. A missing id or
 * an unreadable placements list ends the pass early and leaves the record invalid.
 */
#include "jsonimport/model/LMRPlaceable.h"

#include "host/platform/PlatformSettings.h"
#include "host/text/CodePage.h"
#include "jsonimport/model/LMRColumnSystem.h"
#include "jsonimport/model/LMRIssue.h"
#include "jsonimport/model/LMRPreferences.h"
#include "jsonimport/paths/RemountPath.h"

LMRPlaceable::LMRPlaceable(LMRValue e, LMRIssue* issue)
    : fIssue(issue), fMetadata(e["contents"], issue ? issue->GetPreferences() : nullptr)
{
    const LMRPreferences* prefs = issue ? issue->GetPreferences() : nullptr;
    if (!LMRGuard([&] { fId = e["id"].Text(); })) return;
    // A null element has already failed on its id, so e is an object here and these two lookups
    // cannot throw. Lookups inside location or contents still can, which is why they stay guarded.
    const LMRValue location = e["location"];
    const LMRValue contents = e["contents"];
    LMRGuard([&] { fResolvedFilePath = location["resolvedFilePath"].Text(); });
    LMRGuard([&] { fExportedFileName = location["exportedFileName"].Text(); });
    std::string url, rel;
    const bool pair = LMRGuard([&] {
        url = location["remountURL"].Text();
        rel = location["shareRelativePath"].Text();
    });
    // PathFallback reads fExportedFileName, so it has to run before the assignment below replaces
    // that name.
    const std::string remounted = pair ? ResolveRemountPathUTF8(url, rel) : PathFallback();
    // One name for the file: the placement, the path label, the info box and the log all use it.
    fExportedFileName = fResolvedFilePath = ChooseReferencedPath({remounted, fResolvedFilePath, fExportedFileName});
    if (!LMRGuard([&] { fName = contents["name"]["value"].Text(); })) fName = "Untitled";
    LMRGuard([&] { fDepth = contents["depth"]["value"].Measure(); });
    LMRGuard([&] { fWidth = contents["width"]["value"].Measure(); });
    LMRGuard([&] { fColumns = contents["columns"]["value"].Integer(); });
    LMRGuard([&] { fContentKind = location["contentkind"].Integer16(); });
    LMRGuard([&] { fContent = contents["content"]["value"].Text(); });
    // A record of kind 4 with empty content therefore does not count as a text item.
    if (fContent.empty()) fContentKind = kNoContent;
    fWiderThanPage = issue && fWidth > issue->GetColumnSystem().GetPageWidth();

    // Ids read before a bad element are kept, but the return skips the bleeds, the ad number and
    // the size texts.
    if (!LMRGuard([&] {
            const LMRValue list = e["placements"];
            if (!list.IsArray()) throw LMRReadError("placements is not a list");
            for (const LMRValue& id : list.Elements()) fPlacementIds.push_back(id.Text());
        }))
        return;

    fBleed = fMetadata.GetText("isbleed") == "1";
    if (fBleed) {
        // Each side falls back on its own: with an amount of 9 and only bleedtop given as 12, the
        // rectangle holds 9, 12, 9, 9.
        const double amount = prefs ? prefs->GetBleedAmount() : 0.0;
        fBleeds = PMRect(fMetadata.GetNumber("bleedoutside", amount), fMetadata.GetNumber("bleedtop", amount),
                         fMetadata.GetNumber("bleedinside", amount), fMetadata.GetNumber("bleedbottom", amount));
    }
    LMRGuard([&] {
        const std::string& field = prefs ? prefs->GetPathNameField() : std::string();
        fAdNumber = (field.empty() ? contents["adnumber"] : contents[field])["value"].Text();
    });
    fValid = LMRGuard([&] {
        fDepthStr = e["depthstr"].Text();
        fWidthStr = e["widthstr"].Text();
    });
    // The size texts stand or fall together, so a depth text is dropped when the width text after
    // it fails.
    if (!fValid) fDepthStr.clear();
}

std::string LMRPlaceable::PathFallback() const
{
    // "/Volumes/Ad Share/May/a.pdf" gives the share "Ad%20Share" and the path "May/a.pdf". A name
    // with no slash after the share, or with an empty share, gives an empty result.
    static const std::string kVolumes = "/Volumes/";
    const std::string& name = fExportedFileName;
    if (name.size() <= kVolumes.size() || name.compare(0, kVolumes.size(), kVolumes) != 0) return {};
    const std::string rest = name.substr(kVolumes.size());
    const size_t slash = rest.find('/');
    if (slash == std::string::npos || slash < 1) return {};
    std::string share;
    for (char c : rest.substr(0, slash)) share += c == ' ' ? std::string("%20") : std::string(1, c);
    const std::string path = rest.substr(slash + 1);
    const std::string url = "smb://" + codepage::ToUTF8(Platform::GetFileServerName()) + "/" + share;
    return ResolveRemountPathUTF8(url, path);
}
