/*
 * Holds each item in its own buffer, so a pointer from ItemAt survives later appends; a null item
 * appends zeros.
 */
#include "classified/records/CFieldList.h"

void CFieldList::Append(const uint8* item)
{
    if (item)
        fItems.emplace_back(item, item + fItemSize);
    else
        fItems.emplace_back(size_t(fItemSize), uint8(0));
}

const uint8* CFieldList::ItemAt(int32 i) const
{
    if (i <= 0 || i > Count()) return nullptr;
    return fItems[size_t(i - 1)].data();
}
