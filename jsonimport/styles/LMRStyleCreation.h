#pragma once

// Making an export's styles ready in the current document: swatches and paragraph styles of
// the notes style and of every object style, and the swatches of the rules.

#include <memory>
#include <string>
#include <vector>

#include "host/base/Types.h"
#include "host/text/PMString.h"

class IPMUnknown;
class LMRIssue;
class LMRObjectStyle;
class LMRPlacement;

// A new text attribute of the class holding the text (its string value interface), as the
// attribute's base interface; null when it cannot be made.
IPMUnknown* CreateStringTextAttribute(ClassID attributeClass, const PMString& text);

// The notes style, then every style in order: swatches, then attributes and paragraph style.
// Answers the document's default paragraph style (0 without one).
UID CreateLMRStyles(const std::vector<std::unique_ptr<LMRObjectStyle>>& styles, UID colorGroup);

// The swatch of a rule colour: 0 when the name is no registered rule colour, else the swatch
// of that name in the group (made with the colour when missing).
UID FindOrCreateRuleSwatch(const std::vector<double>& components, const std::string& displayName, UID colorGroup);

// Each rule placement of the issue (LMRFileImporter::CollectRulePlacements) gets its rule swatch.
void AssignRuleSwatches(const LMRIssue& issue, UID colorGroup);
