/*
 * Fixes the numbers by which the plug-in's implementations, classes, interfaces, menu actions,
 * widgets and resources are known. The same number may serve several kinds: 0x15A30C is an
 * implementation, a class and a widget at once. Within one kind a number must stay unique, since
 * code looks things up by number alone. More widget IDs on the same prefix stand in
 * PrefSetPanelFields.h and in the tables of PrefSetPanelFields.cpp, so those have to be searched
 * too before a number is taken.
 */
#pragma once

// IDs of the user-interface plug-in (prefix 0x15A300; the bridge's implementation lies on
// the import plug-in's prefix).

#include "host/base/Types.h"

namespace plexaui {

// The IDs below are written out in full and not built from this constant, so changing it would
// move the plug-in ID alone. The prefix also appears in string keys such as 0x15a300kFilterNone.
constexpr uint32 kPlexaUIPrefix = 0x15A300;
constexpr PluginID kPlexaUIPluginID{kPlexaUIPrefix};

// Implementations
constexpr ImplementationID kKLVImportDialogControllerImpl{0x15A301};
constexpr ImplementationID kKLVImportDialogObserverImpl{0x15A302};
// Because of this one entry, the prefix cannot be used to test whether an implementation belongs
// to this plug-in.
constexpr ImplementationID kImportUIBridgeImpl{0x4443E};
constexpr ImplementationID kImportAlertDlgObserverImpl{0x15A33C};
constexpr ImplementationID kWarningDlgControllerImpl{0x15A328};
constexpr ImplementationID kWarningDlgObserverImpl{0x15A329};
constexpr ImplementationID kImportPrfDialogControllerImpl{0x15A306};
constexpr ImplementationID kImportPrfPanelCreatorImpl{0x15A307};
constexpr ImplementationID kImportPrfDialogObserverImpl{0x15A308};
// This handler and the one after it both lead to an edit of a set, but by different ways: this one
// sends the observer the message of the Edit button, the other calls EditPrefSet on the observer
// directly.
constexpr ImplementationID kPrfDialogEventHandlerImpl{0x15A316};
constexpr ImplementationID kImportStaticEventHImpl{0x15A324};
constexpr ImplementationID kPrefSetTabDialogCreatorImpl{0x15A30C};
constexpr ImplementationID kPrefSetTabDialogControllerImpl{0x15A30D};
constexpr ImplementationID kGenericPrefSetControllerImpl{0x15A30E};
constexpr ImplementationID kPSInfoBoxPanelCreatorImpl{0x15A310};
constexpr ImplementationID kFieldTreeViewHierarchyAdapterImpl{0x15A317};
constexpr ImplementationID kFieldTreeViewWidgetMgrImpl{0x15A318};
constexpr ImplementationID kFieldTreeNodeEHImpl{0x15A319};
constexpr ImplementationID kImportActionComponentImpl{0x15A305};
constexpr ImplementationID kPSGeneralPanelCreatorImpl{0x15A30F};
constexpr ImplementationID kPSImportPanelCreatorImpl{0x15A335};
constexpr ImplementationID kPSItemPanelCreatorImpl{0x15A339};
constexpr ImplementationID kPSLayersPanelCreatorImpl{0x15A312};
// Each of the five panels has a creator and an observer. Their numbers have no fixed distance
// (0x15A30F and 0x15A321 for General, 0x15A335 and 0x15A336 for Import), so neither can be
// computed from the other.
constexpr ImplementationID kPSGeneralPanelObserverImpl{0x15A321};
constexpr ImplementationID kPSImportPanelObserverImpl{0x15A336};
constexpr ImplementationID kPSInfoBoxPanelObserverImpl{0x15A311};
constexpr ImplementationID kPSItemPanelObserverImpl{0x15A33A};
constexpr ImplementationID kPSLayersPanelObserverImpl{0x15A313};
constexpr ImplementationID kImportAboutCustomViewImpl{0x15A343};
constexpr ImplementationID kAboutDialogEventHandlerImpl{0x15A315};
constexpr ImplementationID kNRCImportDialogControllerImpl{0x15A320};
constexpr ImplementationID kNRCImportDialogObserverImpl{0x15A31F};

// Classes
constexpr ClassID kPrefSetTabDialogCreatorBoss{0x15A30C};  // provider of the dialog-creator service

// Interfaces of the plug-in's own
constexpr PMIID IID_IMODEANSWER{0x15A30A};  // integer data on the session: the mode question's answer
// This and the next ID both stand for a standard event handler, but they are kept apart from each
// other and carry the plug-in's own prefix, so a query for one does not answer with the other.
constexpr PMIID IID_ISHADOWEDEVENTHANDLER{0x15A304};  // a row check box's standard event handler
constexpr PMIID IID_IABOUTSHADOWEDHANDLER{0x15A303};  // the about box's standard event handler

// Menu actions
constexpr ActionID kAboutActionID{0x15A300};
constexpr ActionID kPreferencesActionID{0x15A302};

// The about box's custom-drawn lines
constexpr WidgetID kAboutVersionWidgetID{0x15A3D1};
constexpr WidgetID kAboutAuthorWidgetID{0x15A3D4};

// Dialog resources
constexpr RsrcID kKLVImportDialogRsrcID{5002};
// Resource numbers are small and carry no prefix, unlike the other IDs here.
constexpr RsrcID kNRCImportDialogRsrcID{4361};
constexpr RsrcID kModeQuestionDialogRsrcID{6509};
constexpr RsrcID kWarningDialogRsrcID{7500};
constexpr RsrcID kAboutDialogRsrcID{7000};
constexpr RsrcID kPrefsPanelRsrcID{6000};
constexpr RsrcID kPrefSetTabDialogRsrcID{4180};
constexpr RsrcID kPrefSetPanelListRsrcID{4321};
constexpr RsrcID kInfoBoxPanelRsrcID{4240};
constexpr RsrcID kFieldTreeRowRsrcID{4341};

// Widgets of the Preferences panel
constexpr WidgetID kPrefsPanelWidgetID{0x15A30D};
constexpr WidgetID kPrefSetListBoxWidgetID{0x15A30F};
constexpr WidgetID kPrefSetRowNameWidgetID{0x15A314};
constexpr WidgetID kPrefSetRowKindWidgetID{0x15A348};
constexpr WidgetID kNewDisplaySetButtonWidgetID{0x15A310};
constexpr WidgetID kNewClassifiedSetButtonWidgetID{0x15A346};
// The panel's double-click handler finds the button by this ID and passes its subject to the
// observer. If the widget is not found, the handler answers kFalse and no edit starts.
constexpr WidgetID kEditSetButtonWidgetID{0x15A311};
constexpr WidgetID kDuplicateSetButtonWidgetID{0x15A312};
constexpr WidgetID kDeleteSetButtonWidgetID{0x15A313};

// Widgets of the preference-set tab dialog and its panels
constexpr WidgetID kSetNameWidgetID{0x15A316};
constexpr WidgetID kTabPanelSwitcherWidgetID{0x15A315};
constexpr WidgetID kGeneralSubPanelListWidgetID{0x15A301};  // the General panel's own sub-panels
constexpr WidgetID kDocumentListAWidgetID{0x15A326};
constexpr WidgetID kDocumentListBWidgetID{0x15A327};
constexpr WidgetID kFieldTreeWidgetID{0x15A340};
constexpr WidgetID kFieldRowNameWidgetID{0x15A388};
constexpr WidgetID kFieldRowCheckWidgetID{0x15A341};
constexpr WidgetID kFieldRowWidgetType{0x15A345};

// Node type of the info-field tree
constexpr uint32 kFieldNodeType = 0x15A312;

// Widgets of the import dialog for display ads
constexpr WidgetID kAllPagesRadioWidgetID{0x15A367};
constexpr WidgetID kPageRangeRadioWidgetID{0x15A368};
constexpr WidgetID kFirstFolioWidgetID{0x15A369};
// Not the number after the first folio's (0x15A369), so the two fields cannot be reached by
// counting up from one ID.
constexpr WidgetID kLastFolioWidgetID{0x15A3BB};
constexpr WidgetID kFolioToWidgetID{0x15A3C7};
constexpr WidgetID kEditionListWidgetID{0x15A30A};
constexpr WidgetID kPrefSetLabelWidgetID{0x15A30B};
constexpr WidgetID kPrefSetListWidgetID{0x15A30C};
constexpr WidgetID kStartOnLeftWidgetID{0x15A307};
constexpr WidgetID kOverlayNumberingClusterWidgetID{0x15A385};
constexpr WidgetID kOverlayKeepNumbersWidgetID{0x15A308};
constexpr WidgetID kOverlayStartAtWidgetID{0x15A386};
constexpr WidgetID kOverlayStartPageWidgetID{0x15A387};
constexpr WidgetID kOverlayNumberingLabelWidgetID{0x15A3BC};
constexpr WidgetID kInsertPageLabelWidgetID{0x15A3BD};
constexpr WidgetID kInsertPageWidgetID{0x15A3BE};
constexpr WidgetID kInsertLabelWidgetID{0x15A3BF};
constexpr WidgetID kInsertPositionWidgetID{0x15A3C1};
constexpr WidgetID kMasterLabelWidgetID{0x15A3C3};
constexpr WidgetID kMasterListWidgetID{0x15A3C0};
constexpr WidgetID kModeHeadingWidgetID{0x15A3C4};
constexpr WidgetID kOverlayNoteWidgetID{0x15A3C5};
constexpr WidgetID kOverlayNote2WidgetID{0x15A3C6};
constexpr WidgetID kEditionLabelWidgetID{0x15A304};
constexpr WidgetID kPageRangeLabelWidgetID{0x15A305};
constexpr WidgetID kPageRangeClusterWidgetID{0x15A306};

// Widgets of the mode question
constexpr WidgetID kModeQuestionTextWidgetID{0x15A3B7};
constexpr WidgetID kNewDocumentButtonWidgetID{0x15A3B8};
constexpr WidgetID kInsertPagesButtonWidgetID{0x15A3B9};
constexpr WidgetID kOverlayPagesButtonWidgetID{0x15A3BA};

// Widgets of the warning dialog
constexpr WidgetID kWarningTextWidgetID{0x15A372};
constexpr WidgetID kWarningButton0WidgetID{0x15A373};
constexpr WidgetID kWarningButton1WidgetID{0x15A374};
constexpr WidgetID kWarningButton2WidgetID{0x15A375};

// Widgets of the info-box lists
constexpr WidgetID kParaStyleCheckWidgetID{0x15A34A};
// Each of the three check boxes governs a list whose number is 3 higher, here 0x15A34B and
// 0x15A34E. The code pairs them by name and not by that distance. A cleared alignment box is
// stored as -1, a cleared style box as an empty name.
constexpr WidgetID kVertAlignCheckWidgetID{0x15A34B};
constexpr WidgetID kHorzAlignCheckWidgetID{0x15A34C};
constexpr WidgetID kParaStyleListWidgetID{0x15A34D};
constexpr WidgetID kVertAlignListWidgetID{0x15A34E};
constexpr WidgetID kHorzAlignListWidgetID{0x15A34F};

// Host interfaces the plug-in asks for by ID
constexpr PMIID IID_IINTDATA_HOST{0x1002};
// Both numbers belong to the host, so they lie outside the plug-in's prefix and cannot be
// renumbered here.
constexpr PMIID IID_ISTRINGDATA_HOST{0x1007};

}  // namespace plexaui
