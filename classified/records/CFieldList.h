#pragma once

// The items of a 'LiSt' field: each a separate copy of item-size bytes, in the order appended.

#include <vector>

#include "host/base/Types.h"

class CFieldList {
public:
    explicit CFieldList(int32 itemSize) : fItemSize(itemSize > 0 ? itemSize : 0) {}
    virtual ~CFieldList() = default;

    void Append(const uint8* item);
    // Item i counted from 1; null for i <= 0 or i > Count().
    const uint8* ItemAt(int32 i) const;
    int32 Count() const { return int32(fItems.size()); }
    int32 ItemSize() const { return fItemSize; }

private:
    int32 fItemSize;
    std::vector<std::vector<uint8>> fItems;
};
