#pragma once

// IDs of the host's own classes, interfaces and implementations.
// Values that plug-ins rely on are the host's published ones; the others are
// private to this host (0x0F0000xx) and chosen not to meet any published ID.

#include "host/base/Types.h"

namespace host {

// Classes
constexpr ClassID kSessionBoss{0x0F000100};
constexpr ClassID kWorkspaceBoss{0x0F000101};
constexpr ClassID kUtilsBoss{0x0F000102};
constexpr ClassID kServiceRegistryBoss{0x0F000103};
constexpr ClassID kMemoryStreamBoss{0x0F000104};
constexpr ClassID kMemoryFileStreamBoss{0x0F000105};
constexpr ClassID kFileStreamBoss{0x0F000106};
constexpr ClassID kImportSettingCmdBoss{0x516};  // host setting made before an import (data 0x52A)
constexpr ClassID kDisplayPerformanceCmdBoss{0x1C8};  // the session's display settings (data 0x1C9)
// Measurement units: one service-provider class per unit (service kMeasurementUnitService).
constexpr ClassID kPointsBoss{0x1201};
constexpr ClassID kPicasBoss{0x1202};
constexpr ClassID kInchesBoss{0x1203};
constexpr ClassID kMillimetersBoss{0x1205};
constexpr ClassID kCentimetersBoss{0x1206};
constexpr ClassID kCicerosBoss{0x1207};

// Interfaces
constexpr PMIID IID_ISESSION{0x0F000002};
constexpr PMIID IID_IWORKSPACE{0x0F000003};
constexpr PMIID IID_ISERVICEREGISTRY{0x120};
constexpr PMIID IID_IIMPORTPROVIDER{0x0F000004};
constexpr PMIID IID_ICOMMAND{0x0F000005};
constexpr PMIID IID_ISUBJECT{0x119};
constexpr PMIID IID_IOBSERVER{0x0F000007};
constexpr PMIID IID_IIMPORTREPORT{0x0F000008};  // on the session: what the last import did
constexpr PMIID IID_IFILESPECIFICATION{0x13D};
constexpr PMIID IID_IPMSTREAM{0x0F000010};
constexpr PMIID IID_IINTDATA{0x0F000020};
constexpr PMIID IID_IBOOLDATA{0x0F000021};
constexpr PMIID IID_ISTRINGDATA{0x0F000022};
constexpr PMIID IID_IIMPORTSETTINGDATA{0x52A};  // integer data of command 0x516
constexpr PMIID IID_IDISPLAYPERFORMANCEPREFS{0x1C8};   // session preference
constexpr PMIID IID_IDISPLAYPERFORMANCECMDDATA{0x1C9};
constexpr PMIID IID_IUNITOFMEASURE{0x1201};

// Implementations
constexpr ImplementationID kSessionImpl{0x0F000200};
constexpr ImplementationID kWorkspaceImpl{0x0F000201};
constexpr ImplementationID kServiceRegistryImpl{0x0F000202};
constexpr ImplementationID kMemoryStreamImpl{0x0F000203};
constexpr ImplementationID kFileStreamImpl{0x0F000204};
constexpr ImplementationID kFileSpecificationImpl{0x0F000205};
constexpr ImplementationID kSubjectImpl{0x0F000206};
constexpr ImplementationID kIntDataImpl{0x0F000210};
constexpr ImplementationID kBoolDataImpl{0x0F000211};
constexpr ImplementationID kStringDataImpl{0x0F000212};
constexpr ImplementationID kImportSettingCmdImpl{0x0F000220};
constexpr ImplementationID kDisplayPerformancePrefsImpl{0x0F000221};
constexpr ImplementationID kDisplayPerformanceCmdImpl{0x0F000222};
constexpr ImplementationID kDisplayPerformanceCmdDataImpl{0x0F000223};
constexpr ImplementationID kImportReportImpl{0x0F000224};
constexpr ImplementationID kPointsUnitImpl{0x0F000230};
constexpr ImplementationID kPicasUnitImpl{0x0F000231};
constexpr ImplementationID kInchesUnitImpl{0x0F000232};
constexpr ImplementationID kMillimetersUnitImpl{0x0F000233};
constexpr ImplementationID kCentimetersUnitImpl{0x0F000234};
constexpr ImplementationID kCicerosUnitImpl{0x0F000235};

// Services
constexpr ServiceID kImportProviderService{0x7301};
constexpr ServiceID kMeasurementUnitService{0x1201};
constexpr ServiceID kObjectStyleService{386};

// ---------------------------------------------------------------------------------------
// Documents (host/document). Published values are those the plug-ins use; private ones
// are 0x0F0003xx (classes), 0x0F0004xx (interfaces) and 0x0F0005xx (implementations).

// Document objects
constexpr ClassID kDocBoss{0x0F000300};
constexpr ClassID kDocWorkspaceBoss{0x0F000301};  // swatches and styles of one document
constexpr ClassID kSpreadBoss{0x0F000302};
constexpr ClassID kMasterSpreadBoss{0x0F000303};
constexpr ClassID kPageBoss{0x0F000304};
constexpr ClassID kDocumentLayerBoss{0x0F000305};
constexpr ClassID kSpreadLayerBoss{0x0F000306};
constexpr ClassID kSplineItemBoss{0x6201};         // frames, text frames and paths
constexpr ClassID kGroupItemBoss{0x0F000307};
constexpr ClassID kContentItemBoss{0x0F000308};   // placed artwork inside a frame
constexpr ClassID kTextStoryBoss{0x0F000309};
constexpr ClassID kSwatchBoss{0x0F00030A};
constexpr ClassID kParaStyleBoss{0x0F00030B};
constexpr ClassID kObjectStyleBoss{0x0F00030C};
constexpr ClassID kDocActionHandlerBoss{0x0F00030D};
constexpr ClassID kTextAttrAlignBoss{0x1B7E};      // text attribute: alignment
// The tagged-text filter (host/document/TextFilter.h): a transient object, installed unless
// the host runs without it. Class IDs and interface IDs are separate name spaces: this class
// shares its number with IID_IDISPLAYPERFORMANCECMDDATA and nothing else.
constexpr ClassID kTextFilterBoss{0x1C9};
// Text attribute classes of paragraph styles and text (value: a number, a UID or a text).
constexpr ClassID kTextAttrPointSizeBoss{0x1B03};
constexpr ClassID kTextAttrFontUIDBoss{0x1B2B};     // the font's UID in the document's font list
constexpr ClassID kTextAttrFontStyleBoss{0x1B02};   // text
constexpr ClassID kTextAttrColorBoss{0x1B01};       // the swatch's UID
constexpr ClassID kTextAttrLeadingBoss{0x1B1B};
constexpr ClassID kTextAttrSpaceBeforeBoss{0x1B26};
constexpr ClassID kTextAttrSpaceAfterBoss{0x1B27};
constexpr ClassID kTextAttrFirstLineIndentBoss{0x1B18};
constexpr ClassID kTextAttrKerningBoss{0x1B0B};
constexpr ClassID kTextAttrBaselineShiftBoss{0x1B10};
constexpr ClassID kTextAttrLeftIndentBoss{0x1B16};
constexpr ClassID kTextAttrRightIndentBoss{0x1B17};
constexpr ClassID kTextAttrUnderlineBoss{0x1B2A};   // 1: on
// Swatches from colour values.
constexpr ClassID kColorRenderingBoss{0x1F05};      // a colour and its swatch settings, in no document
constexpr ClassID kColorGroupBoss{0x0F000380};
constexpr ClassID kFontBoss{0x0F000381};            // a font of a document's font list
constexpr ClassID kSessionFontBoss{0x0F000382};     // a font the font manager found, in no document
// Object-style facilities: service providers of kObjectStyleService.
constexpr ClassID kObjectStyleClearFacilityBoss{384};
constexpr ClassID kObjectStyleApplyFacilityBoss{112907};
// Change broadcast on the session's subject (protocol IID_IDOCUMENTLIST) before a document
// closes; changedBy is the document's IDataBase*.
constexpr ClassID kDocumentClosingMessage{0x0F0003FF};

// Document commands (class / data interface)
constexpr ClassID kNewDocCmdBoss{0xE04};              // IID_INEWDOCCMDDATA
constexpr ClassID kSetDocNameCmdBoss{0xE09};          // IID_ISTRINGDATA_NAME
constexpr ClassID kSetPlugInDataCmdBoss{0xBFAD};      // IID_IPLUGINDATACMDDATA
constexpr ClassID kDocumentSetupCmdBoss{0x1D01C};     // item list only
constexpr ClassID kPageSetupCmdBoss{0x512};           // IID_IPAGESETUPCMDDATA (facing pages)
constexpr ClassID kSetUnitsCmdBoss{0x1208};           // IID_IUNITSCMDDATA
constexpr ClassID kSetDocColumnsCmdBoss{0x51D};       // IID_IDOCCOLUMNSCMDDATA
constexpr ClassID kSetMarginsCmdBoss{0x50C};          // IID_IMARGINSCMDDATA
constexpr ClassID kSetPageColumnsCmdBoss{0x50E};      // IID_IPAGECOLUMNSCMDDATA
constexpr ClassID kSetColumnPositionsCmdBoss{0x50D};  // IID_ICOLUMNPOSITIONSCMDDATA
constexpr ClassID kAppendSpreadCmdBoss{0x505};        // IID_IAPPENDSPREADCMDDATA + IID_IMASTERCMDDATA
constexpr ClassID kDeleteSpreadsCmdBoss{0x506};       // item list: the spreads
constexpr ClassID kInsertPagesCmdBoss{0x508};         // IID_IINSERTPAGESCMDDATA + IID_IMASTERCMDDATA
constexpr ClassID kSpreadRangeCmdBoss{0x531};         // IID_ISPREADRANGECMDDATA
constexpr ClassID kOverrideMasterItemCmdBoss{0x1413}; // IID_IMASTERITEMDATA + IID_IUIDDATA
constexpr ClassID kNewLayerCmdBoss{0x304};            // IID_INEWLAYERCMDDATA
constexpr ClassID kLockLayerCmdBoss{0x307};           // IID_IBOOLDATA_LAYER
constexpr ClassID kShowLayerCmdBoss{0x308};           // IID_IBOOLDATA_LAYER
constexpr ClassID kRenameLayerCmdBoss{0x309};         // IID_ISTRINGDATA_NAME
constexpr ClassID kGroupCmdBoss{0x405};               // IID_IGROUPCMDDATA
constexpr ClassID kNewPageItemCmdBoss{0x264};         // IID_INEWPAGEITEMCMDDATA
constexpr ClassID kPlaceFileCmdBoss{0x7312};          // IID_IPLACEPOINTSDATA + IID_IIMPORTCMDDATA
constexpr ClassID kImportFileCmdBoss{0x7310};         // IID_IIMPORTCMDDATA
constexpr ClassID kPlaceIntoFrameCmdBoss{0x2C19};     // IID_IPLACEINTOFRAMEDATA
constexpr ClassID kReplaceContentCmdBoss{0x7313};     // IID_IREPLACECONTENTDATA
constexpr ClassID kImportFollowUpCmdBoss{0x7306};     // IID_IUIDDATA
constexpr ClassID kApplyParaStyleCmdBoss{0x236};      // IID_IAPPLYSTYLECMDDATA
constexpr ClassID kNewParaStyleCmdBoss{0x20C};        // IID_INEWPARASTYLECMDDATA
constexpr ClassID kTextLinkCmdBoss{0x213};            // item list: two text frames
constexpr ClassID kInsertTextCmdBoss{0x0F000320};     // IID_ITEXTEDITCMDDATA
constexpr ClassID kReplaceTextCmdBoss{0x0F000321};    // IID_ITEXTEDITCMDDATA
constexpr ClassID kDeleteTextCmdBoss{0x0F000322};     // IID_ITEXTEDITCMDDATA
constexpr ClassID kApplyTextAttrCmdBoss{0x0F000323};  // IID_ITEXTATTRCMDDATA
constexpr ClassID kGraphicAttrCmdBoss{0x0F000324};    // IID_IGRAPHICATTRCMDDATA
constexpr ClassID kApplyObjectStyleCmdBoss{0x0F000325};  // IID_IUIDDATA
constexpr ClassID kNewSwatchCmdBoss{0x0F000326};      // IID_INEWSWATCHCMDDATA
constexpr ClassID kFitContentCmdBoss{0x0F000327};     // IID_IFITCMDDATA
constexpr ClassID kSetBoundsCmdBoss{0x2C26};          // IID_ISETBOUNDSCMDDATA
constexpr ClassID kTextFrameOptionCmdBoss{14102};     // IID_IBOOLDATA_TEXTFRAMEOPTION
constexpr ClassID kVerticalJustificationCmdBoss{0x299};  // IID_IINTDATA_VERTICALJUSTIFICATION
constexpr ClassID kTextInsetSettingCmdBoss{0x3704};   // IID_IINTDATA_TEXTINSETSETTING
constexpr ClassID kTextInsetsCmdBoss{0x3706};         // IID_ITEXTINSETSDATA

// Document interfaces
constexpr PMIID IID_IDOCUMENT{0xE02};
constexpr PMIID IID_IPAGESETUPPREFS{0x515};
constexpr PMIID IID_ISPREADLIST{0x501};
constexpr PMIID IID_ISPREADPAGELIST{0x502};
constexpr PMIID IID_IDOCUMENTPAGELIST{0x52C};
constexpr PMIID IID_IMASTERSPREADLIST{0x1401};
constexpr PMIID IID_ILAYERLIST{0x301};
constexpr PMIID IID_IDOCUMENTLAYER{0x302};
constexpr PMIID IID_IINT16DATA_DOCFLAG{0x1012};
constexpr PMIID IID_IGEOMETRY{0x16C8};
constexpr PMIID IID_ITRANSFORM{0x2C07};
constexpr PMIID IID_IHIERARCHY{0x2C04};
constexpr PMIID IID_IMASTERPAGE{0x1407};
constexpr PMIID IID_IMASTEROVERRIDELIST{0x1409};
constexpr PMIID IID_ITEXTMODEL{0x202};
constexpr PMIID IID_ITEXTMODELCMDS{0x2FE};
constexpr PMIID IID_ISWATCHLIST{0x1F02};
constexpr PMIID IID_IPARASTYLEGROUP{0xCA0C};
constexpr PMIID IID_IOBJECTSTYLEGROUP{0x1B924};
constexpr PMIID IID_ISTYLEINFO{0x218};
constexpr PMIID IID_ITEXTATTRBASE{0x232};     // every text attribute object
constexpr PMIID IID_ITEXTATTRALIGN{0x1B09};   // value of the alignment attribute
constexpr PMIID IID_ITEXTATTRPOINTSIZE{0x1B06};
constexpr PMIID IID_ITEXTATTRUID{0x1B01};     // value of the font attribute
constexpr PMIID IID_ITEXTATTRSTRING{0x1B0D};  // value of text attributes (the font style)
constexpr PMIID IID_ITEXTATTRBOOLEAN{0x1B10}; // value of the underline attribute
constexpr PMIID IID_ICOLORGROUPLIST{0x1F2F};  // on the document workspace
constexpr PMIID IID_ICOLORDATA{0x1F01};       // on kColorRenderingBoss
constexpr PMIID IID_ISWATCHSETTINGS{0x1F04};  // on kColorRenderingBoss
constexpr PMIID IID_IRENDERINGOBJECT{0x0F000480};  // on kColorRenderingBoss
constexpr PMIID IID_ICOLORGROUP{0x0F000481};
constexpr PMIID IID_IFONTMGR{0x3E01};         // on the document workspace
constexpr PMIID IID_IDOCFONTLIST{0x3E04};     // on the document workspace
constexpr PMIID IID_IPMFONT{0x0F000482};      // on kFontBoss and kSessionFontBoss
constexpr PMIID IID_ITEXTFRAMEPREFS{0x244};   // on text frames
constexpr PMIID IID_IPLUGINDATA{0x0F000400};
constexpr PMIID IID_ISPREAD{0x0F000401};
constexpr PMIID IID_ISPREADLAYER{0x0F000402};
constexpr PMIID IID_IMARGINS{0x0F000403};
constexpr PMIID IID_ICOLUMNS{0x0F000404};
constexpr PMIID IID_IPAGEITEM{0x0F000405};
constexpr PMIID IID_IGRAPHICATTRIBUTES{0x0F000406};
constexpr PMIID IID_ISCRIPTLABELS{0x0F000407};
constexpr PMIID IID_ICOMPANIONSLOT{0x0F000408};
constexpr PMIID IID_ISWATCH{0x0F000409};
constexpr PMIID IID_ITEXTATTRVALUE{0x0F00040A};  // value of any text attribute object
constexpr PMIID IID_IDOCACTIONHANDLER{0x0F00040B};
constexpr PMIID IID_IDOCUMENTLIST{0x0F00040C};   // protocol of kDocumentClosingMessage
constexpr PMIID IID_IOBJECTSTYLECLEARFACILITY{0x0F00040D};
constexpr PMIID IID_IOBJECTSTYLEAPPLYFACILITY{0x0F00040E};
constexpr PMIID IID_ISTORYTEXTFILTER{0xA8D04};     // on kTextFilterBoss: a text into a story
constexpr PMIID IID_ITAGGEDTEXTFILEIMPORT{0xA8D02}; // on kTextFilterBoss: a tagged-text file into a story

// Command data interfaces
constexpr PMIID IID_INEWDOCCMDDATA{0xE16};
constexpr PMIID IID_ISTRINGDATA_NAME{0x1007};
constexpr PMIID IID_IPLUGINDATACMDDATA{0xBF6F};
constexpr PMIID IID_IPAGESETUPCMDDATA{0x50E};
constexpr PMIID IID_IUNITSCMDDATA{0x1204};
constexpr PMIID IID_IDOCCOLUMNSCMDDATA{0x521};
constexpr PMIID IID_IMARGINSCMDDATA{0x510};
constexpr PMIID IID_IPAGECOLUMNSCMDDATA{0x512};
constexpr PMIID IID_ICOLUMNPOSITIONSCMDDATA{0x511};
constexpr PMIID IID_IAPPENDSPREADCMDDATA{0x516};
constexpr PMIID IID_IMASTERCMDDATA{0x533};
constexpr PMIID IID_IINSERTPAGESCMDDATA{0x504};
constexpr PMIID IID_ISPREADRANGECMDDATA{0x52E};
constexpr PMIID IID_IMASTERITEMDATA{0x1006};
constexpr PMIID IID_IUIDDATA{0x1004};
constexpr PMIID IID_INEWLAYERCMDDATA{0x304};
constexpr PMIID IID_IBOOLDATA_LAYER{0x1003};
constexpr PMIID IID_IGROUPCMDDATA{0x401};
constexpr PMIID IID_INEWPAGEITEMCMDDATA{0x2C0C};
constexpr PMIID IID_IPLACEPOINTSDATA{0x2C02};
constexpr PMIID IID_IIMPORTCMDDATA{0x7307};
constexpr PMIID IID_IPLACEINTOFRAMEDATA{0x2C12};
constexpr PMIID IID_IREPLACECONTENTDATA{0x730A};
constexpr PMIID IID_IAPPLYSTYLECMDDATA{0x0F000420};
constexpr PMIID IID_INEWPARASTYLECMDDATA{0x0F000421};
constexpr PMIID IID_ITEXTEDITCMDDATA{0x0F000422};
constexpr PMIID IID_ITEXTATTRCMDDATA{0x0F000423};
constexpr PMIID IID_IGRAPHICATTRCMDDATA{0x0F000424};
constexpr PMIID IID_INEWSWATCHCMDDATA{0x0F000425};
constexpr PMIID IID_IFITCMDDATA{0x0F000426};
constexpr PMIID IID_ISETBOUNDSCMDDATA{0x2C1D};
constexpr PMIID IID_IBOOLDATA_TEXTFRAMEOPTION{14093};
constexpr PMIID IID_IINTDATA_VERTICALJUSTIFICATION{0x1002};
constexpr PMIID IID_IINTDATA_TEXTINSETSETTING{0x3705};
constexpr PMIID IID_ITEXTINSETSDATA{0x3708};

// Utilities on kUtilsBoss, and the session's document actions
constexpr PMIID IID_ILAYOUTUTILS{0x1D03E};
constexpr PMIID IID_IPAGEUTILS{0x832};
constexpr PMIID IID_IFRAMECONTENTUTILS{0x2C56};
constexpr PMIID IID_IFRAMEUTILS{0x2C38};
constexpr PMIID IID_IPATHUTILS{0x2C39};
constexpr PMIID IID_IGEOMETRYFACADE{0x2C5A};
constexpr PMIID IID_IGRAPHICATTRUTILS{0x16D9};
constexpr PMIID IID_ISWATCHUTILS{0x16108};
constexpr PMIID IID_IURIUTILS{0x16204};
constexpr PMIID IID_IPLACEUTILS{0x8C57};
constexpr PMIID IID_IMASTEROVERRIDEUTILS{0x1413};
constexpr PMIID IID_ITEXTATTRUTILS{0x0F000440};
constexpr PMIID IID_ICOLORGROUPUTILS{0x1F2E};
constexpr PMIID IID_IRENDERINGOBJECTUTILS{0x16DA};
constexpr PMIID IID_IDOCACTIONSERVICE{0x15F};

// Implementations: document objects
constexpr ImplementationID kDocumentImpl{0x0F000500};
constexpr ImplementationID kPageSetupImpl{0x0F000501};
constexpr ImplementationID kSpreadListImpl{0x0F000502};
constexpr ImplementationID kMasterListImpl{0x0F000503};
constexpr ImplementationID kDocPageListImpl{0x0F000504};
constexpr ImplementationID kSpreadPageListImpl{0x0F000505};
constexpr ImplementationID kLayerListImpl{0x0F000506};
constexpr ImplementationID kDocFlagImpl{0x0F000507};
constexpr ImplementationID kPlugInDataImpl{0x0F000508};
constexpr ImplementationID kPlugInTextDataImpl{0x0F000509};
constexpr ImplementationID kDocumentLayerImpl{0x0F00050A};
constexpr ImplementationID kSpreadImpl{0x0F00050B};
constexpr ImplementationID kSpreadLayerImpl{0x0F00050C};
constexpr ImplementationID kHierarchyImpl{0x0F00050D};
constexpr ImplementationID kGeometryImpl{0x0F00050E};
constexpr ImplementationID kTransformImpl{0x0F00050F};
constexpr ImplementationID kMarginsImpl{0x0F000510};
constexpr ImplementationID kColumnsImpl{0x0F000511};
constexpr ImplementationID kMasterPageImpl{0x0F000512};
constexpr ImplementationID kOverrideListImpl{0x0F000513};
constexpr ImplementationID kPageItemImpl{0x0F000514};
constexpr ImplementationID kGraphicAttributesImpl{0x0F000515};
constexpr ImplementationID kScriptLabelsImpl{0x0F000516};
constexpr ImplementationID kCompanionSlotImpl{0x0F000517};
constexpr ImplementationID kTextModelImpl{0x0F000518};
constexpr ImplementationID kTextModelCmdsImpl{0x0F000519};
constexpr ImplementationID kTextAttrValueImpl{0x0F00051A};
constexpr ImplementationID kParaStyleGroupImpl{0x0F00051B};
constexpr ImplementationID kObjectStyleGroupImpl{0x0F00051C};
constexpr ImplementationID kStyleInfoImpl{0x0F00051D};
constexpr ImplementationID kSwatchImpl{0x0F00051E};
constexpr ImplementationID kSwatchListImpl{0x0F00051F};

// Implementations: document commands
constexpr ImplementationID kNewDocCmdImpl{0x0F000540};
constexpr ImplementationID kSetDocNameCmdImpl{0x0F000541};
constexpr ImplementationID kSetPlugInDataCmdImpl{0x0F000542};
constexpr ImplementationID kDocumentSetupCmdImpl{0x0F000543};
constexpr ImplementationID kPageSetupCmdImpl{0x0F000544};
constexpr ImplementationID kSetUnitsCmdImpl{0x0F000545};
constexpr ImplementationID kSetDocColumnsCmdImpl{0x0F000546};
constexpr ImplementationID kSetMarginsCmdImpl{0x0F000547};
constexpr ImplementationID kSetPageColumnsCmdImpl{0x0F000548};
constexpr ImplementationID kSetColumnPositionsCmdImpl{0x0F000549};
constexpr ImplementationID kAppendSpreadCmdImpl{0x0F00054A};
constexpr ImplementationID kDeleteSpreadsCmdImpl{0x0F00054B};
constexpr ImplementationID kInsertPagesCmdImpl{0x0F00054C};
constexpr ImplementationID kSpreadRangeCmdImpl{0x0F00054D};
constexpr ImplementationID kOverrideMasterItemCmdImpl{0x0F00054E};
constexpr ImplementationID kNewLayerCmdImpl{0x0F00054F};
constexpr ImplementationID kLockLayerCmdImpl{0x0F000550};
constexpr ImplementationID kShowLayerCmdImpl{0x0F000551};
constexpr ImplementationID kRenameLayerCmdImpl{0x0F000552};
constexpr ImplementationID kGroupCmdImpl{0x0F000553};
constexpr ImplementationID kNewPageItemCmdImpl{0x0F000554};
constexpr ImplementationID kPlaceFileCmdImpl{0x0F000555};
constexpr ImplementationID kImportFileCmdImpl{0x0F000556};
constexpr ImplementationID kPlaceIntoFrameCmdImpl{0x0F000557};
constexpr ImplementationID kReplaceContentCmdImpl{0x0F000558};
constexpr ImplementationID kImportFollowUpCmdImpl{0x0F000559};
constexpr ImplementationID kApplyParaStyleCmdImpl{0x0F00055A};
constexpr ImplementationID kNewParaStyleCmdImpl{0x0F00055B};
constexpr ImplementationID kTextLinkCmdImpl{0x0F00055C};
constexpr ImplementationID kInsertTextCmdImpl{0x0F00055D};
constexpr ImplementationID kReplaceTextCmdImpl{0x0F00055E};
constexpr ImplementationID kDeleteTextCmdImpl{0x0F00055F};
constexpr ImplementationID kApplyTextAttrCmdImpl{0x0F000560};
constexpr ImplementationID kGraphicAttrCmdImpl{0x0F000561};
constexpr ImplementationID kApplyObjectStyleCmdImpl{0x0F000562};
constexpr ImplementationID kNewSwatchCmdImpl{0x0F000563};
constexpr ImplementationID kFitContentCmdImpl{0x0F000564};
constexpr ImplementationID kSetBoundsCmdImpl{0x0F000565};
constexpr ImplementationID kTextFrameOptionCmdImpl{0x0F000566};

// Implementations: command data
constexpr ImplementationID kNewDocCmdDataImpl{0x0F000580};
constexpr ImplementationID kPlugInDataCmdDataImpl{0x0F000581};
constexpr ImplementationID kPageSetupCmdDataImpl{0x0F000582};
constexpr ImplementationID kUnitsCmdDataImpl{0x0F000583};
constexpr ImplementationID kDocColumnsCmdDataImpl{0x0F000584};
constexpr ImplementationID kMarginsCmdDataImpl{0x0F000585};
constexpr ImplementationID kPageColumnsCmdDataImpl{0x0F000586};
constexpr ImplementationID kColumnPositionsCmdDataImpl{0x0F000587};
constexpr ImplementationID kAppendSpreadCmdDataImpl{0x0F000588};
constexpr ImplementationID kInsertPagesCmdDataImpl{0x0F000589};
constexpr ImplementationID kSpreadRangeCmdDataImpl{0x0F00058A};
constexpr ImplementationID kNewLayerCmdDataImpl{0x0F00058B};
constexpr ImplementationID kGroupCmdDataImpl{0x0F00058C};
constexpr ImplementationID kNewPageItemCmdDataImpl{0x0F00058D};
constexpr ImplementationID kImportCmdDataImpl{0x0F00058E};
constexpr ImplementationID kPlacePointsDataImpl{0x0F00058F};
constexpr ImplementationID kTextEditCmdDataImpl{0x0F000590};
constexpr ImplementationID kApplyStyleCmdDataImpl{0x0F000591};
constexpr ImplementationID kTextAttrCmdDataImpl{0x0F000592};
constexpr ImplementationID kNewParaStyleCmdDataImpl{0x0F000593};
constexpr ImplementationID kGraphicAttrCmdDataImpl{0x0F000594};
constexpr ImplementationID kNewSwatchCmdDataImpl{0x0F000595};
constexpr ImplementationID kFitCmdDataImpl{0x0F000596};
constexpr ImplementationID kUIDDataImpl{0x0F000597};
constexpr ImplementationID kUIDData2Impl{0x0F000598};
constexpr ImplementationID kSetBoundsCmdDataImpl{0x0F000599};

// Implementations: utilities and document actions
constexpr ImplementationID kLayoutUtilsImpl{0x0F0005C0};
constexpr ImplementationID kPageUtilsImpl{0x0F0005C1};
constexpr ImplementationID kFrameContentUtilsImpl{0x0F0005C2};
constexpr ImplementationID kFrameUtilsImpl{0x0F0005C3};
constexpr ImplementationID kGraphicAttrUtilsImpl{0x0F0005C4};
constexpr ImplementationID kSwatchUtilsImpl{0x0F0005C5};
constexpr ImplementationID kURIUtilsImpl{0x0F0005C6};
constexpr ImplementationID kPlaceUtilsImpl{0x0F0005C7};
constexpr ImplementationID kTextAttrUtilsImpl{0x0F0005C8};
constexpr ImplementationID kMasterOverrideUtilsImpl{0x0F0005C9};
constexpr ImplementationID kDocActionHandlerImpl{0x0F0005CA};
constexpr ImplementationID kDocActionServiceImpl{0x0F0005CB};
constexpr ImplementationID kObjectStyleClearFacilityImpl{0x0F0005CC};
constexpr ImplementationID kObjectStyleApplyFacilityImpl{0x0F0005CD};
constexpr ImplementationID kColorGroupListImpl{0x0F0005E0};
constexpr ImplementationID kColorGroupImpl{0x0F0005E1};
constexpr ImplementationID kColorGroupUtilsImpl{0x0F0005E2};
constexpr ImplementationID kRenderingObjectImpl{0x0F0005E3};
constexpr ImplementationID kColorDataImpl{0x0F0005E4};
constexpr ImplementationID kSwatchSettingsImpl{0x0F0005E5};
constexpr ImplementationID kRenderingObjectUtilsImpl{0x0F0005E6};
constexpr ImplementationID kFontMgrImpl{0x0F0005E7};
constexpr ImplementationID kDocFontListImpl{0x0F0005E8};
constexpr ImplementationID kFontImpl{0x0F0005E9};
constexpr ImplementationID kSessionFontImpl{0x0F0005EA};
constexpr ImplementationID kTextFramePrefsImpl{0x0F0005EB};
constexpr ImplementationID kVerticalJustificationCmdImpl{0x0F0005EC};
constexpr ImplementationID kPathUtilsImpl{0x0F0005ED};
constexpr ImplementationID kGeometryFacadeImpl{0x0F0005EE};
constexpr ImplementationID kStoryTextFilterImpl{0x0F0005EF};
constexpr ImplementationID kTaggedTextFileImportImpl{0x0F0005F0};
constexpr ImplementationID kTextInsetSettingCmdImpl{0x0F0005F1};
constexpr ImplementationID kTextInsetsCmdImpl{0x0F0005F2};
constexpr ImplementationID kTextInsetsDataImpl{0x0F0005F3};

// ---------------------------------------------------------------------------------------
// Scripting (host/scripting). Published values are those the plug-ins use; private ones are
// 0x0F00011x (classes), 0x0F00003x (interfaces) and 0x0F00024x (implementations).
constexpr ClassID kScriptObjectBoss{0x7709};              // proxy script objects of plug-in data
constexpr ClassID kApplicationScriptBoss{0x0F000110};
constexpr ClassID kApplicationScriptProviderBoss{0x0F000111};
constexpr ClassID kDocumentScriptProviderBoss{0x0F000112};
constexpr PMIID IID_ISCRIPT{0x7703};
constexpr PMIID IID_IPROXYSCRIPTDATA{0x7712};             // parent and type of a proxy script object
constexpr PMIID IID_ISCRIPTUTILS{0x7715};                 // on kUtilsBoss
constexpr PMIID IID_IINTDATA_POSITION{0x1002};            // a script object's position in its parent's list
constexpr PMIID IID_ISCRIPTPROVIDER{0x0F000030};
constexpr ImplementationID kProxyScriptImpl{0x0F000240};
constexpr ImplementationID kProxyScriptDataImpl{0x0F000241};
constexpr ImplementationID kApplicationScriptImpl{0x0F000242};
constexpr ImplementationID kApplicationScriptProviderImpl{0x0F000243};
constexpr ImplementationID kDocumentScriptImpl{0x0F000244};
constexpr ImplementationID kDocumentScriptProviderImpl{0x0F000245};
constexpr ImplementationID kScriptUtilsImpl{0x0F000246};

// ---------------------------------------------------------------------------------------
// User interface (host/ui). Published values are those the plug-ins use; private ones are
// 0x0F00012x (classes), 0x0F00005x (interfaces), 0x0F00025x (implementations) and
// 0x0F00006x (messages).

// Classes
constexpr ClassID kDialogBoss{0x0F000120};        // a dialog: parent class of a plug-in's dialog bosses
constexpr ClassID kPanelBoss{0x0F000121};         // a panel or a row of a list box
constexpr ClassID kStaticTextWidgetBoss{0x0F000122};
constexpr ClassID kButtonWidgetBoss{0x0F000123};
constexpr ClassID kCheckBoxWidgetBoss{0x0F000124};
constexpr ClassID kRadioButtonWidgetBoss{0x0F000125};
constexpr ClassID kClusterPanelWidgetBoss{0x0F000126};
constexpr ClassID kTextEditWidgetBoss{0x0F000127};
constexpr ClassID kIntEditWidgetBoss{0x0F000128};  // number field
constexpr ClassID kDropDownListWidgetBoss{0x0F000129};
constexpr ClassID kListBoxWidgetBoss{0x0F00012A};
constexpr ClassID kGroupPanelWidgetBoss{0x0F00012B};
constexpr ClassID kTreeViewWidgetBoss{0x0F00012C};  // parent class of a plug-in's tree widget bosses
constexpr ClassID kPreferencesDialogBoss{0x63C};   // the host's Preferences dialog

// Interfaces
constexpr PMIID IID_IAPPLICATION{0x0F000050};
constexpr PMIID IID_IDIALOGMGR{0x11C};
constexpr PMIID IID_IDIALOG{0x0F000051};
constexpr PMIID IID_IDIALOGCONTROLLER{0x0F000052};
constexpr PMIID IID_ICONTROLVIEW{0x0F000053};
constexpr PMIID IID_IPANELCONTROLDATA{0x0F000054};
constexpr PMIID IID_IWIDGETPARENT{0x0F000055};
constexpr PMIID IID_ITEXTCONTROLDATA{0x0F000056};
constexpr PMIID IID_ITEXTVALUE{0x0F000057};
constexpr PMIID IID_ISTRINGLISTCONTROLDATA{0x0F000058};
constexpr PMIID IID_ILISTBOXCONTROLLER{0x0F000059};
constexpr PMIID IID_IBOOLEANCONTROLDATA{0x602};       // buttons; also their protocol
constexpr PMIID IID_ILISTCONTROLDATA{0x604};          // the rows of a list box; also its protocol
constexpr PMIID IID_ILISTBOXATTRIBUTES{0x608};
constexpr PMIID IID_ITRISTATECONTROLDATA{0x62B};      // check boxes and radio buttons; also their protocol
constexpr PMIID IID_IDROPDOWNLISTCONTROLLER{0x637};   // drop-downs; also their protocol
constexpr PMIID IID_ISELECTABLEDIALOGSWITCHER{0x62C};  // panel switcher
constexpr PMIID IID_ITREEVIEWMGR{0x66B};
constexpr PMIID IID_ITREENODEIDDATA{0x671};           // the node of a tree row
constexpr PMIID IID_ITREEVIEWHIERARCHYADAPTER{0x0F00005A};
constexpr PMIID IID_ITREEVIEWWIDGETMGR{0x0F00005B};
constexpr PMIID IID_IACTIONCOMPONENT{0x0F00005C};
constexpr PMIID IID_IACTIONMANAGER{0x0F00005D};
constexpr PMIID IID_IEVENTHANDLER{0x0F00005E};
constexpr PMIID IID_IPANELCREATOR{0x0F00005F};
constexpr PMIID IID_IDIALOGCREATOR{0x62E};
constexpr PMIID IID_IINTDATA_DIALOG{0x1002};          // integer data a dialog boss may carry
constexpr PMIID IID_ISTRINGDATA_DIALOG{0x1007};       // string data a dialog boss may carry

// Implementations
constexpr ImplementationID kApplicationImpl{0x0F000250};
constexpr ImplementationID kDialogMgrImpl{0x0F000251};
constexpr ImplementationID kDialogImpl{0x0F000252};
constexpr ImplementationID kDialogControllerImpl{0x0F000253};  // CDialogController as it is
constexpr ImplementationID kDialogObserverImpl{0x0F000254};    // CDialogObserver as it is
constexpr ImplementationID kControlViewImpl{0x0F000255};
constexpr ImplementationID kPanelControlDataImpl{0x0F000256};
constexpr ImplementationID kWidgetParentImpl{0x0F000257};
constexpr ImplementationID kTextControlDataImpl{0x0F000258};
constexpr ImplementationID kTextValueImpl{0x0F000259};
constexpr ImplementationID kStringListControlDataImpl{0x0F00025A};
constexpr ImplementationID kDropDownListControllerImpl{0x0F00025B};
constexpr ImplementationID kListControlDataImpl{0x0F00025C};
constexpr ImplementationID kListBoxControllerImpl{0x0F00025D};
constexpr ImplementationID kListBoxAttributesImpl{0x0F00025E};
constexpr ImplementationID kBooleanControlDataImpl{0x0F00025F};
constexpr ImplementationID kTriStateControlDataImpl{0x0F000260};
constexpr ImplementationID kTreeViewMgrImpl{0x0F000261};
constexpr ImplementationID kTreeNodeIDDataImpl{0x0F000262};
constexpr ImplementationID kPanelSwitcherImpl{0x0F000263};
constexpr ImplementationID kActionManagerImpl{0x0F000264};
constexpr ImplementationID kControlEventHandlerImpl{0x0F000265};  // CControlEventHandler as it is

// Services of the user interface
constexpr ServiceID kDialogCreatorService{0x698};       // dialog creators, looked up by class
constexpr ServiceID kPreferencesPanelService{0x0F000700};  // panel creators of the Preferences dialog

// The host's Preferences dialog: its view resource and widgets
constexpr RsrcID kPreferencesDialogRsrcID{1596};
constexpr WidgetID kPreferencesPanelSwitcherWidgetID{0x609};  // holds the plug-ins' panels
constexpr WidgetID kPreferencesPanelListWidgetID{0x0F000070}; // picks the panel shown

// Widgets of every dialog
constexpr WidgetID kOKButtonWidgetID{0x602};
constexpr WidgetID kCancelButton_WidgetID{0x603};
constexpr WidgetID kInvalidWidgetID{0};

// Messages a widget broadcasts (the change class of IObserver::Update)
constexpr ClassID kTrueStateMessage{0x768};             // a button pressed, a box or radio turned on
constexpr ClassID kListSelectionChangedMessage{0x785};  // drop-down or list-box selection
constexpr ClassID kFalseStateMessage{0x0F000060};       // a box or radio turned off
constexpr ClassID kUnknownStateMessage{0x0F000061};     // a box set to the mixed state
constexpr ClassID kTextChangedMessage{0x0F000062};      // the text of a field
constexpr ClassID kListChangedMessage{0x0F000063};      // rows added to or removed from a list

// Resource type of views (dialogs, panels, rows)
constexpr uint32 kViewRsrcType = FourCC("VIEW");

// The host's own registrations carry no plug-in ID.
constexpr PluginID kHostPluginID{0};

}  // namespace host
