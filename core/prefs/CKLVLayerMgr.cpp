/*
 * Resolves the layers an import places its items on and later runs the after-import actions on
 * them. Create copies the set's flags, fetches the default layer and then finds or makes each used
 * layer; LockLayers and HideLayers work from the copied flags, so the preference set is not needed
 * after Create. The work on the document goes through ITarnDocUtils, fetched in each method that
 * needs it. The caller owns the manager that Create returns.
 */
#include "core/prefs/CKLVLayerMgr.h"

#include "core/doctools/ITarnDocUtils.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/app/Session.h"

namespace {

// One row per layer, with getters as member pointers so that a single loop in Create serves them
// all. The rows must keep the order of the Layer enum, because the same index is used for kLayers,
// Flags and fMade.
struct LayerDef {
    const char* nameKey;
    bool16 (IKLVPrefSet::*use)();
    bool16 (IKLVPrefSet::*postAction1)();
    bool16 (IKLVPrefSet::*postAction2)();
};

// By CKLVLayerMgr::Layer.
const LayerDef kLayers[CKLVLayerMgr::kLayerCount] = {
    {"0x15a300kImportAdLayerName", &IKLVPrefSet::GetUseAdLayer, &IKLVPrefSet::GetAdLayerPostAction1,
     &IKLVPrefSet::GetAdLayerPostAction2},
    {"0x15a300kImportEditorialLayerName", &IKLVPrefSet::GetUseEditorialLayer,
     &IKLVPrefSet::GetEditorialLayerPostAction1, &IKLVPrefSet::GetEditorialLayerPostAction2},
    {"0x15a300kImportFolioLayerName", &IKLVPrefSet::GetUseFolioLayer, &IKLVPrefSet::GetFolioLayerPostAction1,
     &IKLVPrefSet::GetFolioLayerPostAction2},
    {"0x15a300kImportInfoboxLayerName", &IKLVPrefSet::GetUseInfoboxLayer, &IKLVPrefSet::GetInfoboxLayerPostAction1,
     &IKLVPrefSet::GetInfoboxLayerPostAction2},
    {"0x15a300kImportLabelsLayerName", &IKLVPrefSet::GetUseLabelsLayer, &IKLVPrefSet::GetLabelsLayerPostAction1,
     &IKLVPrefSet::GetLabelsLayerPostAction2},
};

using L = CKLVLayerMgr::Layer;
// ApplyPostAction reads exactly kLayerCount entries, so both orders must name each layer once.
const L kPostAction1Order[] = {L::kAd, L::kLabels, L::kFolio, L::kEditorial, L::kInfobox};
const L kPostAction2Order[] = {L::kAd, L::kEditorial, L::kFolio, L::kInfobox, L::kLabels};

}  // namespace

CKLVLayerMgr* CKLVLayerMgr::Create(IKLVPrefSet* prefSet, CKLVImportDialogOptions* options, const PMString& editionName)
{
    Utils<ITarnDocUtils> toolkit;
    if (!options || !toolkit) return nullptr;
    CKLVLayerMgr* mgr = new CKLVLayerMgr();
    mgr->EditionName = editionName;
    // With a null set the loop does not run, the flags stay 0 and all five layers become the
    // default layer below.
    for (int32 i = 0; prefSet && i < kLayerCount; ++i) {
        mgr->Flags[i].Use = (prefSet->*kLayers[i].use)();
        mgr->Flags[i].PostAction1 = (prefSet->*kLayers[i].postAction1)();
        mgr->Flags[i].PostAction2 = (prefSet->*kLayers[i].postAction2)();
    }
    // Fetched before the named layers because it is their fallback; without it there is no usable
    // manager.
    if (toolkit->GetDefaultLayer(&mgr->DefaultLayer) != kSuccess) {
        delete mgr;
        return nullptr;
    }
    // A used layer that cannot be made falls back to the default layer, so that no item is
    // ever placed on a null layer.
    for (int32 i = 0; i < kLayerCount; ++i) {
        // ref refers to the manager's own member, so the lookup writes straight into it and the
        // fallback replaces what it wrote. Use is tested first, so an unused layer is neither
        // looked up nor created.
        UIDRef& ref = mgr->LayerRef(Layer(i));
        mgr->fMade[i] = mgr->Flags[i].Use && mgr->FindOrCreateLayer(PMString(kLayers[i].nameKey), &ref) == kSuccess &&
                        ref.IsValid();
        if (!mgr->fMade[i]) ref = mgr->DefaultLayer;
    }
    return mgr;
}

int32 CKLVLayerMgr::FindOrCreateLayer(const PMString& nameKey, UIDRef* layer)
{
    Utils<ITarnDocUtils> toolkit;
    if (!toolkit) return kFailure;
    // A copy is translated, because the key is const and the layer is looked up by its translated
    // name.
    PMString name = nameKey;
    name.Translate();
    return toolkit->FindOrCreateLayer(layer, name);
}

UIDRef& CKLVLayerMgr::LayerRef(Layer layer)
{
    switch (layer) {
    case kAd: return AdLayer;
    case kEditorial: return EditorialLayer;
    case kFolio: return FolioLayer;
    case kInfobox: return InfoboxLayer;
    case kLabels: return LabelsLayer;
    default: return DefaultLayer;
    }
}

void CKLVLayerMgr::ApplyPostAction(const Layer* order, int16 LayerFlags::*flag, bool second)
{
    Utils<ITarnDocUtils> toolkit;
    if (!toolkit) return;
    for (int32 k = 0; k < kLayerCount; ++k) {
        Layer l = order[k];
        // A used layer that fell back holds the default layer's reference; without the fMade test
        // the action would lock or hide the document's default layer.
        if (!Flags[l].Use || !(Flags[l].*flag) || !fMade[l]) continue;
        if (second)
            toolkit->ApplyLayerPostAction2(LayerRef(l));
        else
            toolkit->ApplyLayerPostAction1(LayerRef(l));
    }
}

void CKLVLayerMgr::LockLayers() { ApplyPostAction(kPostAction1Order, &LayerFlags::PostAction1, false); }

void CKLVLayerMgr::HideLayers() { ApplyPostAction(kPostAction2Order, &LayerFlags::PostAction2, true); }

void CKLVLayerMgr::ActivateLabelsLayer(CKLVLayerMgr* manager)
{
    Utils<ITarnDocUtils> toolkit;
    // When the labels layer is unused or could not be made, this targets the default layer.
    if (manager && toolkit) toolkit->SetTargetLayer(manager->LabelsLayer);
}
