/*
 * Reads a classification in two stages: id, name and flow order succeed or fail together, then
 * each header value has its own guard, so one that cannot be read leaves only its own default.
 */
#include "jsonimport/model/LMRClassification.h"

LMRClassification::LMRClassification(LMRValue e)
{
    fValid = LMRGuard([&] {
        fId = e["id"].Text();
        fName = e["name"].Text();
        fFlowOrder = e["floworder"].Integer16();
    });
    if (!fValid) return;
    LMRGuard([&] { fHeaderText = e["headertext"].Text(); });
    LMRGuard([&] { fObjectStyleId = e["objectstyleid"].Text(); });
    LMRGuard([&] { fContentType = e["contenttype"].Integer16(); });
    LMRGuard([&] { fImageFitting = e["imagefitting"].Integer16(); });
    LMRGuard([&] { fHeaderPath = e["headerpath"].Text(); });
}
