#pragma once

// Interfaces of a document, its spreads and its layers. Reading only: every change goes
// through a command (DocCommands.h), except plug-in data and the document flag.

#include <vector>

#include "host/document/DocTypes.h"
#include "host/text/PMString.h"

class IHierarchy;

// The document (root object of its database).
class IDocument : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDOCUMENT;
    virtual PMString GetName() const = 0;
    // The object that holds the document's swatches and styles (kDocWorkspaceBoss).
    virtual UIDRef GetDocWorkSpace() const = 0;
    virtual ClassID GetHorizontalUnits() const = 0;
    virtual ClassID GetVerticalUnits() const = 0;
    // Margins and columns that new pages take: left, top, right, bottom as a rectangle.
    virtual PMRect GetDefaultMargins() const = 0;
    virtual int32 GetDefaultColumnCount() const = 0;
    virtual PMReal GetDefaultGutter() const = 0;
};

// The document's page set-up.
class IPageSetupPrefs : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPAGESETUPPREFS;
    virtual PMReal GetPageWidth() const = 0;
    virtual PMReal GetPageHeight() const = 0;
    virtual bool16 IsWide() const = 0;
    // Whether the document's first page is a left page (facing pages only).
    virtual bool16 StartsLeft() const = 0;
    // 2 or more: facing pages.
    virtual int32 GetPagesPerSpread() const = 0;
};

// The document's spreads in order (0x501) or its master spreads (0x1401).
class ISpreadList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISPREADLIST;
    virtual int32 GetSpreadCount() const = 0;
    virtual UID GetNthSpreadUID(int32 index) const = 0;  // kInvalidUID outside the list
    virtual int32 GetSpreadIndex(UID spread) const = 0;  // -1 when not in the list
};

class IMasterSpreadList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IMASTERSPREADLIST;
    virtual int32 GetMasterSpreadCount() const = 0;
    virtual UID GetNthMasterSpreadUID(int32 index) const = 0;
    virtual UID FindMasterSpread(const PMString& name) const = 0;
};

// Pages in order: of the whole document in spread order (0x52C on the document) or of
// one spread (0x502 on the spread).
class IPageList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDOCUMENTPAGELIST;
    virtual int32 GetPageCount() const = 0;
    virtual UID GetNthPageUID(int32 index) const = 0;  // kInvalidUID outside the list
    virtual int32 GetPageIndex(UID page) const = 0;    // -1 when not in the list
};

// Values that plug-ins keep on documents and pages, by a 32-bit data ID. A value is a
// number or a text. Changes are undoable like command changes.
class IPlugInData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPLUGINDATA;
    virtual bool16 Has(uint32 dataID) const = 0;
    virtual int32 GetInt(uint32 dataID) const = 0;      // 0 when absent or a text
    virtual PMString GetText(uint32 dataID) const = 0;  // empty when absent or a number
    virtual void SetInt(uint32 dataID, int32 value) = 0;
    virtual void SetText(uint32 dataID, const PMString& text) = 0;
    virtual void Remove(uint32 dataID) = 0;
    virtual std::vector<uint32> GetDataIDs() const = 0;
};

class IDocumentLayer : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDOCUMENTLAYER;
    virtual PMString GetName() const = 0;
    virtual bool16 IsVisible() const = 0;
    virtual bool16 IsLocked() const = 0;
    virtual bool16 IsPrintable() const = 0;
};

// The document's layers, bottom first; the first is the default layer.
class ILayerList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ILAYERLIST;
    virtual int32 GetLayerCount() const = 0;
    virtual UID GetNthLayerUID(int32 index) const = 0;
    // The layer at the index with a reference for the caller; null outside the list.
    virtual IDocumentLayer* QueryLayer(int32 index) const = 0;
    // The first layer with exactly this name; kInvalidUID when none.
    virtual UID FindByName(const PMString& name) const = 0;
};

// A spread or master spread. Its pages lie side by side from x = 0, top at y = 0, in
// spread coordinates; its hierarchy children are its spread layers, one per document layer.
class ISpread : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISPREAD;
    virtual bool16 IsMaster() const = 0;
    virtual PMString GetName() const = 0;  // master spreads ("A-Master"); empty otherwise
    // Whether the spread's first page is a left page (facing pages).
    virtual bool16 StartsLeft() const = 0;
    virtual int32 GetNumPages() const = 0;
    virtual UID GetNthPageUID(int32 index) const = 0;
    // The spread layer of the document layer on this spread, with a reference; null when
    // the layer is not of this document.
    virtual IHierarchy* QueryLayer(const IDocumentLayer* layer) const = 0;
};

// A spread layer: the items of one document layer on one spread.
class ISpreadLayer : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISPREADLAYER;
    virtual UID GetDocumentLayerUID() const = 0;
    virtual UID GetSpreadUID() const = 0;
};
