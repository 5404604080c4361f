// Whole-page composites of a classified issue, placed before the items of their pages.
#include "classified/importer/CNRCFileImporter.h"
#include "classified/importer/CNRCImportContext.h"
#include "classified/importer/PlaceSettings.h"
#include "classified/reader/CPageComposite.h"
#include "core/doctools/ITarnDocUtils.h"
#include "host/app/Session.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/IPageItems.h"
#include "host/files/FileUtils.h"
#include "host/objmodel/DataBase.h"
#include "ui/bridge/IImportUIBridge.h"

namespace {
// The workspace's place index while a composite is placed.
constexpr int16 kCompositePlaceIndex = 6;
}  // namespace

// Places one composite per page entry, in the order of the list. When a range is set, entries
// without a usable page number or outside the range are passed over.
void CPageComposite::PlaceComposites(const UIDRef& document, const UIDRef& layer)
{
    Utils<ITarnDocUtils> tk;
    if (!tk || !document.IsValid()) return;
    tk->SetDocument(document);
    // The loop runs over a copy, so a change to fPages during placement cannot upset it.
    for (const Page& p : std::vector<Page>(fPages)) {
        const int32 n = p.pageNumber.GetAsNumber();
        if (fHasRange && (n == 0 || GetRangePosition(n) == 0)) continue;
        // The composite goes on the document page the page's items go on.
        int32 target = 0;
        if (!MapIssuePage(n, target)) target = n;
        // Document pages count from 1 and the toolkit's index from 0: target 3 becomes index 2.
        PlaceComposite(int16(target - 1), p.fileName, int16(n), layer);
    }
}

// Returns -1 only when the file is missing or is a folder, and 0 in all other cases, so 0 does not
// prove that something was placed. PlaceComposites ignores the result and goes on with the next
// page.
int16 CPageComposite::PlaceComposite(int16 targetIndex, const PMString& fileName, int16 pageNumber, const UIDRef& layer)
{
    Utils<ITarnDocUtils> tk;
    if (!tk) return 0;
    const PMString pageText = PMString::AsNumber(int32(targetIndex) + 1);
    if (fileName.IsEmpty()) {
        // This status makes the item walk place all items of the page, whatever their 'piPD' says.
        AddStatus(pageNumber != 0 ? PMString::AsNumber(int32(pageNumber)) : pageText, kNoComposite);
        return 0;
    }
    // A name of the page-planning system's own form ("Volume:folder:file") is looked for in
    // the composite folder under its last part.
    std::string leaf = fileName.GetUTF8String();
    // "Volume:folder:P1.pdf" becomes "P1.pdf"; a name without a colon stays whole.
    if (const size_t colon = leaf.find_last_of(':'); colon != std::string::npos) leaf = leaf.substr(colon + 1);
    IDFile file = FileUtils::PMStringToIDFile(fileName);
    // The name as given comes first; the composite folder is tried only when no such file exists.
    if (!FileUtils::DoesFileExist(file) && !CompositeFolder.IsEmpty()) {
        const IDFile folder = FileUtils::PMStringToIDFile(CompositeFolder);
        if (FileUtils::DoesFileExist(folder)) file = IDFile(folder.GetPath() + "/" + leaf);
    }
    if (!FileUtils::DoesFileExist(file) || FileUtils::IsDirectory(file)) {
        InterfacePtr<IImportUIBridge> bridge(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
        if (bridge) {
            PMString message("0x15a300kPageCompositeMissingTitle");
            message.Translate();
            message.AppendNumber(int32(targetIndex) + 1);
            PMString rest("0x15a300kPageCompositeMissingText");
            rest.Translate();
            message.Append(rest);
            message.SetTranslatable(kFalse);
            bridge->ShowWarningDialog(message);
        }
        return -1;
    }
    UIDRef page;
    PMReal width = 0;
    if (tk->GetPageWidth(targetIndex, &width, &page) != 0 || !page.IsValid()) return 0;
    InterfacePtr<IGeometry> geometry(
        static_cast<IGeometry*>(page.GetDataBase()->Instantiate(page.GetUID(), IGeometry::kDefaultIID)));
    if (!geometry) return 0;
    // Only the size is used: the frame starts at 0, 0, so a box from 36, 36 to 648, 828 gives a
    // frame of 612 by 792.
    const PMRect bounds = geometry->GetPathBoundingBox();
    // The target layer and the place index are shared with the items placed later, so both are
    // saved before they change. No return may be added between here and the restoring lines below.
    const UIDRef saved = tk->GetTargetLayer();
    tk->SetTargetLayer(layer);
    UIDRef frame, item;
    // A composite is placed with the workspace's place index of composites, which is restored after.
    int16 placeIndex = 0;
    const bool hasPlaceIndex = PlaceSettings::GetWorkspaceIndex(placeIndex);
    PlaceSettings::Set(kCompositePlaceIndex);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    if (tk->CreateRectangleFrame(targetIndex, PMRect(0, 0, bounds.Width(), bounds.Height()), &frame) == 0 &&
        frame.IsValid())
        tk->PlaceFile(frame, file, &item, -1, FourChar("cPag"));
    // An error from the frame or the file must not stay set for the items that follow.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    // Written back only if an index could be read before.
    if (hasPlaceIndex) PlaceSettings::Set(placeIndex);
    tk->SetTargetLayer(saved);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    AddStatus(pageNumber != 0 ? PMString::AsNumber(int32(pageNumber)) : pageText, kPlaced);
    // Only a file that really produced a page item counts as placed.
    if (item.GetUID().IsValid())
        if (CNRCImportContext* context = GetCurrentNRCImportContext()) context->CountPlacedItem();
    return 0;
}
