/*
 * Finds or makes the document's colour group and makes CMYK swatches for it. The UID from
 * GetOrCreateLumoraColorGroup can be passed as colorGroup to CreateSwatchInColorGroup, which
 * refuses an invalid one when it has components to work with. Both look for an existing object by
 * name before they make one, so repeated calls do not add duplicates. Failures are logged and
 * returned as kInvalidUID, except a failed add to the group, which is only logged.
 */
#include "jsonimport/styles/LMRColorGroup.h"

#include "core/doctools/DocQuery.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ImportLog.h"
#include "host/app/Session.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocUtils.h"
#include "host/document/IColorGroups.h"
#include "host/document/IDocument.h"

namespace {
constexpr const char* kGroupName = "Lumora";
constexpr int32 kAtEnd = -1;
// Values of the colour rendering object that swatches are made with.
constexpr int32 kVisible = 1, kEditable = 1, kRenderingKind = 0x7B0C, kSwatchSetting = 1;
constexpr size_t kSwatchComponents = 4;

IDataBase* DocumentDataBase()
{
    Utils<ITarnDocUtils> toolkit;
    return toolkit ? toolkit->GetDocument().GetDataBase() : nullptr;
}

UIDRef Workspace(IDataBase* db)
{
    // The document interface is looked up on the database's root object; the workspace it gives is
    // where the list of colour groups is then queried.
    InterfacePtr<IDocument> document = doctools::Query<IDocument>(db ? UIDRef(db, db->GetRootUID()) : UIDRef());
    return document ? document->GetDocWorkSpace() : UIDRef();
}
}  // namespace

UID GetOrCreateLumoraColorGroup()
{
    IDataBase* db = DocumentDataBase();
    if (!db) {
        WriteImportLog("Failed to get document database\r");
        return kInvalidUID;
    }
    const UIDRef workspace = Workspace(db);
    InterfacePtr<IColorGroupList> groups(doctools::Query<IColorGroupList>(workspace));
    if (!groups) {
        WriteImportLog("Failed to query color group list\r");
        return kInvalidUID;
    }
    const PMString name(kGroupName, PMString::kDontTranslateDuringCall);
    if (UID found = groups->FindGroupByName(name); found.IsValid()) {
        WriteImportLog("Lumora color group already exists\r");
        return found;
    }
    Utils<IColorGroupUtils> groupUtils;
    UID made = groupUtils ? groupUtils->CreateColorGroup(workspace, name, kAtEnd) : kInvalidUID;
    if (!made.IsValid()) WriteImportLog("Failed to create color group\r");
    return made;
}

UID CreateSwatchInColorGroup(const PMString& name, const std::vector<double>& components, UID colorGroup)
{
    Utils<ISwatchUtils> swatchUtils;
    InterfacePtr<ISwatchList> active(swatchUtils ? swatchUtils->QueryActiveSwatchList() : nullptr);
    if (!active) {
        WriteImportLog("Cannot query active swatch list!\r");
        return kInvalidUID;
    }
    // This test comes before the group check, so a colour without components gives black even when
    // colorGroup is invalid.
    if (components.empty()) return active->GetBlackSwatchUID();
    if (!colorGroup.IsValid()) {
        WriteImportLog("Invalid color group UID\r");
        return kInvalidUID;
    }
    // A swatch found by name is returned as it stands and is not added to colorGroup here.
    if (UID existing = active->FindSwatchUID(name); existing.IsValid()) return existing;

    Utils<IRenderingObjectUtils> renderingUtils;
    // This object only describes the swatch; the swatch itself comes from CreateNewSwatch below,
    // so colour, name and flags must be set before that call.
    InterfacePtr<IRenderingObject> rendering(
        renderingUtils ? static_cast<IRenderingObject*>(
                             renderingUtils->CreateRenderingObject(host::kColorRenderingBoss, host::IID_IRENDERINGOBJECT))
                       : nullptr);
    InterfacePtr<IColorData> colour(rendering, host::IID_ICOLORDATA);
    InterfacePtr<ISwatchSettings> settings(rendering, host::IID_ISWATCHSETTINGS);
    if (!rendering) {
        WriteImportLog("Render object is nil\r");
        return kInvalidUID;
    }
    if (!colour) {
        WriteImportLog("Failed to create color data\r");
        return kInvalidUID;
    }
    // A CMYK colour has four components: those beyond are left out, missing ones are 0.
    std::vector<PMReal> cmyk(kSwatchComponents, 0.0);
    // Components {0.1, 0.2, 0.3, 0.4, 1} give {0.1, 0.2, 0.3, 0.4}, and {0.5} gives {0.5, 0, 0,
    // 0}.
    for (size_t k = 0; k < kSwatchComponents && k < components.size(); ++k) cmyk[k] = components[k];
    colour->SetColorData(kCMYKSpace, cmyk);
    rendering->SetVisibility(kVisible);
    rendering->SetSwatchName(name);
    rendering->SetEditability(kEditable);
    rendering->SetRenderingKind(kRenderingKind);
    // This interface is optional: unlike a missing colour interface, its absence does not stop the
    // swatch from being made.
    if (settings) settings->SetSetting(kSwatchSetting);

    IDataBase* db = DocumentDataBase();
    if (!db) {
        WriteImportLog("Failed to get document database for swatch creation\r");
        return kInvalidUID;
    }
    const UID swatch = swatchUtils->CreateNewSwatch(rendering, db, host::kColorRenderingBoss, PMString());
    if (!swatch.IsValid()) {
        // The failed command's error stays out of the steps that follow.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        WriteImportLog("Failed to create swatch\r");
        return kInvalidUID;
    }
    Utils<IColorGroupUtils> groupUtils;
    // The swatch already exists at this point, so a failed add still returns its UID. The group's
    // UID is paired with db because a UID has meaning only within its own database.
    if (!groupUtils || groupUtils->AddSwatchToGroup(swatch, UIDRef(db, colorGroup), kAtEnd) != kSuccess)
        WriteImportLog("Failed to add swatch to color group\r");
    return swatch;
}
