#pragma once

// One entry of the issue's manifest: the ad itself, with its file or its text, its size, its
// ad number, its bleeds and its metadata. Placements refer to it by id.

#include <string>
#include <vector>

#include "host/base/Geometry.h"
#include "host/base/Types.h"
#include "host/text/PMString.h"
#include "jsonimport/model/LMRMetadata.h"
#include "jsonimport/model/LMRValue.h"

class LMRDocument;
class LMRIssue;

class LMRPlaceable {
public:
    // Content kind of a placeable without content text; 4 marks a text item.
    static constexpr int16 kNoContent = -1;
    static constexpr int16 kTextItem = 4;

    // Throws LMRReadError when the element is neither an object nor null (the manifest then
    // ends); every other failure leaves defaults.
    LMRPlaceable(LMRValue element, LMRIssue* issue);
    virtual ~LMRPlaceable() = default;

    // The record read through to its end (id and placements included).
    bool IsValid() const { return fValid; }
    PMString GetId() const { return Host(fId); }
    PMString GetName() const { return Host(fName); }
    PMString GetResolvedFilePath() const { return Host(fResolvedFilePath); }
    PMString GetExportedFileName() const { return Host(fExportedFileName); }
    PMString GetAdNumber() const { return Host(fAdNumber); }
    PMString GetDepthText() const { return Host(fDepthStr); }
    PMString GetWidthText() const { return Host(fWidthStr); }
    PMString GetContentText() const { return Host(fContent); }
    // The same texts in UTF-8.
    const std::string& GetIdUTF8() const { return fId; }
    const std::string& GetNameUTF8() const { return fName; }
    const std::string& GetResolvedFilePathUTF8() const { return fResolvedFilePath; }
    const std::string& GetDepthTextUTF8() const { return fDepthStr; }
    const std::string& GetWidthTextUTF8() const { return fWidthStr; }

    double GetDepth() const { return fDepth; }
    double GetWidth() const { return fWidth; }
    int32 GetColumns() const { return fColumns; }
    int16 GetContentKind() const { return fContentKind; }
    bool IsWiderThanPage() const { return fWiderThanPage; }
    bool IsBleed() const { return fBleed; }
    // Bleed amounts in points: left (outside), top, right (inside), bottom.
    const PMRect& GetBleeds() const { return fBleeds; }
    const std::vector<std::string>& GetPlacementIds() const { return fPlacementIds; }
    const LMRMetadata& GetMetadata() const { return fMetadata; }
    LMRIssue* GetIssue() const { return fIssue; }
    // A file chosen for a missing one: both path texts name it.
    void SetFilePaths(const std::string& path) { fExportedFileName = fResolvedFilePath = path; }

    // The text of one info field (a four-character field code) in UTF-8; empty when the code
    // has no key. withLabel non-zero puts the field's label in front.
    static void GetLMRFieldText(const LMRPlaceable* placeable, std::string& out, const LMRDocument* document,
                                int32 fieldCode, int16 withLabel);

private:
    static PMString Host(const std::string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }
    // The file-server path of an exported name on "/Volumes/"; empty when there is none.
    std::string PathFallback() const;

    LMRIssue* fIssue = nullptr;
    LMRMetadata fMetadata;
    std::string fId, fResolvedFilePath, fExportedFileName, fName, fContent, fAdNumber, fDepthStr, fWidthStr;
    double fDepth = 0, fWidth = 0;
    int32 fColumns = 0;
    int16 fContentKind = kNoContent;
    bool fWiderThanPage = false, fBleed = false;
    PMRect fBleeds;
    std::vector<std::string> fPlacementIds;
    bool fValid = false;
};
