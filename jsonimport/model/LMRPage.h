#pragma once

// One page of the issue: id, sequence, folio, its own column system and column model, its
// placements (ordinary and group placements, each in file order), its notes and flags.

#include <memory>
#include <string>
#include <vector>

#include "host/base/Types.h"
#include "jsonimport/model/LMRColumnSystem.h"
#include "jsonimport/model/LMRPlacement.h"
#include "jsonimport/model/LMRValue.h"

struct LMRNote {
    double timestamp = 0.0;
    std::string note;
    std::string datestring;
};

class LMRPage {
public:
    explicit LMRPage(LMRValue element);
    virtual ~LMRPage() = default;

    // Every required key (id, sequence, open, locked, colorkind) was read.
    bool IsValid() const { return fValid; }
    const std::string& GetId() const { return fId; }
    int32 GetSequence() const { return fSequence; }
    const std::string& GetFolioFormat() const { return fFolioFormat; }
    const std::string& GetFolio() const { return fFolio; }
    // The page's own column system; null when the page's reading ended before it.
    const LMRColumnSystem* GetColumnSystem() const { return fColumns.get(); }
    const std::string& GetModelId() const { return fModelId; }
    const std::vector<std::unique_ptr<LMRPlacement>>& GetPlacements() const { return fPlacements; }
    const std::vector<std::unique_ptr<LMRPlacement>>& GetGroupPlacements() const { return fGroups; }
    const std::vector<LMRNote>& GetNotes() const { return fNotes; }
    // "date: note\r" for each note in order.
    std::string GetNotesText() const;
    bool IsOpen() const { return fOpen; }
    bool IsLocked() const { return fLocked; }
    int32 GetColorKind() const { return fColorKind; }

private:
    std::string fId;
    int32 fSequence = 0;
    std::string fFolioFormat, fFolio;
    std::unique_ptr<LMRColumnSystem> fColumns;
    std::string fModelId;
    std::vector<std::unique_ptr<LMRPlacement>> fPlacements, fGroups;
    std::vector<LMRNote> fNotes;
    bool fOpen = false, fLocked = false;
    int32 fColorKind = 0;
    bool fValid = false;
};
