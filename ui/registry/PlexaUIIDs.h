#pragma once

// IDs of the user-interface plug-in (prefix 0x15A300; the bridge's implementation lies on
// the import plug-in's prefix).

#include "host/base/Types.h"

namespace plexaui {

constexpr uint32 kPlexaUIPrefix = 0x15A300;
constexpr PluginID kPlexaUIPluginID{kPlexaUIPrefix};

// Implementations
constexpr ImplementationID kKLVImportDialogControllerImpl{0x15A301};
constexpr ImplementationID kKLVImportDialogObserverImpl{0x15A302};
constexpr ImplementationID kImportUIBridgeImpl{0x4443E};
constexpr ImplementationID kImportAlertDlgObserverImpl{0x15A33C};
constexpr ImplementationID kWarningDlgControllerImpl{0x15A328};
constexpr ImplementationID kWarningDlgObserverImpl{0x15A329};

// Interfaces of the plug-in's own
constexpr PMIID IID_IMODEANSWER{0x15A30A};  // integer data on the session: the mode question's answer

// Dialog resources
constexpr RsrcID kKLVImportDialogRsrcID{5002};
constexpr RsrcID kNRCImportDialogRsrcID{4361};
constexpr RsrcID kModeQuestionDialogRsrcID{6509};
constexpr RsrcID kWarningDialogRsrcID{7500};
constexpr RsrcID kAboutDialogRsrcID{7000};

// Widgets of the import dialog for display ads
constexpr WidgetID kAllPagesRadioWidgetID{0x15A367};
constexpr WidgetID kPageRangeRadioWidgetID{0x15A368};
constexpr WidgetID kFirstFolioWidgetID{0x15A369};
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
constexpr WidgetID kVertAlignCheckWidgetID{0x15A34B};
constexpr WidgetID kHorzAlignCheckWidgetID{0x15A34C};
constexpr WidgetID kParaStyleListWidgetID{0x15A34D};
constexpr WidgetID kVertAlignListWidgetID{0x15A34E};
constexpr WidgetID kHorzAlignListWidgetID{0x15A34F};

// Host interfaces the plug-in asks for by ID
constexpr PMIID IID_IINTDATA_HOST{0x1002};
constexpr PMIID IID_ISTRINGDATA_HOST{0x1007};

}  // namespace plexaui
