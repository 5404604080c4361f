#pragma once

// The five import layers of one import (ads, editorial items, folios, info boxes, labels):
// made once the document exists, found or created when the preference set uses them, the
// document's default layer for those it does not use, and the after-import actions.

#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"

class CKLVImportDialogOptions;
class IKLVPrefSet;

class CKLVLayerMgr {
public:
    enum Layer : int32 { kAd = 0, kEditorial, kFolio, kInfobox, kLabels, kLayerCount };
    struct LayerFlags {
        int16 Use = 0;
        int16 PostAction1 = 0;
        int16 PostAction2 = 0;
    };

    // A manager for the toolkit's current document; null without import options or when the
    // document has no default layer. prefSet may be null (no layer is used).
    static CKLVLayerMgr* Create(IKLVPrefSet* prefSet, CKLVImportDialogOptions* options, const PMString& editionName);
    virtual ~CKLVLayerMgr() = default;

    // The layer named by the translated key, created when missing (ITarnDocUtils).
    int32 FindOrCreateLayer(const PMString& nameKey, UIDRef* layer);
    // For each used layer with the action's flag: lock it (Ad, Labels, Folio, Editorial,
    // Infobox), or hide it (Ad, Editorial, Folio, Infobox, Labels).
    void LockLayers();
    void HideLayers();
    // Makes the manager's Labels layer the toolkit's target layer; nothing for null.
    static void ActivateLabelsLayer(CKLVLayerMgr* manager);

    PMString EditionName;
    LayerFlags Flags[kLayerCount];  // by Layer
    // The layers the placement steps read. A used layer that could not be made is the
    // default layer too (and gets no after-import action).
    UIDRef AdLayer, EditorialLayer, FolioLayer, InfoboxLayer, LabelsLayer, DefaultLayer;

private:
    CKLVLayerMgr() = default;
    UIDRef& LayerRef(Layer layer);
    void ApplyPostAction(const Layer* order, int16 LayerFlags::*flag, bool second);

    bool fMade[kLayerCount] = {};  // found or created by name
};
