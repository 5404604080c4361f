#pragma once

// The pieces of one split classified ad (one story), in the order they were placed.

#include <vector>

#include "host/objmodel/UIDRef.h"

struct CBreakables {
    int32 segment = 0;
    UIDRef frame;
};

class CBreakablesList {
public:
    explicit CBreakablesList(int32 storyId = 0) : fStoryId(storyId & 0x1FFFFF) {}
    virtual ~CBreakablesList() = default;

    int32 GetStoryId() const { return fStoryId; }
    std::vector<CBreakables>& Pieces() { return fPieces; }

private:
    int32 fStoryId;
    std::vector<CBreakables> fPieces;
};
