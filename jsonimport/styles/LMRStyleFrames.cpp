// The frame operations of an object style in page placement: fill, paragraph style, text-frame
// options and side rules.
#include "core/doctools/DocQuery.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ImportLog.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/document/IPageItems.h"
#include "host/document/ITextFramePrefs.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/ObjectModel.h"
#include "jsonimport/styles/LMRObjectStyle.h"

namespace {
// The stroke type of every side rule.
constexpr ClassID kSideRuleStrokeType{0x5A29};

// A null command counts as a failure, so callers can pass on what a create call gave them without
// a test of their own.
ErrorCode Process(ICommand* cmd) { return cmd ? CmdUtils::ProcessCommand(cmd) : ErrorCode(kFailure); }

// The paragraph style of that name in the current document; 0 without it.
UID ParagraphStyleNamed(const std::string& name)
{
    Utils<ITarnDocUtils> toolkit;
    InterfacePtr<IDocument> document(doctools::Query<IDocument>(toolkit ? toolkit->GetDocument() : UIDRef()));
    // A missing toolkit, document or style manager all end in the one test below, because each
    // step hands an empty reference to the next query.
    InterfacePtr<IStyleGroupManager> styles(
        doctools::Query<IStyleGroupManager>(document ? document->GetDocWorkSpace() : UIDRef(), host::IID_IPARASTYLEGROUP));
    return styles ? styles->FindByName(PMString(name, PMString::kDontTranslateDuringCall)) : kInvalidUID;
}

// The frame's story when it is a text frame; 0 otherwise.
UID StoryOf(const UIDRef& frame)
{
    InterfacePtr<IPageItem> item(doctools::Query<IPageItem>(frame));
    return item && item->GetKind() == kTextFrameItem ? item->GetStoryUID() : kInvalidUID;
}
}  // namespace

void LMRObjectStyle::ApplyBackgroundFill(const UIDRef& frame) const
{
    // A style without a background colour leaves the frame unfilled: the fixed swatch that an
    // empty colour gets is black, which would hide a header's text.
    if (fValues.colors[LMRStyleValues::kBack].empty()) return;
    Utils<IGraphicAttributeUtils> attributes;
    if (!attributes) return;
    // The slot holds what CreateSwatches stored, so the style's swatches have to be made before
    // its frames are filled.
    InterfacePtr<ICommand> cmd(attributes->CreateFillCommand(UIDList(frame), fSwatches[LMRStyleValues::kBack]));
    Process(cmd);
}

// Gives kFailure when the style or the story's text commands are missing, -1 without geometry, and
// otherwise the result of the style command. The geometry is just a test that the frame has one;
// nothing is read from it.
int32 LMRObjectStyle::ApplyToTextFrame(const UIDRef& frame) const
{
    const UID style = ParagraphStyleNamed(fValues.name);
    if (!style.IsValid()) return kFailure;
    InterfacePtr<IGeometry> geometry(doctools::Query<IGeometry>(frame));
    if (!geometry) return -1;
    const UID story = StoryOf(frame);
    InterfacePtr<ITextModel> text(doctools::Query<ITextModel>(UIDRef(frame.GetDataBase(), story)));
    InterfacePtr<ITextModelCmds> cmds(text, host::IID_ITEXTMODELCMDS);
    if (!cmds) return kFailure;
    // The range runs from 0 over the total length, so the whole story gets the style, including
    // text that runs on into other frames of the same story.
    InterfacePtr<ICommand> cmd(cmds->ApplyStyleCmd(0, text->TotalLength(), style, kFalse));
    const ErrorCode result = Process(cmd);
    // A failed style command is logged and reported but does not end the method: the frame options
    // below are still set, and the caller gets the failed result.
    if (result != kSuccess) {
        WriteImportLog("unable to apply graf style\n");
        ReportGlobalError();
    }
    ApplyTextFrameOptions(frame);
    return result;
}

// Answers true for a frame without a story, where nothing is set, and false once the options have
// been tried. The false does not tell whether the justification command worked.
bool LMRObjectStyle::ApplyTextFrameOptions(const UIDRef& frame) const
{
    if (!StoryOf(frame).IsValid()) return true;
    // 0 and 1 pass unchanged and anything else becomes 2, so 3 and -1 both give 2.
    const int32 justification = fValues.verticalalign == 0 ? 0 : fValues.verticalalign == 1 ? 1 : 2;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kVerticalJustificationCmdBoss));
    InterfacePtr<IIntData> data(cmd, host::IID_IINTDATA_VERTICALJUSTIFICATION);
    if (cmd && data) {
        data->Set(justification);
        cmd->SetItemList(UIDList(frame));
        Process(cmd);
    }
    // Each option is switched on whatever the style's values say, so this part is the same for all
    // styles.
    if (InterfacePtr<ITextFramePrefs> prefs(doctools::Query<ITextFramePrefs>(frame)); prefs)
        for (int32 option = 0; option < ITextFramePrefs::kOptionCount; ++option) prefs->SetOption(option, kTrue);
    return false;
}

// Works on its own copy of the list and answers it with the new lines added in the order top,
// bottom, left, right. Without geometry or transform the list comes back unchanged.
UIDList LMRObjectStyle::CreateSideRules(UIDList out, const UIDRef& frame, const UIDRef& parent) const
{
    InterfacePtr<IGeometry> geometry(doctools::Query<IGeometry>(frame));
    InterfacePtr<ITransform> transform(doctools::Query<ITransform>(frame));
    if (!geometry || !transform) return out;
    // The box is taken in pasteboard coordinates, and the end points of the lines are worked out
    // and passed on in those same coordinates.
    const PMRect b = geometry->GetBoundingBox(transform->GetInnerToPasteboardMatrix());
    const LMRStyleValues& v = fValues;
    struct Side {
        bool on;
        double w;
        int colour;
        PMPoint from, to;
    };
    // Each line lies half its weight inside the edge, so that a stroke centred on it stays within
    // the box. With the top at 100 and a size of 4 the line runs at 102 and covers 100 to 104;
    // with the bottom at 300 it runs at 298 and covers 296 to 300.
    const Side sides[] = {
        {v.toprule, v.topsize, LMRStyleValues::kTop, {b.Left(), b.Top() + v.topsize / 2}, {b.Right(), b.Top() + v.topsize / 2}},
        {v.bottomrule, v.bottomsize, LMRStyleValues::kBottom, {b.Left(), b.Bottom() - v.bottomsize / 2},
         {b.Right(), b.Bottom() - v.bottomsize / 2}},
        {v.leftrule, v.leftsize, LMRStyleValues::kLeft, {b.Left() + v.leftsize / 2, b.Top()}, {b.Left() + v.leftsize / 2, b.Bottom()}},
        {v.rightrule, v.rightsize, LMRStyleValues::kRight, {b.Right() - v.rightsize / 2, b.Top()},
         {b.Right() - v.rightsize / 2, b.Bottom()}},
    };
    Utils<IGraphicAttributeUtils> attributes;
    Utils<ISwatchUtils> swatchUtils;
    for (const Side& side : sides) {
        if (!side.on) continue;
        InterfacePtr<ICommand> make(CmdUtils::CreateCommand(host::kNewPageItemCmdBoss));
        InterfacePtr<INewPageItemCmdData> data(make, UseDefaultIID());
        // A side that cannot be made is passed over, and the remaining sides still get their
        // lines.
        if (!data) continue;
        NewPageItemCmdValues values;
        values.parent = parent;
        values.points = {side.from, side.to};
        values.shape = kPathShape;
        data->Set(values);
        // Exactly one new item has to come back, because its UID is read from position 0 just
        // below.
        if (Process(make) != kSuccess || make->GetItemList()->Length() != 1) continue;
        const UIDList line(UIDRef(frame.GetDataBase(), make->GetItemList()->At(0)));
        if (attributes) {
            InterfacePtr<ICommand> weight(attributes->CreateStrokeWeightCommand(line, side.w));
            Process(weight);
            InterfacePtr<ICommand> type(attributes->CreateStrokeTypeCommand(line, kSideRuleStrokeType));
            // The colour is set only after the stroke type has been accepted. When the type fails,
            // the line keeps the colour it was created with.
            if (Process(type) != kSuccess) {
                WriteImportLog("Style command failed");
                ReportGlobalError();
            } else {
                UID swatch = fSwatches[size_t(side.colour)];
                // A side without a swatch of its own takes the default swatch of the frame's
                // database.
                if (!swatch.IsValid() && swatchUtils) swatch = swatchUtils->GetDefaultSwatchUID(frame.GetDataBase());
                InterfacePtr<ICommand> colour(attributes->CreateStrokeCommand(line, swatch));
                Process(colour);
            }
        }
        // The line exists in the document by now, so it is listed even if its weight, type or
        // colour could not be set; otherwise the caller would not know of it.
        out.Append(line.At(0));
    }
    return out;
}
