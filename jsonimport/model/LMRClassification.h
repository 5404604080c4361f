/*
 * Keeps a classification's identity beside the header values that placing a header reads. The
 * constructor fills both from the export, and the setters later replace the header values, which
 * stay changed for the next user of the same object. When IsValid is false the header values were
 * not read and still hold their defaults.
 */
#pragma once

// One classification of the preferences with the header it produces.

#include <string>

#include "host/base/Types.h"
#include "jsonimport/model/LMRValue.h"

class LMRObjectStyle;

class LMRClassification {
public:
    explicit LMRClassification(LMRValue element);
    virtual ~LMRClassification() = default;

    // id, name and floworder were read.
    bool IsValid() const { return fValid; }
    const std::string& GetId() const { return fId; }
    const std::string& GetName() const { return fName; }
    int16 GetFlowOrder() const { return fFlowOrder; }
    const std::string& GetHeaderText() const { return fHeaderText; }
    const std::string& GetObjectStyleId() const { return fObjectStyleId; }
    int16 GetContentType() const { return fContentType; }
    int16 GetImageFitting() const { return fImageFitting; }
    const std::string& GetHeaderPath() const { return fHeaderPath; }
    LMRObjectStyle* GetObjectStyle() const { return fStyle; }

    // Header placement overrides these with a placement's values.
    void SetHeaderText(const std::string& text) { fHeaderText = text; }
    // Changes the id only; the style pointer keeps its old target until SetObjectStyle is called
    // too.
    void SetObjectStyleId(const std::string& id) { fObjectStyleId = id; }
    void SetContentType(int16 type) { fContentType = type; }
    void SetImageFitting(int16 fitting) { fImageFitting = fitting; }
    void SetHeaderPath(const std::string& path) { fHeaderPath = path; }
    void SetObjectStyle(LMRObjectStyle* style) { fStyle = style; }

private:
    std::string fId, fName;
    int16 fFlowOrder = 0;
    std::string fHeaderText;
    // Stays when the export's objectstyleid cannot be read.
    std::string fObjectStyleId = "[DEFAULT]";
    int16 fContentType = 0;
    int16 fImageFitting = 0;
    std::string fHeaderPath;
    LMRObjectStyle* fStyle = nullptr;  // owned by the preferences
    bool fValid = false;
};
