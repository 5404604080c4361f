/*
 * Each question or alert fetches the bridge from the current session for that one call, so nothing
 * is held between prompts. PromptForMissingLink does without the bridge: it builds a title from
 * the path or the given text, runs the host's file chooser and hands the chosen file back through
 * outFile.
 */
#include "core/doctools/Prompts.h"

#include "host/app/Session.h"
#include "host/files/FileUtils.h"
#include "host/sdk/SDKFileOpenChooser.h"
#include "ui/bridge/IImportUIBridge.h"

namespace {

// The bridge for one call; null without the user-interface plug-in.
InterfacePtr<IImportUIBridge> Bridge()
{
    return InterfacePtr<IImportUIBridge>(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
}

PMString Translated(const char* key)
{
    PMString s(key);
    s.Translate();
    return s;
}

}  // namespace

int16 AskImportChoice(const PMString& text)
{
    InterfacePtr<IImportUIBridge> bridge = Bridge();
    return bridge ? bridge->ShowOverlayAlert(text) : plexa::prompt::kNoAnswer;
}

int16 AskTooManyLinks()
{
    InterfacePtr<IImportUIBridge> bridge = Bridge();
    if (!bridge) return plexa::prompt::kNoAnswer;
    // Yes, button 2, is the default; the cancel number 4 lies beyond the two labelled buttons.
    const int16 defaultButton = 2;
    const int16 cancelButton = 4;
    return bridge->ShowModalAlert(PMString("0x15a300LINK_TOOMANY"), PMString("No"), PMString("Yes"), PMString(),
                                  &defaultButton, &cancelButton);
}

void ShowImportAlert(const PMString& message, int32 kind)
{
    InterfacePtr<IImportUIBridge> bridge = Bridge();
    if (bridge) bridge->ShowAlert(message, &kind);
}

int32 PromptForMissingLink(IDFile& outFile, const PMString& path, const PMString& text)
{
    PMString name = path;
    PMString separator = FileUtils::GetDirectorySeperator();
    // With the separator ":" the path "ads:car.eps" gives 3 and the name "car.eps"; without a
    // separator the whole path serves as the name.
    int32 at = separator.IsEmpty() ? -1 : path.LastIndexOfCharacter(separator[0]);
    if (at >= 0) name = path.Substring(at + 1);  // empty when the path ends in the separator

    PMString prompt;
    if (name.IsEmpty()) {
        prompt = Translated("0x15a300AdNamePrompt");
        prompt.Append(text);
    } else {
        prompt = Translated("0x15a300LinkPromptBegin");
        prompt.Append(name);
        prompt.Append(Translated("0x15a300LinkPromptEnd"));
    }
    // The title is translated already and contains a name or text, so it must not be looked up as
    // a key again.
    prompt.SetTranslatable(kFalse);

    SDKFileOpenChooser chooser;
    chooser.SetTitle(prompt);
    chooser.AddAllFiles();
    chooser.ShowDialog();
    if (!chooser.IsChosen()) return plexa::prompt::kLinkNotChosen;
    outFile = chooser.GetIDFile();
    return plexa::prompt::kLinkChosen;
}
