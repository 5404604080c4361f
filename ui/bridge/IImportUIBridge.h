#pragma once

#include <vector>

#include "host/base/Geometry.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"

class IKLVPrefSet;
class ICKLVFileImporter;

// The import plug-in's way to its user interface: an interface of the session, implemented by
// the user-interface plug-in (absent when that plug-in is not loaded). The import plug-in asks
// the session for it on each use and releases it afterwards. Every operation runs on the
// host's thread and blocks while its dialog is open. The order of the operations is fixed.
class IImportUIBridge : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID{0x4440C};

    // The import dialog: for a display-ad layout (*displayAd non-zero) with the running importer,
    // or for a classified file (*displayAd zero, importer null). Result 0 accepted, 1 no dialog
    // could be shown, 2 closed without acceptance. On 0, prefSet takes a new copy of the chosen
    // preference set (null when none could be made), releasing what it held; otherwise it is
    // left as it was.
    virtual int32 DoImportDialog(InterfacePtr<IKLVPrefSet>& prefSet, ICKLVFileImporter* importer,
                                 const int16* displayAd) = 0;

    // The mode question: 0 new document, 1 insert pages, 2 overlay pages, -1 no answer.
    // The file name is not shown.
    virtual int16 ShowOverlayAlert(const PMString& fileName) = 0;

    // A modal alert with up to three buttons (an empty third label: two buttons); answers the
    // number (1..3) of the button pressed, or the cancel number.
    virtual int16 ShowModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                                 const PMString& button3, const int16* defaultButton, const int16* cancelButton) = 0;

    // An alert by kind: 0 error, 1 warning, any other value information.
    virtual void ShowAlert(const PMString& message, const int32* kind) = 0;

    // The warning dialog: 0, 1 or 2 for its buttons, -1 when it cannot be shown.
    virtual int16 ShowWarningDialog(const PMString& message) = 0;

    // Moves the bounds of the item's only child to the first rectangle of bounds shifted left
    // by *shiftX points (a deferred command). The second and fourth arguments are not used.
    virtual void ResizeFirstChild(const UIDRef& item, int32 unused1, const std::vector<PMRect>& bounds, int32 unused2,
                                  const PMReal* shiftX) = 0;
};
