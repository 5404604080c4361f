// The info box of a placed classified item: a text frame inside the item that prints its
// booking details.
#include <cmath>
#include <ctime>

#include "classified/importer/CNRCImportContext.h"
#include "classified/placement/CAd.h"
#include "classified/reader/CIssue.h"
#include "classified/records/CRecord.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/Prompts.h"
#include "core/doctools/ValueFormat.h"
#include "core/doctools/WDXHelper.h"
#include "core/facade/IImportFacade.h"
#include "core/klvfile/KLVStream.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/IDocument.h"
#include "host/document/IPageItems.h"
#include "host/document/IText.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/DataInterfaces.h"

namespace {
// Builds the info box in three stages that must run in order. MakeInfoBox picks the layer and
// calls MakeInfoBoxFrame, which works out the rectangle and leaves the new frame in fInfoBox and
// its story in fInfoBoxStory. Swatches and the paragraph style follow, and the text goes in last.
// ComposeInfoText gathers that text from the enabled fields, taking built-in ones from
// BuiltInFieldValue and the issue's own ones from the item's record. Settings come from the
// current import context, and without one no box is made.
constexpr ClassID kFrameOptionCmdBoss{0x3716};
constexpr PMIID kFrameOptionDataIID{0x370D};
// Box sizes are floored to whole points before this test, so 1 is refused and 2 is the smallest
// size accepted.
constexpr double kMinBoxSize = 1.00000001;
// The 20 subtracted in MakeInfoBoxFrame is this inset on both sides; change the two together.
constexpr double kInset = 10;
// 66 years with 17 leap days are 24107 days of 86400 seconds.
constexpr int64 kMacEpochOffset = 2082844800;  // seconds from 1904 to 1970

PMString Plain(const char* text) { return PMString(text, PMString::kDontTranslateDuringCall); }

PMString Bytes(const std::string& s)
{
    PMString t = klv::TextFromBytes(reinterpret_cast<const uint8*>(s.data()), s.size());
    t.SetTranslatable(kFalse);
    return t;
}

PMString OrDash(const PMString& s) { return s.IsEmpty() ? Plain("-") : s; }

// The number's four bytes, least significant first, one character each; a zero byte as '0'.
PMString FourCharacters(int32 value)
{
    std::string s;
    for (int k = 0; k < 4; ++k) {
        // 0x41424344 comes out as "DCBA". The cast to unsigned keeps the sign bit out of the
        // shift.
        const char c = char((uint32(value) >> (8 * k)) & 0xFF);
        if (c == 0)
            s += "'0'";
        else
            s.push_back(c);
    }
    return Bytes(s);
}

// Expects seconds counted from 1904, so a Unix time needs kMacEpochOffset added first, as field 13
// does.
PMString LongDate(int64 seconds)
{
    PMString out;
    MacSecondsToDateText(seconds, kFalse, out);
    return out;
}

PMString DescriptorName(const CAd::Descriptor& d, bool longName)
{
    // An empty name gives the dash just as a missing descriptor does; the other name is not tried
    // instead.
    return d.present ? OrDash(Bytes(longName ? d.longName : d.shortName)) : Plain("-");
}
}  // namespace

int32 CAd::MakeInfoBoxFrame(const PMPoint& topLeft, const PMPoint& bottomRight)
{
    CNRCImportContext* context = GetCurrentNRCImportContext();
    Utils<ITarnDocUtils> tk;
    if (!context || !tk) return 1;
    const double x1 = topLeft.X(), y1 = topLeft.Y();
    const double W = bottomRight.X() - x1, H = bottomRight.Y() - y1;
    const int16 V = context->InfoBoxVertAlign;
    // Vertical alignment wins: the horizontal one is read only when the vertical one is negative.
    // With both negative the box lies across the top, as for vertical 0.
    const int16 A = V >= 0 ? int16(-1) : context->InfoBoxHorzAlign;
    const bool down = A >= 0;
    // A box across the item takes its width less the insets and a fifth of its depth; a box down
    // the item swaps the two. An item of 200 by 100 gives 180 by 20 across, or 40 by 80 down.
    const double width = std::floor(down ? 0.2 * W : W - 20), height = std::floor(down ? H - 20 : 0.2 * H);
    // Leaves before anything is created. A box across needs an item at least 22 points wide and 10
    // deep, since 21 - 20 and floor(0.2 * 9) both give 1.
    if (width <= kMinBoxSize || height <= kMinBoxSize) return 1;
    double x = x1, y = y1;
    if (V == 0 || (V < 0 && A < 0)) {
        x = x1 + kInset;
        y = y1 + kInset;
    } else if (V == 1) {
        x = x1 + kInset;
        // Centres the box on the item's depth: for a depth of 100 and a box of 20, y is 50 - 10 =
        // 40 below the top.
        y = y1 + H / 2 - height / 2;
    } else if (V == 2) {
        x = x1 + kInset;
        y = y1 + H - height - kInset;
    } else if (A == 0) {
        x = x1 + kInset;
        y = y1 + kInset;
    } else if (A == 1) {
        x = x1 + W / 2 - width / 2;
        y = y1 + kInset;
    } else if (A == 2) {
        x = x1 + W - width - kInset;
        y = y1 + kInset;
    }
    UID story = kInvalidUID;
    // fTargetPage starts at -1, so the page must be set before this call. The story UID is kept
    // because MakeInfoBox inserts the text through it.
    fInfoBox = tk->CreateTextFrame(PMRect(x, y, x + width, y + height), fTargetPage, &story);
    fInfoBoxStory = story;
    if (!fInfoBox.IsValid()) return 1;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kFrameOptionCmdBoss));
    InterfacePtr<IBoolData> data(cmd, kFrameOptionDataIID);
    if (cmd && data) {
        data->Set(kTrue);
        cmd->SetItemList(UIDList(fInfoBox));
        CmdUtils::ProcessCommand(cmd);
    }
    // The frame option is optional: if its command fails, the error is dropped and the box still
    // counts as made.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return 0;
}

// Hands the box back both through the parameter and as the result; both are invalid when no frame
// could be made.
UIDRef CAd::MakeInfoBox(UIDRef& box, const PMPoint& topLeft, const PMPoint& bottomRight)
{
    box = UIDRef();
    CNRCImportContext* context = GetCurrentNRCImportContext();
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    if (!context || !tk) return box;
    CKLVLayerMgr* layers = context->GetLayerMgr();
    // Has to happen before the frame is created, since new items land on the target layer. The
    // earlier layer is not restored here, so code that creates more items afterwards must choose
    // its own.
    if (layers && context->LayerFlags[3 * CKLVLayerMgr::kInfobox] && facade && facade->GetNRCInfoBoxOnAdLayer() == 0)
        tk->SetTargetLayer(layers->InfoboxLayer);
    if (MakeInfoBoxFrame(topLeft, bottomRight) != 0) {
        // An early exit of MakeInfoBoxFrame leaves the old value in fInfoBox; clearing it keeps
        // GetInfoBox in step with the result.
        fInfoBox = UIDRef();
        return box;
    }
    box = fInfoBox;
    WDXItemRecord record;
    record.mode = 3;
    InterfacePtr<IGeometry> geometry(
        static_cast<IGeometry*>(box.GetDataBase()->Instantiate(box.GetUID(), IGeometry::kDefaultIID)));
    if (geometry) {
        PMRect b = geometry->GetPathBoundingBox();
        // The path box is in the frame's own coordinates, while the record takes pasteboard
        // coordinates.
        TransformInnerRectToPasteboard(geometry, &b);
        record.left = b.Left();
        record.top = b.Top();
        record.right = b.Right();
        record.bottom = b.Bottom();
    }
    WDXHelper().Apply(UIDList(box), record);
    // A swatch name of one character or none counts as not set, and the fill stays as created.
    if (context->FillSwatch.CharCount() > 1) tk->ApplyFillSwatch(context->FillSwatch, box);
    tk->ApplyStrokeSwatch(Plain("[None]"), box);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    // Styling comes before the insertion, so the new text relies on taking over the formatting
    // already in the story.
    ApplyInfoBoxStyle(context->InfoBoxStyle, box, 1);
    tk->InsertText(box, fInfoBoxStory, WideString(ComposeInfoText()));
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return box;
}

// Finds the paragraph style by name in the document's workspace and applies it to the box's whole
// story. An empty or unknown name, or a box without a story, ends quietly; only a failed command
// raises the alert.
void CAd::ApplyInfoBoxStyle(const PMString& style, const UIDRef& box, int16 flag)
{
    Utils<ITarnDocUtils> tk;
    const UIDRef doc = tk ? tk->GetDocument() : UIDRef();
    IDataBase* db = doc.GetDataBase();
    if (!db || !box.IsValid() || style.IsEmpty()) return;
    InterfacePtr<IDocument> document(static_cast<IDocument*>(db->Instantiate(doc.GetUID(), IDocument::kDefaultIID)));
    const UIDRef workspace = document ? document->GetDocWorkSpace() : UIDRef();
    if (!workspace.IsValid()) return;
    InterfacePtr<IStyleGroupManager> styles(static_cast<IStyleGroupManager*>(
        workspace.GetDataBase()->Instantiate(workspace.GetUID(), host::IID_IPARASTYLEGROUP)));
    const UID styleUID = styles ? styles->FindByName(style) : kInvalidUID;
    if (!styleUID.IsValid()) return;
    InterfacePtr<IPageItem> item(
        static_cast<IPageItem*>(box.GetDataBase()->Instantiate(box.GetUID(), IPageItem::kDefaultIID)));
    const UID story = item ? item->GetStoryUID() : kInvalidUID;
    InterfacePtr<ITextModel> text(
        story.IsValid() ? static_cast<ITextModel*>(box.GetDataBase()->Instantiate(story, ITextModel::kDefaultIID))
                        : nullptr);
    InterfacePtr<ITextModelCmds> cmds(text, ITextModelCmds::kDefaultIID);
    if (!text || !cmds) return;
    InterfacePtr<ICommand> cmd(cmds->ApplyStyleCmd(0, text->TotalLength(), styleUID, flag ? kTrue : kFalse));
    if (!cmd || CmdUtils::ProcessCommand(cmd) != kSuccess) {
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        ShowImportAlert(Plain("ErrorApplyStyleFailed"), plexa::prompt::kWarningAlert);
    }
}

PMString CAd::ComposeInfoText()
{
    CNRCImportContext* context = GetCurrentNRCImportContext();
    PMString text;
    if (!context || !fIssue) return text;
    const int32 n = fIssue->CountInfoFields();
    const int16 kind = context->GetCurrentKind();
    // Runs over 31 built-in numbers and then the issue's n fields: n = 2 gives 0 to 32. The
    // INT16_MAX bound keeps the cast below from wrapping to a negative number.
    for (int32 i = 0; i <= n + 30 && i <= INT16_MAX; ++i) {
        const int16 number = int16(i);
        if (!context->GetFieldEnabled(number)) continue;
        PMString label;
        if (number < CNRCImportContext::kBuiltInFields)
            label = context->GetLabel(number);
        else
            fIssue->GetInfoFieldLabel(label, int16(number - CNRCImportContext::kBuiltInFields));
        PMString piece;
        if (context->ShowFieldLabels) {
            piece.Append(label);
            piece.Append(Plain(": "));
        }
        if (number >= 17 && number <= 19) {
            // Assigns instead of appending, because the yes/no value already carries the label;
            // otherwise the label would print twice.
            piece = BuiltInFieldValue(number, label);
        } else if (number < CNRCImportContext::kBuiltInFields) {
            piece.Append(BuiltInFieldValue(number, label));
        } else {
            const uint16 d = fIssue->GetInfoDescriptorIndex(int16(number - CNRCImportContext::kBuiltInFields));
            if (d == 0xFFFF) {
                piece.Append(Plain("-"));
            } else if (fRecord) {
                const int32 tag = fIssue->GetDescriptorTag(kind, int16(d + 1));
                if (tag == FourChar("pMrk") || tag == FourChar("pPrd") || tag == FourChar("pZon")) {
                    // These three tags are read as a four-byte integer and printed as characters;
                    // other tags are read as text.
                    int32 v = 0, type = FourChar("long"), size = 4;
                    if (fRecord->GetField(tag, type, size, &v, true) == kCRecOK && size == 4)
                        piece.Append(FourCharacters(v));
                } else {
                    // The length varies, so it is asked first to size the buffer. The size
                    // returned is then clamped to that buffer and the text cut at its first null:
                    // "Auto" in a 32-byte field prints four characters.
                    const int32 stored = fRecord->GetFieldSize(tag);
                    if (stored > 0) {
                        std::string s(size_t(stored), '\0');
                        int32 type = kRecTypeText, size = stored;
                        if (fRecord->GetField(tag, type, size, s.data(), false) == kCRecOK) {
                            s.resize(size_t(std::clamp(size, int32(0), stored)));
                            if (const size_t z = s.find('\0'); z != std::string::npos) s.resize(z);
                            piece.Append(Bytes(s));
                        }
                    }
                }
            }
        }
        // Takes effect only with labels off: with them on, the piece already holds the label and
        // colon, so a field without a value still prints.
        if (piece.IsEmpty()) continue;
        text.Append(piece);
        text.Append(Plain("; "));
        if (context->OneFieldPerLine) text.Append(Plain("\n"));
    }
    return text;
}

// Fields without a value mostly give a dash, but an unknown number gives an empty string, which
// ComposeInfoText can skip. The label matters only to fields 17 to 19.
PMString CAd::BuiltInFieldValue(int16 number, const PMString& label)
{
    CNRCImportContext* context = GetCurrentNRCImportContext();
    auto yesNo = [&label](bool on) {
        PMString s = Plain(on ? "Yes " : "No ");
        s.Append(label);
        return s;
    };
    auto length = [context](PMReal points, int16 unit, int32 unitID) {
        if (unit == kNRCUnitAgates) return FormatAgates(points);
        PMString s;
        FormatInUnit(points, ClassID(uint32(unitID)), s);
        return s;
    };
    auto numberText = [](int32 v) {
        PMString s;
        s.AppendNumber(v);
        s.SetTranslatable(kFalse);
        return s;
    };
    auto numberOrDescriptor = [](int32 v, const Descriptor& d) {
        // Zero means no number here; a nonzero number wins over the descriptor's name.
        if (v != 0) return FourCharacters(v);
        return d.present ? OrDash(Bytes(d.longName)) : Plain("-");
    };
    switch (number) {
    case 0: return Bytes(fName);
    case 1:
        if (fIssue && fIssue->GetWidthsInColumns()) {
            PMString s;
            s.AppendFixed(fWidthInColumns);
            s.Append(Plain(" Cols"));
            return s;
        }
        return context ? length(fWidth, context->GetHorizontalUnit(), context->GetHorizontalUnitID()) : PMString();
    case 2:
        if (fIssue && fIssue->GetDepthsInRows()) {
            PMString s;
            s.AppendFixed(fDepthInRows);
            s.Append(Plain(" Rows"));
            return s;
        }
        return context ? length(fDepth, context->GetVerticalUnit(), context->GetVerticalUnitID()) : PMString();
    case 3: return fPageAsRead < 0 ? Plain("-") : numberText(fPageAsRead);
    case 4: return fRequestedPage == -1 ? Plain("-") : numberText(fRequestedPage);
    case 5: return DescriptorName(fTypeD, true);
    case 6: return DescriptorName(fClassD, true);
    case 7: return DescriptorName(fClassD, false);
    case 8: return OrDash(Bytes(fColour));
    case 9: return OrDash(GetFilePath());
    case 10: return OrDash(fComment);
    case 11: return OrDash(Bytes(fItemNumber));
    case 12:
        // The reverse order of fields 14 to 16: the descriptor wins over the code. A separate flag
        // marks the code as read, so a code of 0 still prints.
        if (fStatusD.present) return OrDash(Bytes(fStatusD.longName));
        return fHasStatusCode ? FourCharacters(fStatusCode) : Plain("-");
    // An item without a creation time prints the current time, moved from the 1970 base to the
    // 1904 one.
    case 13: return LongDate(fCreated != 0 ? fCreated : int64(std::time(nullptr)) + kMacEpochOffset);
    case 14: return numberOrDescriptor(fZone, fZoneD);
    case 15: return numberOrDescriptor(fMarket, fMarketD);
    case 16: return numberOrDescriptor(fProduct, fProductD);
    case 17: return yesNo(fFlags & kReverse);
    case 18: return yesNo(fFlags & kCoupon);
    case 19: return yesNo(fFlags & kInterest);
    case 20: return OrDash(fCustomer);
    case 21: return OrDash(fSizeCode);
    case 22: return OrDash(fNotes);
    case 23: return OrDash(fPickup);
    case 24: return OrDash(fPublication);
    case 25: {
        PMString s;
        // numberText takes a signed value and would print IDs above 2147483647 as negative.
        s.Append(Plain(std::to_string(fID).c_str()));
        return s;
    }
    case 26: return OrDash(fExtRefnum);
    case 27: return fHasRunsheet ? LongDate(fRunsheet) : Plain("-");
    case 28: return OrDash(fCloneStatus);
    case 29: return fHasExpiration ? OrDash(fExpiration) : Plain("-");
    case 30: return OrDash(fKeyword);
    default: return PMString();
    }
}
