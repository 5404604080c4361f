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
        // A unit name that is missing (or not a text) reads as picas.
        LMRGuard([&] { fSystemWidth = s["systemwidth"].Text(); });
        LMRGuard([&] { fSystemHeight = s["systemheight"].Text(); });
    });
}
