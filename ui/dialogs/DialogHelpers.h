#pragma once

// Free functions that the dialogs, panels and the bridge share. Each finds its widget by ID
// at any depth below the given panel and does nothing when the widget or a host interface
// it needs is missing.

#include "host/ui/Dialogs.h"

// Creates the dialog from {locale, plugin, 'VIEW', rsrcID, 1} with the host dialog type
// (0 modeless, 1 modal), opens it and, with wait set, waits until it has closed. Answers
// 0 when the dialog was opened, 1 when it could not be created.
bool16 OpenPluginDialog(RsrcID rsrcID, PluginID pluginID, int32 dialogType, bool16 wait);

// Enables or disables the widget (and redraws it).
void EnableDialogWidget(const WidgetID& widget, IPanelControlData* panel, bool16 enable);

// The selected row of the drop-down; 0 for a missing widget or controller, -1 for no selection.
int32 GetSelectedListIndex(const WidgetID& widget, IPanelControlData* panel);
// out is emptied; with a row selected it takes that row's text.
void GetSelectedListString(const WidgetID& widget, IPanelControlData* panel, PMString& out);
// Selects the row when it is not negative; notify is also the redraw switch.
void SelectListIndex(const WidgetID& widget, IPanelControlData* panel, int32 row, bool16 notify);
// Selects the first row whose text equals text, row 0 when none does.
void SelectListString(const WidgetID& widget, IPanelControlData* panel, const PMString& text, bool16 notify);

// Adds a row made from the list box's row resource; its child widgets a and b take the two
// texts. position -2 appends.
void AddListBoxRow(IControlView* listBox, const PMString& textA, const PMString& textB, const WidgetID& widgetA,
                   const WidgetID& widgetB, int32 position);
// Removes the row when 0 <= row < the number of rows.
void RemoveListBoxRow(IControlView* listBox, int32 row);

// Fills the drop-down with the names of the open documents (at most 10); selects nothing.
void FillOpenDocumentList(const WidgetID& widget, IPanelControlData* panel);
// The info-box drop-downs, filled only while their guarding check box is on.
void FillHorzAlignList(IPanelControlData* panel);
void FillVertAlignList(IPanelControlData* panel);
void FillParagraphStyleList(IPanelControlData* panel);

// An observer of a dialog's three answer buttons: pressing one sets the answer to its index
// (through SetAnswer) and closes the dialog.
class CAnswerButtonsObserver : public CDialogObserver {
public:
    using Buttons = WidgetID[3];
    CAnswerButtonsObserver(IPMUnknown* boss, const Buttons& buttons) : CDialogObserver(boss), fButtons(buttons) {}

    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;

protected:
    virtual void SetAnswer(int32 answer) = 0;

private:
    const Buttons& fButtons;
};
