#pragma once

// The host's document utilities on the utilities object (UtilsBoss::QueryUtils, or
// Utils<I>), and the document actions on the session (IID_IDOCACTIONSERVICE).

#include <vector>

#include "host/document/DocTypes.h"
#include "host/document/IText.h"

class ICommand;
class ISwatchList;

// Open documents.
class ILayoutUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ILAYOUTUTILS;
    // The front document (its root); kInvalidUIDRef when no document is open.
    virtual UIDRef GetFrontDocument() const = 0;
    // The open documents in the order they were opened.
    virtual std::vector<UIDRef> GetOpenDocuments() const = 0;
};

class IPageUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPAGEUTILS;
    // kLeftPage, kRightPage, or kSinglePage in a document without facing pages. In a facing
    // document a spread's pages alternate from its start (left or right) on.
    // -1 for something that is not a page.
    virtual int32 GetPagePosition(const UIDRef& page) const = 0;
};

// Fitting placed artwork into its frame; frames without content are left alone. Each
// operation is one undoable command (kFitContentCmdBoss) over the list.
//   FitContentProportionally: scaled evenly to fit inside the frame, top left aligned.
//   FillFrameProportionally:  scaled evenly to cover the frame, top left aligned.
//   FitFrameToContent:        the frame takes the content's bounds.
//   FitContentToFrame:        scaled in each direction to the frame's bounds.
class IFrameContentUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IFRAMECONTENTUTILS;
    virtual ErrorCode FitContentProportionally(const UIDList& items) = 0;
    virtual ErrorCode FillFrameProportionally(const UIDList& items) = 0;
    virtual ErrorCode FitFrameToContent(const UIDList& items) = 0;
    virtual ErrorCode FitContentToFrame(const UIDList& items) = 0;
};

class IFrameUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IFRAMEUTILS;
    // A rectangle frame, empty or with placed artwork (not a text frame).
    virtual bool16 IsGraphicFrame(const UIDRef& item) const = 0;
    // A frame that holds placed artwork.
    virtual bool16 HasGraphicContent(const UIDRef& item) const = 0;
};

// Commands for graphic attributes of items; null for an empty list. The caller processes
// and releases them.
class IGraphicAttributeUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IGRAPHICATTRUTILS;
    virtual ICommand* CreateFillCommand(const UIDList& items, UID swatch) = 0;
    virtual ICommand* CreateStrokeCommand(const UIDList& items, UID swatch) = 0;
    virtual ICommand* CreateStrokeWeightCommand(const UIDList& items, PMReal weight) = 0;
    virtual ICommand* CreateStrokeTypeCommand(const UIDList& items, ClassID strokeType) = 0;
    virtual ICommand* CreateNonprintingCommand(const UIDList& items, bool16 nonprinting) = 0;
    // The ends of the items' strokes (LineEnd in DocCommands.h); the command fails for another value.
    virtual ICommand* CreateLineEndCommand(const UIDList& items, int32 lineEnd) = 0;
    // The items take the stroke type of the stroke style (StrokeStyleUID in StrokeTypes.h);
    // null for a UID that is no style. The flag is taken and not used.
    virtual ICommand* CreateStrokeStyleCommand(const UIDList& items, UID strokeStyle, bool16 flag) = 0;
};

// Paths through points.
class IPathUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPATHUTILS;
    // An open path through the points (two or more) under the parent (a spread layer or group),
    // made with kNewPageItemCmdBoss. The points are in the parent's coordinates (a spread
    // layer's are its spread's) after the transform. The path takes the host's stroke of new
    // paths ("Black", weight 1) whatever the attribute choice; the flag is taken and not used.
    // kInvalidUIDRef when the parent is none or a point is not finite.
    virtual UIDRef CreateLineSpline(const std::vector<PMPoint>& points, const UIDRef& parent, int32 attributeChoice,
                                    bool16 flag, const PMMatrix& transform) = 0;
};

// The bounds of page items in the coordinates of their spread: the coordinates the path
// utility takes for an item under a spread layer, so that bounds read here give the points of
// lines along an item.
class IGeometryFacade : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IGEOMETRYFACADE;
    // The item's path bounds in its spread, then under the transform (the identity leaves them
    // in the spread); an empty rectangle for something that is no page item.
    virtual PMRect GetItemBounds(const UIDRef& item, const PMMatrix& transform) const = 0;
    // The item takes these bounds, given as GetItemBounds gives them, through kSetBoundsCmdBoss
    // (one undoable step). kFailure for something that is no page item, a transform without
    // an inverse or bounds that are not finite.
    virtual ErrorCode SetItemBounds(const UIDRef& item, const PMMatrix& transform, const PMRect& bounds) = 0;
};

class ISwatchUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISWATCHUTILS;
    // The swatch list of the document of the database, with a reference; null for others.
    virtual ISwatchList* QuerySwatchList(IDataBase* database) const = 0;
    // The front document's swatch list.
    virtual ISwatchList* QueryActiveSwatchList() const = 0;
    // A swatch in the document of the database from a colour rendering object (class
    // kColorRenderingBoss: the name of its IRenderingObject, the colour of its IColorData), made
    // with kNewSwatchCmdBoss; a non-empty extra name is appended to the name. kInvalidUID when
    // the object is not of that class, the name is empty or taken, or the command fails.
    virtual UID CreateNewSwatch(const IPMUnknown* renderingObject, IDataBase* database, ClassID cls,
                                const PMString& extraName) = 0;
    // The swatch items take when none is given: the document's "Black".
    virtual UID GetDefaultSwatchUID(IDataBase* database) const = 0;
    // The stroke style of the stroke type in the document of the database (StrokeStyleUID in
    // StrokeTypes.h); kInvalidUID for another database or a type the host does not know.
    virtual UID GetStrokeStyleUID(IDataBase* database, ClassID strokeType) const = 0;
};

class IURIUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IURIUTILS;
    virtual ErrorCode IDFileToURI(const IDFile& file, URI& uri) const = 0;
    virtual ErrorCode URIToIDFile(const URI& uri, IDFile& file) const = 0;
};

class IPlaceUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPLACEUTILS;
    // Imports the file and places it into the parent: into a frame, which then holds the
    // artwork or the text (*newItem: the frame); under a spread layer or group, as a new
    // frame of the content's size at the parent's origin (*newItem: the new frame).
    // Runs the import and place commands; their error otherwise.
    virtual ErrorCode PlaceFile(IDataBase* database, UID parent, const URI& uri, UID* newItem) = 0;
};

// A command for a text attribute list over a story range (kApplyTextAttrCmdBoss).
class ITextAttrUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITEXTATTRUTILS;
    virtual ICommand* BuildApplyTextAttrCmd(const UIDRef& story, int32 start, int32 length,
                                            const AttributeBossList& attributes) = 0;
};

class IMasterOverrideUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IMASTEROVERRIDEUTILS;
    // Drops override entries whose master item or copy is no longer in the document.
    virtual ErrorCode UpdateOverrides(const UIDRef& page) = 0;
};

// The object-style facilities, service providers of host::kObjectStyleService (the session's
// service registry): one clears the items' object style (kObjectStyleClearFacilityBoss), the
// other applies a style by name (kObjectStyleApplyFacilityBoss). Each change is one undoable
// command (kApplyObjectStyleCmdBoss); the items must lie in one document.
class IObjectStyleClearFacility : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IOBJECTSTYLECLEARFACILITY;
    // The items take the document's root object style "[None]".
    virtual ErrorCode ClearObjectStyle(const UIDList& items) = 0;
};

class IObjectStyleApplyFacility : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IOBJECTSTYLEAPPLYFACILITY;
    // The items take the object style of that name in their document; kFailure when the
    // document has none. This host keeps no local attributes over a style, so the two flags
    // (clear the items' local attributes, clear only those the style defines) change nothing.
    virtual ErrorCode ApplyObjectStyleByName(const UIDList& items, const PMString& name, bool16 clearOverrides,
                                             bool16 clearStyleDefinedOnly) = 0;
};

// Document actions (on the session). A handler exists for every open document; running it
// records the request (host::DocumentActionRequests) and does nothing else in this host.
class IDocActionHandler : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDOCACTIONHANDLER;
    virtual ErrorCode Run(const UIDRef& document, int32 mode) = 0;
};

class IDocActionService : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDOCACTIONSERVICE;
    // The handler of the document with a reference; null when it is not open.
    virtual IDocActionHandler* QueryHandler(const UIDRef& document) const = 0;
};
