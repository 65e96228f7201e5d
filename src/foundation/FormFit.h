// Making a dialog show the whole text of its controls in the font at hand: the places and sizes a
// form was built with suit one font, and a wider or taller font would cut captions short. A laid
// out form grows to its layout's least size; controls placed at fixed pixel places grow to their
// text, and what stands to their right or below them moves along so that no two controls that were
// apart come to overlap; a label whose mnemonic names no control is given the control it stands
// before. Invariant: only growth happens, never shrinking, and the order of the controls (left to
// right, top to bottom) and their tab order stay as built.
#pragma once

#include <QSize>

class QWidget;

// The least size Control needs to show its whole text (its caption, check box or radio indicator
// and margins included); 0 x 0 for a control without a caption of its own, and 0 for the width of
// a label that wraps its words (the height it needs at its present width). A push button whose
// caption does not fit its present width needs the style's button margins besides.
QSize TextFitSize(const QWidget* Control);

// Grows Form and its controls so that every caption shows whole; a laid-out form's least size
// becomes its layout's least size, other size limits are raised only where they were too small.
void FitFormToText(QWidget* Form);

// Gives each label of Form whose caption has a mnemonic but names no control the control it stands
// before (the next one of its layout row or box; for a label placed by pixels the one to its right
// on its row, else the one below it), so that the mnemonic is underlined rather than shown as an
// '&' and its key moves the focus there.
void LinkLabelMnemonics(QWidget* Form);

// Links Form's labels (as LinkLabelMnemonics) and makes Form fit its text (as FitFormToText) each
// time it is shown, after its own show handlers placed and sized it and before it appears on the
// screen.
void FitToTextOnEveryShow(QWidget* Form);
