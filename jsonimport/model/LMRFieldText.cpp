/*
 * Turns a field code into the text an info box shows for an ad. The code is looked up in a fixed
 * table, the resulting key selects a value from the placeable or its metadata, and ids are
 * replaced by names from the preferences. Lengths without a ready text are computed from the
 * issue's column system and written in its units. Classification fields get a second step at the
 * end, because their names come from the classifications and not from the name lists.
 */
#include "jsonimport/model/LMRFieldText.h"

#include <cstdio>

#include "core/doctools/ValueFormat.h"
#include "jsonimport/model/LMRClassification.h"
#include "jsonimport/model/LMRDocument.h"
#include "jsonimport/model/LMRIssue.h"
#include "jsonimport/model/LMRPlaceable.h"
#include "jsonimport/model/LMRPreferences.h"

namespace {
// Packs four characters with the first in the highest byte: "ID  " gives 0x49442020. The array of
// 5 counts the terminator, so a literal of another length does not compile. The cast to uint8
// keeps a negative char from spreading into the higher bytes.
constexpr int32 Code(const char (&s)[5])
{
    return int32((uint32(uint8(s[0])) << 24) | (uint32(uint8(s[1])) << 16) | (uint32(uint8(s[2])) << 8) |
                 uint32(uint8(s[3])));
}

struct KeyEntry {
    int32 code;
    const char* key;
};

// Codes are unique but keys are not: both rect codes and the four bleed codes share a key and so
// give the same text.
constexpr KeyEntry kKeys[] = {
    {Code("3rdS"), "thirdsection"}, {Code("AISh"), "isshared"},      {Code("ALFT"), "left"},
    {Code("ARCT"), "rect"},         {Code("pRct"), "rect"},          {Code("ASEQ"), "sequence"},
    {Code("ATOP"), "adtop"},        {Code("AdBl"), "isbleed"},       {Code("AdPO"), "pageorder"},
    {Code("AdSz"), "adsize"},       {Code("BlBm"), "bleedsize"},     {Code("BlIn"), "bleedsize"},
    {Code("BlOu"), "bleedsize"},    {Code("BlTp"), "bleedsize"},     {Code("Catb"), "category"},
    {Code("Conv"), "standardsize"}, {Code("DTmd"), "truckmethod"},   {Code("GRID"), "gravity"},
    {Code("GRV2"), "gravity2"},     {Code("GRV3"), "gravity3"},      {Code("ID  "), "id"},
    {Code("JbID"), "JbID"},         {Code("KLAS"), "classification"}, {Code("MGID"), "migration"},
    {Code("MGR2"), "migration2"},   {Code("MGR3"), "migration3"},    {Code("PgCo"), "colNum"},
    {Code("PtID"), "partid"},       {Code("SUBK"), "subclass"},      {Code("WSST"), "done"},
    {Code("XREQ"), "xrequest"},     {Code("YREQ"), "yrequest"},      {Code("adKl"), "killed"},
    {Code("adUp"), "updated"},      {Code("p$$$"), "revenue"},       {Code("p2St"), "secondstat"},
    {Code("pAFB"), "frombot"},      {Code("pALM"), "fromleftmarg"},  {Code("pART"), "recordtype"},
    {Code("pASI"), "storyid"},      {Code("pASL"), "storylength"},   {Code("pASN"), "sectionnum"},
    {Code("pAT#"), "trackingnum"},  {Code("pATM"), "fromtopmarg"},   {Code("pAdA"), "insertafter"},
    {Code("pAdB"), "insertbefore"}, {Code("pAdC"), "insertcomment"}, {Code("pAdI"), "insert"},
    {Code("pAdN"), "insertname"},   {Code("pBkd"), "bookedsect"},    {Code("pCF0"), "notes"},
    {Code("pCF1"), "adnumber"},     {Code("pCF2"), "pickup"},        {Code("pCF3"), "pubdate"},
    {Code("pCF4"), "customer"},     {Code("pCF5"), "externalref"},   {Code("pCF6"), "rundate"},
    {Code("pClr"), "color"},        {Code("pCnf"), "conflicts"},     {Code("pCnt"), "counting"},
    {Code("pCol"), "columns"},      {Code("pCom"), "comment"},       {Code("pCou"), "coupon"},
    {Code("pCrt"), "creationdate"}, {Code("pDth"), "depth"},         {Code("pFln"), "resolvedpath"},
    {Code("pGua"), "guaranteed"},   {Code("pInr"), "interest"},      {Code("pIsh"), "issue"},
    {Code("pLRp"), "leftright"},    {Code("pLay"), "layer"},         {Code("pLoc"), "locked"},
    {Code("pMod"), "moddate"},      {Code("pMrk"), "market"},        {Code("pMst"), "must"},
    {Code("pPag"), "onpage"},       {Code("pPoB"), "percent"},       {Code("pPrd"), "product"},
    {Code("pRev"), "reverse"},      {Code("pRpl"), "repel"},         {Code("pRq2"), "secondsect"},
    {Code("pRqP"), "requestpage"},  {Code("pRqS"), "requestsect"},   {Code("pSR#"), "sectionrelative"},
    {Code("pSec"), "section"},      {Code("pSts"), "status"},        {Code("pTyp"), "type"},
    {Code("pWth"), "width"},        {Code("pXcd"), "excluded"},      {Code("pZon"), "zone"},
    {Code("pnam"), "name"},
};
// Ties the table to its number of entries, so adding or dropping a row also means changing this
// number.
static_assert(sizeof kKeys / sizeof kKeys[0] == 91);

// A length in the unit that the column system names.
std::string LengthText(double points, const std::string& unitName)
{
    // Agates have their own formatter; the other units share FormatInUnit. A unit name not listed
    // here is written in points.
    if (unitName == "agates") return FormatAgates(points).GetUTF8String();
    ClassID unit = plexa::unit::kPoints;
    if (unitName == "inches") unit = plexa::unit::kInches;
    else if (unitName == "picas") unit = plexa::unit::kPicas;
    else if (unitName == "millimeters") unit = plexa::unit::kMillimeters;
    else if (unitName == "ciceros") unit = plexa::unit::kCiceros;
    PMString text;
    FormatInUnit(points, unit, text);
    return text.GetUTF8String();
}

std::string ColourName(const std::string& v)
{
    // An empty value reads the same as "0". A value outside the list is shown unchanged.
    if (v.empty() || v == "0") return "Black Only";
    if (v == "1") return "Black Plus One";
    if (v == "2") return "Black Plus Two";
    if (v == "16") return "Process Color";
    if (v == "100") return "Any Color";
    return v;
}

// A width text stored with the ad wins; otherwise the width is computed from its column count.
std::string WidthText(const LMRPlaceable& p, const LMRIssue* issue)
{
    if (!p.GetWidthTextUTF8().empty()) return p.GetWidthTextUTF8();
    if (!issue) return {};
    const LMRColumnSystem& cs = issue->GetColumnSystem();
    const int32 columns = cs.GetColumns();
    // A column system without columns has no column width: no text.
    if (columns <= 0) return {};
    const double g = cs.GetGutter();
    // The same column width as on the page: 612 wide, margins 36, gutter 12 and 3 columns give
    // 172. An ad over 2 columns is then 12 + 2 * 172 = 356 points. An ad without columns has width
    // 0, since the formula would count a negative gutter.
    const double c = (cs.GetPageWidth() - cs.GetInsideMargin() - cs.GetOutsideMargin() - (columns - 1) * g) / columns;
    const int32 n = p.GetColumns();
    const double width = n > 0 ? (n - 1) * g + n * c : 0.0;
    return LengthText(width, cs.GetSystemWidth());
}
}  // namespace

void GetLMRKeyForFieldCode(int32 fieldCode, std::string& out)
{
    for (const auto& entry : kKeys)
        if (entry.code == fieldCode) {
            // Appends instead of assigning, so the caller passes an empty string and can tell an
            // unknown code by its staying empty.
            out += entry.key;
            return;
        }
}

// A null placeable gives an empty value, and a label is still put in front if asked for. Keys
// without a branch of their own are read from the metadata.
PMString FormatLMRFieldValue(const LMRPlaceable* placeable, const std::string& k, int16 withLabel)
{
    std::string v;
    const LMRIssue* issue = placeable ? placeable->GetIssue() : nullptr;
    const LMRPreferences* prefs = issue ? issue->GetPreferences() : nullptr;
    if (placeable) {
        const LMRPlaceable& p = *placeable;
        if (k == "name") {
            v = p.GetNameUTF8();
        } else if (k == "id") {
            v = p.GetIdUTF8();
        } else if (k == "resolvedpath") {
            v = p.GetResolvedFilePathUTF8();
        } else if (k == "columns") {
            char buffer[64];
            // The count is written with two decimals, as in 3.00cols.
            std::snprintf(buffer, sizeof buffer, "%.2lfcols", double(p.GetColumns()));
            v = buffer;
        } else if (k == "width") {
            v = WidthText(p, issue);
        } else if (k == "depth") {
            // A stored depth text wins as for the width. The fallback needs the issue for its
            // unit, so without one the text is empty.
            v = !p.GetDepthTextUTF8().empty() ? p.GetDepthTextUTF8()
                : issue                       ? LengthText(p.GetDepth(), issue->GetColumnSystem().GetSystemHeight())
                                              : std::string();
        } else if (k == "onpage" || k == "sequence") {
            const auto& ids = p.GetPlacementIds();
            for (size_t i = 0; i < ids.size(); ++i) {
                // The text after the last comma of each placement id is listed: "a,2" and "a,5"
                // give "2, 5". An id without a comma, or with nothing before it, is skipped.
                const size_t comma = ids[i].rfind(',');
                if (comma == std::string::npos || comma < 1) continue;
                v += ids[i].substr(comma + 1);
                if (i + 1 < ids.size()) v += ", ";
            }
        } else {
            v = p.GetMetadata().GetText(k);
            if (k == "color") {
                v = ColourName(v);
            } else if (prefs) {
                // These keys hold ids that are turned into names; all others keep their metadata
                // text.
                if (k == "section" || k == "requestsect") v = prefs->FindName(LMRPreferences::kSections, v);
                else if (k == "type") v = prefs->FindName(LMRPreferences::kTypes, v);
                else if (k == "zone") v = prefs->FindName(LMRPreferences::kZones, v);
                else if (k == "product") v = prefs->FindName(LMRPreferences::kProducts, v);
                else if (k == "market") v = prefs->FindName(LMRPreferences::kMarkets, v);
            } else if (k == "section" || k == "requestsect" || k == "type" || k == "zone" || k == "product" ||
                       k == "market") {
                // Without preferences there is no name to show, and a bare id is not shown in its
                // place.
                v.clear();
            }
        }
    }
    // The label is the property name of the key. Without preferences only ": " stands before the
    // value.
    if (withLabel != 0) v = (prefs ? prefs->FindName(LMRPreferences::kProperties, k) : std::string()) + ": " + v;
    return PMString(v, PMString::kDontTranslateDuringCall);
}

void LMRPlaceable::GetLMRFieldText(const LMRPlaceable* placeable, std::string& out, const LMRDocument* document,
                                   int32 fieldCode, int16 withLabel)
{
    out.clear();
    std::string key;
    GetLMRKeyForFieldCode(fieldCode, key);
    if (key.empty()) return;
    out = FormatLMRFieldValue(placeable, key, withLabel).GetUTF8String();
    if ((fieldCode == Code("KLAS") || fieldCode == Code("SUBK")) && document) {
        const LMRPreferences& prefs = document->GetPreferences();
        // The value starts after the label and the two characters of ": ". With the label "Class"
        // and the text "Class: 12" the start is 7 and the id is "12"; the label is kept and only
        // the id is replaced.
        const size_t start = withLabel != 0 ? prefs.FindName(LMRPreferences::kProperties, key).size() + 2 : 0;
        // The label is measured here with the document's preferences but was written with those of
        // the placeable's issue. If the placeable has no issue the text can be shorter than start,
        // and substr would throw. An id without a classification leaves the text as it was.
        if (start <= out.size())
            if (const LMRClassification* c = prefs.FindClassification(out.substr(start)))
                out = out.substr(0, start) + c->GetName();
    }
}
