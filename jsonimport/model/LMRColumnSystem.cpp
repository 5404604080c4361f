/*
 * Reads the geometry in a fixed order under one guard: if the column count fails, the seven
 * measures before it are kept, the unit names stay empty and IsValid is false.
 */
#include "jsonimport/model/LMRColumnSystem.h"

LMRColumnSystem::LMRColumnSystem(LMRValue s)
{
    fValid = LMRGuard([&] {
        fGutter = s["gutter"].Measure();
        fPageHeight = s["pageheight"].Measure();
        fPageWidth = s["pagewidth"].Measure();
        fInsideMargin = s["insidemargin"].Measure();
        fOutsideMargin = s["outsidemargin"].Measure();
        fTopMargin = s["topmargin"].Measure();
        fBottomMargin = s["bottommargin"].Measure();
        fColumns = s["columns"].Integer();
        fSystemWidth = s["systemwidth"].Text();
        fSystemHeight = s["systemheight"].Text();
    });
}
