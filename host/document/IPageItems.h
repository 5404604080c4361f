#pragma once

// Interfaces of pages and page items: hierarchy, geometry and transforms, margins and
// columns, masters, attributes, script labels and the companion slot.

#include <vector>

#include "host/document/DocTypes.h"
#include "host/text/PMString.h"

// Parent and children. A page's parent is its spread; a spread's children are its spread
// layers; a spread layer's children are its items in stacking order (last on top); a
// group's children are its members; a frame's only child is its placed content.
class IHierarchy : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IHIERARCHY;
    virtual UID GetParentUID() const = 0;  // kInvalidUID for spreads and unplaced items
    virtual int32 GetChildCount() const = 0;
    virtual UID GetChildUID(int32 index) const = 0;
    // The spread this object lies in (itself for a spread); kInvalidUID when none.
    virtual UID GetSpreadUID() const = 0;
    // The spread layer an item lies on (itself for a spread layer); kInvalidUID otherwise.
    virtual UID GetSpreadLayerUID() const = 0;
};

// Bounds in the object's own (inner) coordinates. A page's inner bounds are (0, 0, width,
// height); a spread's enclose its pages.
class IGeometry : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IGEOMETRY;
    virtual PMRect GetPathBoundingBox() const = 0;
    // The path bounds outset by half the stroke weight of stroked items.
    virtual PMRect GetStrokeBoundingBox() const = 0;
    // The stroke bounds under a transform from inner coordinates (bounding box).
    virtual PMRect GetBoundingBox(const PMMatrix& innerToSpace) const = 0;
    // Pages only: the page takes the width and height of the bounds (its inner bounds stay at
    // the origin). The pages after it in its spread move along; items keep their place in the
    // spread. Recorded for undo like a command's change. kFailure for other objects and for a
    // size that is not positive or beyond the pasteboard. Page items change their bounds
    // through kSetBoundsCmdBoss or the geometry facade.
    virtual ErrorCode SetPathBoundingBox(const PMRect& bounds) = 0;
};

// Bounds in the form the host prefers for measuring and resizing: the stroke bounds (for
// pages and items without a stroke the same as the path bounds).
namespace Geometry {
HOST_API PMRect ResolvePreferredBounds(const IGeometry* geometry);
// Sets the path bounds that give these preferred bounds (IGeometry::SetPathBoundingBox).
HOST_API ErrorCode SetPreferredBounds(IGeometry* geometry, const PMRect& bounds);
}  // namespace Geometry

// Transforms from inner coordinates: to the parent (a page's parent is its spread, an
// item's its spread layer, group or frame; a spread's parent is the pasteboard, where the
// spreads are stacked top to bottom with a gap) and to the pasteboard.
class ITransform : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITRANSFORM;
    virtual PMMatrix GetInnerToParentMatrix() const = 0;
    virtual PMMatrix GetInnerToSpreadMatrix() const = 0;
    virtual PMMatrix GetInnerToPasteboardMatrix() const = 0;
};

// Free transforms over any interface of an object (through its ITransform); they leave the
// value as it is when the object has none.
HOST_API void TransformInnerRectToParent(const IPMUnknown* object, PMRect* rect);
HOST_API void TransformInnerPointToParent(const IPMUnknown* object, PMPoint* point);
HOST_API void TransformInnerRectToPasteboard(const IPMUnknown* object, PMRect* rect);
HOST_API void TransformInnerPointToPasteboard(const IPMUnknown* object, PMPoint* point);
// From the object's parent's coordinates to the pasteboard and back.
HOST_API void TransformParentPointToPasteboard(const IPMUnknown* object, PMPoint* point);
HOST_API void TransformPasteboardPointToInner(const IPMUnknown* object, PMPoint* point);

// A page's margins: left, top, right, bottom as a rectangle of distances.
class IMargins : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IMARGINS;
    virtual PMRect GetMargins() const = 0;
};

// A page's columns. Positions are (start, end) pairs measured from the left margin.
class IColumns : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ICOLUMNS;
    virtual int32 GetColumnCount() const = 0;
    virtual PMReal GetGutter() const = 0;
    virtual std::vector<PMReal> GetColumnPositions() const = 0;  // start0, end0, start1, ...
};

// The master a page is based on. A left or single page shows the master spread's first
// page, a right page its second (or its only one).
class IMasterPage : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IMASTERPAGE;
    virtual UID GetMasterSpreadUID() const = 0;  // kInvalidUID: none
    virtual int32 GetMasterPageIndex() const = 0;  // -1: none
};

// The master items a page has overridden, each with the page's own copy.
class IMasterOverrideList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IMASTEROVERRIDELIST;
    virtual int32 GetOverrideCount() const = 0;
    virtual UID GetNthMasterItemUID(int32 index) const = 0;
    virtual UID GetNthOverrideUID(int32 index) const = 0;
    virtual int32 FindMasterItem(UID masterItem) const = 0;  // -1 when not overridden
};

// What a page item is.
class IPageItem : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPAGEITEM;
    virtual PageItemKind GetKind() const = 0;
    // A content item's file, or a frame's content's file; empty otherwise.
    virtual IDFile GetPlacedFile() const = 0;
    // A frame's placed content item; kInvalidUID when it has none.
    virtual UID GetContentUID() const = 0;
    // A text frame's story; kInvalidUID otherwise.
    virtual UID GetStoryUID() const = 0;
    // The document layer of the spread layer the item lies on.
    virtual UID GetDocumentLayerUID() const = 0;
    // The master item this item is a page's copy of; kInvalidUID otherwise.
    virtual UID GetMasterItemUID() const = 0;
    // Text frames: the option set by kTextFrameOptionCmdBoss.
    virtual bool16 GetTextFrameOption() const = 0;
    // Path points in inner coordinates (paths only).
    virtual std::vector<PMPoint> GetPathPoints() const = 0;
};

// Graphic attributes; set through the graphic-attribute utility's commands.
class IGraphicAttributes : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IGRAPHICATTRIBUTES;
    virtual UID GetFillSwatchUID() const = 0;    // kInvalidUID: not set
    virtual UID GetStrokeSwatchUID() const = 0;  // kInvalidUID: not set
    virtual PMReal GetStrokeWeight() const = 0;
    virtual ClassID GetStrokeType() const = 0;   // kInvalidClass: solid
    virtual UID GetObjectStyleUID() const = 0;
    virtual bool16 IsNonprinting() const = 0;
    virtual int32 GetLineEnd() const = 0;        // LineEnd (DocCommands.h)
};

// Key/value texts on a page item for scripts. Changes are undoable like command changes.
class IScriptLabels : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISCRIPTLABELS;
    virtual PMString GetLabel(const PMString& key) const = 0;  // empty when absent
    virtual bool16 HasLabel(const PMString& key) const = 0;
    virtual void SetLabel(const PMString& key, const PMString& value) = 0;
    virtual void RemoveLabel(const PMString& key) = 0;
    virtual int32 GetLabelCount() const = 0;
    // Labels in key order.
    virtual bool16 GetNthLabel(int32 index, PMString* key, PMString* value) const = 0;
};

// One optional block of bytes per page item that a companion plug-in keeps there.
class ICompanionSlot : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ICOMPANIONSLOT;
    virtual bool16 HasData() const = 0;
    virtual std::vector<uint8> GetData() const = 0;
    virtual void SetData(const std::vector<uint8>& bytes) = 0;
    virtual void ClearData() = 0;
};
