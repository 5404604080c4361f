/*
 * Turns imported style values into swatches and paragraph styles in the current document, and
 * gives rules their swatches. CreateLMRStyles drives the work: for each style CreateSwatches fills
 * fSwatches, and CreateStyle then reads the font swatch from there, so the two have to run in that
 * order. CreateStyle gathers attributes in two lists held by the style object and hands both to
 * one command. Rules take a separate path, where a registry of names decides whether a swatch is
 * sought at all. An attribute that cannot be made is logged and left out, and the rest of the
 * style is still built.
 */
#include "jsonimport/styles/LMRStyleCreation.h"

#include <cmath>

#include "core/doctools/DefaultParagraphStyle.h"
#include "jsonimport/importer/LMRFileImporter.h"
#include "core/doctools/DocQuery.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ImportLog.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/IDocument.h"
#include "host/document/IFonts.h"
#include "host/document/IText.h"
#include "host/objmodel/ObjectModel.h"
#include "jsonimport/model/LMRIssue.h"
#include "jsonimport/model/LMRPage.h"
#include "jsonimport/model/LMRPlacement.h"
#include "jsonimport/model/LMRRuleColorRegistry.h"
#include "jsonimport/styles/LMRColorGroup.h"
#include "jsonimport/styles/LMRNotesStyle.h"
#include "jsonimport/styles/LMRObjectStyle.h"

namespace {
// The font lookup's fixed arguments and the font list's flag.
constexpr int32 kFontLookupStyle = 0;
constexpr uint32 kFontLookupFlags = 0x40000000;
constexpr PMReal kFontLookupTolerance = 0.7;
constexpr int32 kAddFontFlag = 1;

PMString Text(const std::string& utf8) { return PMString(utf8, PMString::kDontTranslateDuringCall); }

// The current document's workspace; empty without one.
UIDRef Workspace()
{
    Utils<ITarnDocUtils> toolkit;
    const UIDRef doc = toolkit ? toolkit->GetDocument() : UIDRef();
    InterfacePtr<IDocument> document = doctools::Query<IDocument>(doc);
    return document ? document->GetDocWorkSpace() : UIDRef();
}

// The font of that name in the current document's font list; 0 without it.
UID FindFont(const std::string& name)
{
    const UIDRef workspace = Workspace();
    InterfacePtr<IFontMgr> fonts = doctools::Query<IFontMgr>(workspace);
    InterfacePtr<IDocFontList> list = doctools::Query<IDocFontList>(workspace);
    if (!fonts || !list) return kInvalidUID;
    InterfacePtr<IPMFont> font(fonts->QueryFont(Text(name), kFontLookupStyle, kFontLookupFlags, kFontLookupTolerance));
    // The style attribute stores a UID and not a font name, so the font has to be entered in the
    // document's list before CreateStyle can refer to it.
    return font ? list->AddFont(font, kAddFontFlag) : kInvalidUID;
}

// A new numeric attribute of the class through the value interface; null when it cannot be made
// (a sum of huge sizes that is no number any more included).
InterfacePtr<ITextAttrValue> NewAttribute(ClassID cls, PMIID iid, PMReal value)
{
    if (!std::isfinite(value)) return {};
    InterfacePtr<ITextAttrValue> attr(::CreateObject2<ITextAttrValue>(cls, iid));
    if (attr) attr->SetNumber(value);
    return attr;
}
}  // namespace

IPMUnknown* CreateStringTextAttribute(ClassID attributeClass, const PMString& text)
{
    InterfacePtr<ITextAttrValue> attr(::CreateObject2<ITextAttrValue>(attributeClass, host::IID_ITEXTATTRSTRING));
    if (!attr) return nullptr;
    attr->SetText(text);
    // The reference that QueryInterface adds passes to the caller, while attr gives up its own on
    // return. CreateStyle puts the result straight into an InterfacePtr, which releases it.
    return static_cast<IPMUnknown*>(attr->QueryInterface(host::IID_ITEXTATTRBASE));
}

void LMRObjectStyle::CreateSwatches(UID colorGroup)
{
    // The order has to match the colour indices of LMRStyleValues, because one index picks the
    // suffix, the colour and the swatch slot. A style named Body asks for "Body Font", "Body Back"
    // and so on up to "Body Right".
    static const char* const kSuffixes[LMRStyleValues::kColorCount] = {"Font", "Back", "Top", "Left", "Bottom", "Right"};
    for (int i = 0; i < LMRStyleValues::kColorCount; ++i) {
        PMString name = Text(fValues.name);
        name.Append(Text(std::string(" ") + kSuffixes[i]));
        std::vector<double> components = fValues.colors[size_t(i)];
        // At most four components go on: a list of five loses its last, while a shorter or empty
        // one goes as it is. The cut is made on a copy, so fValues keeps the full list.
        if (components.size() > 4) components.resize(4);
        fSwatches[size_t(i)] = CreateSwatchInColorGroup(name, components, colorGroup);
    }
}

// Fills both attribute lists first and decides about the paragraph style last, so the lists are
// complete even when the name is empty or already taken and no style is made.
void LMRObjectStyle::CreateStyle()
{
    const LMRStyleValues& v = fValues;
    // Starting from empty lists lets the method run again on the same object without gathering the
    // attributes twice.
    fParagraphAttributes.Clear();
    fTextAttributes.Clear();
    // The message goes to the log in both cases; the flag adds a global error for failures that
    // should reach beyond the log.
    auto failed = [](const char* message, bool report) {
        WriteImportLog(message);
        if (report) ReportGlobalError();
    };

    // Values 1 to 3 pass unchanged and anything else becomes 0, so 4 and -1 both give 0.
    const int32 alignment = v.alignment >= 1 && v.alignment <= 3 ? v.alignment : 0;
    if (auto a = NewAttribute(host::kTextAttrAlignBoss, host::IID_ITEXTATTRALIGN, alignment))
        fParagraphAttributes.ApplyAttribute(a);
    else
        failed("failure applying text align\n", false);

    // A point size only when the export gives one: 0 or less would be no size at all.
    if (v.fontsize > 0) {
        if (auto a = NewAttribute(host::kTextAttrPointSizeBoss, host::IID_ITEXTATTRPOINTSIZE, v.fontsize))
            fTextAttributes.ApplyAttribute(a);
        else
            failed("failure applying text attribute\n", true);
    }

    // A font that is not found leaves out the font attribute without a log line. The font style
    // below is set from the variation in either case, even when that text is empty.
    fFont = FindFont(v.fontname);
    if (fFont.IsValid()) {
        if (auto a = NewAttribute(host::kTextAttrFontUIDBoss, host::IID_ITEXTATTRUID, fFont.Get())) {
            fTextAttributes.ApplyAttribute(a);
        } else {
            failed("attr is nil!\n", true);
            failed("failure applying font id\n", false);
        }
    }

    if (InterfacePtr<IPMUnknown> a(CreateStringTextAttribute(host::kTextAttrFontStyleBoss, Text(v.variation))); a)
        fTextAttributes.ApplyAttribute(a);
    else
        failed("failure applying font style\n", false);

    // The font colour only when its swatch exists: a colour of no swatch would colour nothing.
    if (fSwatches[LMRStyleValues::kFont].IsValid()) {
        if (auto a = NewAttribute(host::kTextAttrColorBoss, host::IID_ITEXTATTRVALUE, fSwatches[LMRStyleValues::kFont].Get()))
            fTextAttributes.ApplyAttribute(a);
        else
            failed("failure applying font color\n", false);
    }

    // Zero counts as "not given" and adds no attribute. A value that is not finite passes this
    // test but fails in NewAttribute, and so ends as a logged and reported failure.
    auto spacing = [&](AttributeBossList& list, ClassID cls, double value) {
        if (value == 0) return;
        if (auto a = NewAttribute(cls, host::IID_ITEXTATTRVALUE, value))
            list.ApplyAttribute(a);
        else
            failed("failure applying text attribute\n", true);
    };
    // Leading is the whole line height: ascender 8, descender 2 and line spacing 1.5 give 11.5.
    // The line spacing is tested on its own first, since ascender and descender alone would give
    // 10 and set a leading nobody asked for.
    if (v.linespacing != 0) spacing(fTextAttributes, host::kTextAttrLeadingBoss, v.ascender + v.descender + v.linespacing);
    spacing(fParagraphAttributes, host::kTextAttrSpaceBeforeBoss, v.spacebefore);
    spacing(fParagraphAttributes, host::kTextAttrSpaceAfterBoss, v.spaceafter);
    spacing(fParagraphAttributes, host::kTextAttrFirstLineIndentBoss, v.firstlineindent);
    spacing(fParagraphAttributes, host::kTextAttrKerningBoss, v.kerning);
    spacing(fParagraphAttributes, host::kTextAttrBaselineShiftBoss, v.baselineshift);
    spacing(fParagraphAttributes, host::kTextAttrLeftIndentBoss, v.leftindent);
    spacing(fParagraphAttributes, host::kTextAttrRightIndentBoss, v.rightindent);
    if (v.underline) {
        if (auto a = NewAttribute(host::kTextAttrUnderlineBoss, host::IID_ITEXTATTRBOOLEAN, 1))
            fTextAttributes.ApplyAttribute(a);
        else
            failed("failure applying text attribute\n", true);
    }

    // The paragraph style: an existing one of the name stays as it is; a style without a name
    // makes none.
    const UIDRef workspace = Workspace();
    InterfacePtr<IStyleGroupManager> styles(doctools::Query<IStyleGroupManager>(workspace, host::IID_IPARASTYLEGROUP));
    const PMString name = Text(v.name);
    if (!styles || name.IsEmpty() || styles->FindByName(name).IsValid()) return;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kNewParaStyleCmdBoss));
    InterfacePtr<INewParaStyleCmdData> data(cmd, UseDefaultIID());
    if (!data) return;
    // The command receives both lists here, so an attribute added to them later would not be part
    // of this call.
    data->Set({workspace, name, styles->GetRootStyleUID(), fParagraphAttributes, fTextAttributes});
    if (CmdUtils::ProcessCommand(cmd) != kSuccess) ReportGlobalError();
}

// As CreateStyle leaves an existing name alone, the first style of a name wins. The notes style
// runs first and so goes before an object style of the same name.
UID CreateLMRStyles(const std::vector<std::unique_ptr<LMRObjectStyle>>& styles, UID colorGroup)
{
    if (LMRObjectStyle* notes = LMRNotesStyle::Get()) {
        notes->CreateSwatches(colorGroup);
        notes->CreateStyle();
    }
    for (const auto& style : styles) {
        if (!style) continue;
        style->CreateSwatches(colorGroup);
        style->CreateStyle();
    }
    UID defaultStyle;
    GetDefaultParagraphStyle(&defaultStyle);
    return defaultStyle;
}

UID FindOrCreateRuleSwatch(const std::vector<double>& components, const std::string& displayName, UID colorGroup)
{
    if (!LMRRuleColorRegistry::Contains(displayName)) return kInvalidUID;
    return CreateSwatchInColorGroup(Text(displayName), components, colorGroup);
}

void AssignRuleSwatches(const LMRIssue& issue, UID colorGroup)
{
    // A rule whose name is not registered is set to kInvalidUID, which replaces whatever swatch it
    // held before.
    for (LMRPlacement* rule : LMRFileImporter::CollectRulePlacements(issue))
        rule->SetRuleSwatch(FindOrCreateRuleSwatch(rule->GetColour(), rule->GetDisplayName(), colorGroup));
}
