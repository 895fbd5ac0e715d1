// The cancel/replace ticket's bump rules without a window: the steps of the six bump buttons,
// the price a step gives, and which steps an option's tick rule allows at a price.
// Dependency rule: the C runtime only.
#ifndef KD_SPINDREL_SPREADBUMPS_H
#define KD_SPINDREL_SPREADBUMPS_H

// The six step buttons, in this order: +0.01, -0.01, +0.05, -0.05, +0.10, -0.10.
enum { BUMP_FIRST = 1157, BUMP_STEPS = 6, BUMP_NBBO_BID = 1163, BUMP_NBBO_ASK = 1164, BUMP_CANCEL = 1165,
       BUMP_LMT_MKT = 1166 };

// The step of a step button (1157-1162), 0 for any other id.
float BumpStep(int nId);
// The working price moved by a step button: without "use sign" a negative price takes the step
// with the opposite sign (the button moves the magnitude). Whole cents.
float BumpedPrice(float fWorking, int nId, bool bUseSign);
// A price counts as a whole number of a step on whole cents (both truncated).
bool WholeSteps(float fPrice, float fStep);
// The steps an option's tick code allows at a price ('A' every step; 'N' 0.05 below 3.00 and
// 0.10 from it; 'Y' 0.01 below 3.00 and 0.05 from it): abOn in button order. False (abOn as it
// was) for any other code.
bool JudgeBumpSteps(float fPrice, char cTickCode, bool abOn[BUMP_STEPS]);

#endif
