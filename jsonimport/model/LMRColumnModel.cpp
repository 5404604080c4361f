/*
 * Reads id, name and structure under one guard; a valid model can still hold a column system whose
 * own IsValid is false.
 */
#include "jsonimport/model/LMRColumnModel.h"

LMRColumnModel::LMRColumnModel(LMRValue e)
{
    fValid = LMRGuard([&] {
        fId = e["id"].Text();
        fName = e["name"].Text();
        fSystem = std::make_unique<LMRColumnSystem>(e["structure"]);
    });
}
