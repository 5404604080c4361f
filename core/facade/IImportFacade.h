#pragma once

// The options of the current import, written and read by the import dialogs and the importers
// of both plug-ins. It sits on the host's utilities object, lives as long as the session and
// keeps its values from one import to the next. The order of the operations is fixed: the
// user-interface plug-in calls them through this declaration.

#include <vector>

#include "core/registry/PlexaIDs.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/text/PMString.h"

// The edition names as both plug-ins pass them.
using EditionNameList = std::vector<PMString>;

class IImportFacade : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = plexa::IID_IIMPORTFACADE;

    // Import modes.
    enum { kNewDocument = 0, kInsertPages = 1, kOverlayPages = 2 };
    // Insert positions.
    enum { kAfterPage = 0, kBeforePage = 1, kAtStart = 2, kAtEnd = 3 };

    virtual int16 SetAccepted() = 0;    // accepted = 1; answers 1
    virtual int16 ClearAccepted() = 0;  // accepted = 0; answers 0
    virtual void SetEdition(int32 edition) = 0;  // 1-based; -1: none
    virtual void ClearEdition() = 0;             // SetEdition(-1)
    // SetAllPages(a), then for a = 1 SetAllPages(0) and SetStartOnLeftPage(0): all pages ends 0.
    virtual void SwitchAllPages(int16 allPages) = 0;
    virtual void SetFirstPage(int16 page) = 0;
    virtual void SetLastPage(int16 page) = 0;
    virtual void SetPageCount(int16 count) = 0;
    virtual void SetStartOnLeftPage(int16 value) = 0;
    virtual void SetMatchPageNumbers(int16 value) = 0;
    virtual void SetOverlayStartPage(int16 page) = 0;
    virtual void SetMasterIndex(const int32* index) = 0;
    virtual void SetInsertPosition(const int32* position) = 0;
    virtual uint16 SetInsertPage(const uint16* page) = 0;  // answers the value
    virtual int16 GetAllPages() = 0;
    virtual void SetAllPages(const int16* allPages) = 0;
    virtual int16 IsAccepted() = 0;
    virtual bool IsEditionCleared() = 0;
    virtual int32 GetEdition() = 0;
    virtual int16 GetFirstPage() = 0;
    virtual int16 GetLastPage() = 0;
    virtual int16 GetPageCount() = 0;
    virtual int16 GetStartOnLeftPage() = 0;
    virtual int16 GetMatchPageNumbers() = 0;
    virtual int16 GetOverlayStartPage() = 0;
    virtual int32 GetMasterIndex() = 0;
    virtual int32 GetInsertPosition() = 0;
    virtual uint16 GetInsertPage() = 0;
    virtual void SetImportMode(int16 mode) = 0;
    virtual int16 GetImportMode() = 0;
    virtual PMString GetFirstFolio() = 0;
    virtual void SetFirstFolio(const PMString& folio) = 0;
    virtual PMString GetLastFolio() = 0;
    virtual void SetLastFolio(const PMString& folio) = 0;
    virtual int16 GetEditionCount() = 0;
    // Replaces the count and the names.
    virtual void SetEditionNames(const int16* count, const EditionNameList& names) = 0;
    virtual EditionNameList GetEditionNames() = 0;
    // Written by the dialogs' Apply; read by nobody.
    virtual void SetRangeFlag(const int16* flag) = 0;
    virtual void SetRangePageCount(const int16* count) = 0;
    virtual void SetRangeText(PMString text) = 0;
    virtual int16 GetRangeFlag() = 0;
    virtual int16 GetRangePageCount() = 0;
    virtual PMString GetRangeText() = 0;
    // Whether the range text is a valid range of the classified import that is running;
    // false when none runs.
    virtual bool CheckPageRange(const PMString& range) = 0;
    virtual int16 GetKLVInfoBoxOnAdLayer() = 0;
    virtual void SetKLVInfoBoxOnAdLayer(int16 value) = 0;
    virtual int16 GetNRCInfoBoxOnAdLayer() = 0;
    virtual void SetNRCInfoBoxOnAdLayer(int16 value) = 0;
};
