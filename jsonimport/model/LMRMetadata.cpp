/*
 * Turns the contents value of an export into an ordered list of items, each with a text and, for
 * number datatypes, a number. The constructor does the reading; the lookups then scan the list
 * from the front, so the first of several equal keywords wins.
 */
#include "jsonimport/model/LMRMetadata.h"

#include "jsonimport/model/LMRPreferences.h"

bool LMRMetadata::IsNumberType(int32 t)
{
    return t == 2 || (t >= 6 && t <= 10) || t == 24;
}

LMRMetadata::LMRMetadata(LMRValue contents, const LMRPreferences* prefs)
{
    if (contents.IsNumberZero()) return;
    for (const LMRValue& element : contents.Items()) {
        if (element.IsNumberZero()) continue;
        LMRMetadataItem item;
        // One guard covers all three keys, so an item that fails halfway is dropped instead of
        // being stored half filled.
        const bool read = LMRGuard([&] {
            item.keyword = element["keyword"].Text();
            item.datatype = element["datatype"].Integer();
            const LMRValue value = element["value"];
            if (IsNumberType(item.datatype)) {
                item.number = value.Real();
                item.text = prefs ? prefs->FormatNumber(item.number) : LMRPreferences::FormatNumber(item.number, 2);
            } else if (item.datatype == 3 || item.datatype == 20) {
                item.text = std::to_string(value.Integer());
            } else if (item.datatype == 4) {
                // LMRPlaceable compares the text of isbleed with "1", so a true flag must keep
                // this spelling.
                item.text = value.Flag() ? "1" : "0";
            } else {
                item.text = value.Text();
            }
        });
        if (read) fItems.push_back(std::move(item));
    }
}

const LMRMetadataItem* LMRMetadata::Find(const std::string& keyword) const
{
    for (const auto& item : fItems)
        if (item.keyword == keyword) return &item;
    return nullptr;
}

double LMRMetadata::GetNumber(const std::string& keyword, double fallback) const
{
    const LMRMetadataItem* item = Find(keyword);
    // An item of a non-number datatype is found too and gives its default 0, not fallback.
    return item ? item->number : fallback;
}

std::string LMRMetadata::GetText(const std::string& keyword) const
{
    const LMRMetadataItem* item = Find(keyword);
    return item ? item->text : std::string();
}
