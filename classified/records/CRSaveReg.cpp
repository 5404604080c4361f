/*
 * Maps tags, as unsigned keys, to save and read functions; with nothing registered, a lookup ends
 * before searching the map.
 */
#include "classified/records/CRSaveReg.h"

void CRSaveReg::Register(int32 tag, int32 type, SaveFunction save, ReadFunction read)
{
    fEntries.try_emplace(uint32(tag), Entry{tag, type, save, read});
    ++fCount;
}

const CRSaveReg::Entry* CRSaveReg::Find(int32 tag) const
{
    if (fCount == 0) return nullptr;
    auto it = fEntries.find(uint32(tag));
    return it == fEntries.end() ? nullptr : &it->second;
}
