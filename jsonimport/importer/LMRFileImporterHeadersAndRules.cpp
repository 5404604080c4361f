// Classification headers (a frame with the header image or empty, the header text over it,
// the style's fill, side rules and paragraph style, grouped) and rules (two-point lines with
// their stroke), each with its script labels.
#include "jsonimport/importer/LMRFileImporter.h"

#include <cstdio>

#include "core/doctools/DocQuery.h"
#include "core/doctools/ITarnDocUtils.h"
#include "host/app/Session.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/Prompts.h"
#include "core/doctools/ScriptLabels.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/commands/CmdUtils.h"
#include "host/document/DocUtils.h"
#include "host/document/IPageItems.h"
#include "host/files/FileUtils.h"
#include "jsonimport/model/LMRClassification.h"
#include "jsonimport/model/LMRPlacement.h"
#include "jsonimport/styles/LMRObjectStyle.h"

// Builds the page items for one header or one rule per call and hands back its base frame or line,
// or an invalid reference when none was made. For a header, the image question is settled first,
// then the base frame is made; fill, text and side rules are added and grouped with it, and the
// script labels come last. For a rule, the line is made in spread coordinates, stroked and then
// labelled. The count of missing files and the choice to stop prompting live in the importer, so
// an answer given for one header also affects later ones.
int16 NextLMRHeaderLabel();

namespace {
// Text from the export goes in as it stands and is not looked up as a translation key.
PMString Host(const std::string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// Processes a command made by a utility; kFailure when there is none.
ErrorCode Process(ICommand* made)
{
    InterfacePtr<ICommand> cmd(made);
    return cmd ? CmdUtils::ProcessCommand(cmd) : kFailure;
}
}  // namespace

UIDRef LMRFileImporter::PlaceClassificationHeader(LMRClassification& classification, const LMRPlacement& placement,
                                                  int32 pageIndex, const PMRect& rect)
{
    // Content type 0 leaves the path empty, so no file is looked for and nobody is prompted. Type
    // 1 takes the image without text, and other values take both.
    const std::string path = classification.GetContentType() != 0 ? placement.GetHeaderPath() : std::string();
    // Every header attempted uses up its number, also one whose page is missing.
    const int16 number = NextLMRHeaderLabel();
    UIDRef layer, page, frame;
    Utils<ITarnDocUtils> tk;
    if (!tk || !GetPageAndLayer(pageIndex, &layer, &page)) return frame;

    IDFile file;
    bool image = false;
    if (!path.empty()) {
        PMString used;
        FileFromPathText(file, Host(path), used);
        image = FileUtils::DoesFileExist(file) && !FileUtils::IsDirectory(file);
        // Reached only when a path was given but leads to no file; a folder counts as missing too.
        if (!image && fPrefSet && fPrefSet->GetPromptMissingFiles() != 0) {
            // The question whether to stop comes only when the count reaches 2. The first missing
            // file goes straight to the file prompt, the second asks first, and a third prompts
            // again without asking unless prompting was stopped.
            if (++fMissingFiles == 2 && AskTooManyLinks() == plexa::prompt::kStopAsking) fStopPrompting = 1;
            IDFile chosen;
            if (!fStopPrompting &&
                PromptForMissingLink(chosen, Host(path), Host(classification.GetName())) == plexa::prompt::kLinkChosen &&
                FileUtils::DoesFileExist(chosen) && !FileUtils::IsDirectory(chosen)) {
                file = chosen;
                image = true;
            }
        }
    }
    // A header without a usable image still gets a plain rectangle, since the fill, side rules and
    // group need a base frame.
    if (image)
        frame = PlaceImageInFrame(pageIndex, rect, file, classification);
    else
        tk->CreateRectangleFrame(pageIndex, rect, &frame);
    if (!frame.IsValid()) {
        // Refused by the host (a place beyond the pasteboard it allows): the header is left out.
        ImportReportHelper::LeftOut(Host("header \"" + placement.GetDisplayName() + "\" on page " +
                                         std::to_string(pageIndex + 1)));
        return frame;
    }
    ReportGlobalError();
    CreateClassificationHeader(classification, frame, pageIndex, rect);

    char adNumber[16];
    // Number 7 gives "HD0007". Four digits are a minimum: the largest int16 gives "HD32767", which
    // still fits the buffer.
    std::snprintf(adNumber, sizeof adNumber, "HD%04d", int(number));
    WriteAdScriptLabels(frame, Host(placement.GetDisplayName()), Host(classification.GetHeaderPath()), UIDRef(),
                        Host(placement.GetId()), Host(adNumber), kFalse, kTrue, kFalse);
    return frame;
}

UIDRef LMRFileImporter::PlaceImageInFrame(int32 pageIndex, const PMRect& rect, const IDFile& file,
                                          const LMRClassification& classification)
{
    UIDRef frame;
    PlaceLinkedGraphic(&frame, file, pageIndex, rect);
    if (!frame.IsValid()) return frame;  // the caller leaves the header out with the pending reason
    ReportGlobalError();
    Utils<ITarnDocUtils> tk;
    if (frame.IsValid() && tk) {
        // The export's fitting codes and the toolkit's fitting kinds.
        const int16 fitting = classification.GetImageFitting();
        // Codes 0, 1 and 3 become kinds 4, 3 and 1; code 2 and any unknown code become kind 2.
        const int16 kind = fitting == 0 ? 4 : fitting == 1 ? 3 : fitting == 3 ? 1 : 2;
        tk->FitFrameContent(frame, kind);
        ReportGlobalError();
    }
    return frame;
}

// Works without a style too: the header then has no fill or side rules, and its text takes the
// whole rectangle.
void LMRFileImporter::CreateClassificationHeader(const LMRClassification& classification, const UIDRef& frame,
                                                 int32 pageIndex, const PMRect& rect)
{
    Utils<ITarnDocUtils> tk;
    if (!tk) return;
    const LMRObjectStyle* style = classification.GetObjectStyle();
    std::vector<UIDRef> members{frame};
    if (style) style->ApplyBackgroundFill(frame);
    UIDRef text;
    if (classification.GetContentType() != 1) {
        UID story;
        text = tk->CreateTextFrame(style ? style->GetTextInsetRect(rect) : rect, pageIndex, &story);
        if (text.IsValid()) {
            int32 last = tk->InsertText(text, story, WideString(Host(classification.GetHeaderText())));
            ReportGlobalError();
            // With a style, its result replaces that of the insertion, whose error has already
            // been reported above.
            if (style) last = style->ApplyToTextFrame(text);
            if (last != kSuccess) ReportGlobalError();
        }
    }
    if (style) {
        UIDRef layer, page;
        if (GetPageAndLayer(pageIndex, &layer, &page)) {
            const UIDList rules = style->CreateSideRules(UIDList(frame.GetDataBase()), frame, layer);
            for (int32 i = 0; i < rules.Length(); ++i) members.push_back(rules.GetRef(i));
        }
    }
    if (text.IsValid()) members.push_back(text);
    // GroupFrames needs two items, so an image-only header without a style stays a single
    // ungrouped frame.
    GroupFrames(members);
}

UIDRef LMRFileImporter::PlaceRule(const LMRPlacement& placement, int32 pageIndex, const PMRect& rect)
{
    UIDRef layer, page;
    if (!GetPageAndLayer(pageIndex, &layer, &page)) return UIDRef();
    // From corner to corner, in the spread's coordinates: a rectangle of height 0 gives a
    // horizontal rule, of width 0 a vertical one.
    PMRect r = rect;
    InterfacePtr<IGeometry> geometry = doctools::Query<IGeometry>(page);
    TransformInnerRectToParent(geometry, &r);
    // A location with left 36, right 236 and both top and bottom 100 runs from (36, 100) to (236,
    // 100) on the page, before the shift to the spread.
    const UIDRef line = CreateRuleLine(layer, r.LeftTop(), r.RightBottom(), placement.GetStrokeWeight(),
                                       placement.GetLineEnd(), placement.GetRuleSwatch(), placement.GetStrokeType());
    if (!line.IsValid()) {
        ImportReportHelper::LeftOut(Host("rule \"" + placement.GetDisplayName() + "\" on page " +
                                         std::to_string(pageIndex + 1)));
        return line;
    }
    if (line.IsValid())
        WriteAdScriptLabels(line, Host(placement.GetDisplayName()), PMString(), UIDRef(), Host(placement.GetId()),
                            PMString(), kFalse, kFalse, kTrue);
    return line;
}

// Returns the line even when its stroke could not be fully applied; only a line that was not
// created gives an invalid reference.
UIDRef LMRFileImporter::CreateRuleLine(const UIDRef& layer, const PMPoint& first, const PMPoint& second, PMReal weight,
                                       int32 lineEnd, UID swatch, uint32 strokeType)
{
    Utils<IPathUtils> paths;
    if (!paths) return UIDRef();
    const UIDRef item = paths->CreateLineSpline({first, second}, layer, 2, kTrue, PMMatrix());
    if (!item.GetDataBase() || !item.GetUID().IsValid()) return UIDRef();
    ApplyRuleStroke(UIDList(item), strokeType, weight, lineEnd, swatch);
    return item;
}

// Applies type, weight, colour, fill and line ends in that order. A failed type, weight or colour
// ends the work there, and the line keeps what was applied before.
void LMRFileImporter::ApplyRuleStroke(const UIDList& items, uint32 strokeType, PMReal weight, int32 lineEnd, UID swatch)
{
    Utils<IGraphicAttributeUtils> attributes;
    if (!attributes || items.IsEmpty()) return;
    ICommand* type = attributes->CreateStrokeTypeCommand(items, ClassID(strokeType));
    if (!type) return;
    if (Process(type) != kSuccess) {
        ReportGlobalError();
        return;
    }
    if (ICommand* w = attributes->CreateStrokeWeightCommand(items, weight); w && Process(w) != kSuccess) {
        // The line stays with the host's own weight; the weight given is left out, with why.
        ImportReportHelper::LeftOut(Host("the stroke weight of a rule"));
        return;
    }
    // A rule without a swatch of its own takes the document's default one, which then serves for
    // both stroke and fill.
    if (!swatch.IsValid())
        if (Utils<ISwatchUtils> swatches; swatches) swatch = swatches->GetDefaultSwatchUID(items.GetDataBase());
    ICommand* stroke = attributes->CreateStrokeCommand(items, swatch);
    if (!stroke) return;
    if (Process(stroke) != kSuccess) {
        ReportGlobalError();
        return;
    }
    // A refused fill does not hold back the line ends.
    if (ICommand* fill = attributes->CreateFillCommand(items, swatch)) Process(fill);
    if (ICommand* ends = attributes->CreateLineEndCommand(items, lineEnd); ends && Process(ends) != kSuccess)
        ReportGlobalError();
}
